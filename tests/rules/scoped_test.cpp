/*
 * Checks how path patterns pick a scope: most_specific chooses the item whose longest matching
 * pattern is longest, later items winning ties, and allows accepts a path when any pattern
 * matches. The compiled forms MostSpecific, AllowList and AllowingIndex are each built once. They
 * are then compared against those plain functions over fixed tables, drawn tables, and files
 * revisited out of order.
 */
#include "rules/scoped.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/facts_builder.hpp"
#include "glob/drawn.hpp"
#include "rules/allow_in.hpp"

namespace trelvane::rules {
namespace {

using testing::source_file;

// Carries only a paths list, the one member that most_specific and MostSpecific are shown reading
// from each item.
struct Item {
    std::vector<std::string> paths;
};

TEST(Scoped, LongestMatchingPatternWins) {
    const std::vector<Item> items{{{"src/**/*.tsx"}}, {{"src/ui/**"}}, {{"src/**"}}};
    EXPECT_EQ(scoped::most_specific(items, source_file("src/ui/Button.tsx")), 0U);
    EXPECT_EQ(scoped::most_specific(items, source_file("src/ui/button.ts")), 1U);
    EXPECT_EQ(scoped::most_specific(items, source_file("src/lib/a.ts")), 2U);
    EXPECT_EQ(scoped::most_specific(items, source_file("lib/a.ts")), std::nullopt);
}

TEST(Scoped, TiesGoToTheLaterItem) {
    const std::vector<Item> items{{{"src/**"}}, {{"lib/**", "src/**"}}, {{"a"}}};
    EXPECT_EQ(scoped::most_specific(items, source_file("src/x.py")), 1U);
    EXPECT_EQ(scoped::most_specific(items, source_file("src/a/x.py")), 1U);
    EXPECT_EQ(scoped::most_specific(items, source_file("a/x.py")), 2U);
}

TEST(Scoped, ItemsWithoutPatternsTakeNoPart) {
    const std::vector<Item> items{{{"**"}}, {{}}};
    EXPECT_EQ(scoped::most_specific(items, source_file("x.rs")), 0U);
    EXPECT_EQ(scoped::most_specific(std::vector<Item>{}, source_file("x.rs")), std::nullopt);
    EXPECT_EQ(scoped::specificity({"x.py", "**", "lib/**/x.py"}, "lib/a/x.py"), 11U);
}

// The compiled items against `most_specific`, for every file of the list.
void expect_as_most_specific(const std::vector<Item>& items, const std::vector<source::SourceFile>& files) {
    // Built once per table and then queried for each file in turn.
    const scoped::MostSpecific compiled(items);
    for (const source::SourceFile& file : files) {
        EXPECT_EQ(compiled.of(file), scoped::most_specific(items, file))
            << file.display() << " among " << items.size() << " items";
    }
}

TEST(Scoped, CompiledItemsAnswerAsThePlainDefinition) {
    // Each table aims at a case where a compiled form could part from the plain one: repeated
    // lengths and texts, one-segment patterns, ** shapes, multi-byte characters, no match and no
    // items.
    const std::vector<std::vector<Item>> tables{
        // Equal lengths across items, the same pattern in several items.
        {{{"src/**"}}, {{"lib/**", "src/**"}}, {{"a"}}},
        {{{"src/a/**", "x"}}, {{"src/b/**"}}, {{"src/**/*.ts"}}, {{"src/a/**"}}, {{}}},
        {{{"*.ts"}}, {{"??.ts"}}, {{"*.ts", "a"}}, {{"x/**"}}},
        // One-segment patterns, anywhere in the path.
        {{{"test"}}, {{"*.test.ts"}}, {{"t*"}}, {{"src"}}},
        // "**" shapes: everything, collapsed runs, in the middle.
        {{{"**"}}, {{"**/"}}, {{"**/**"}}, {{"src/**/**/ui/**"}}, {{"**/ui/**"}}, {{"src/**/ui/**"}}},
        // Non-ASCII text, one character for several bytes.
        {{{"\xC3\xA9/**"}}, {{"?/*.py"}}, {{"\xC3\xA9/?.py"}}, {{"**/\xC3\xA9*"}}},
        // Nothing matches, or no items.
        {{{"none/**"}}, {{}}},
        {},
    };
    const std::vector<source::SourceFile> files{
        source_file("src/x.py"),      source_file("src/a/x.py"),      source_file("a/x.py"),
        source_file("src/b/y.ts"),    source_file("ab.ts"),           source_file("x/ab.ts"),
        source_file("test/a.js"),     source_file("src/a.test.ts"),   source_file("lib/t.rs"),
        source_file("src/ui/b.tsx"),  source_file("src/k/ui/c.tsx"),  source_file("ui/d.js"),
        source_file("\xC3\xA9/x.py"), source_file("\xC3\xA9/q/x.py"), source_file("q/\xC3\xA9t.rs"),
        source_file("z.rs"),
    };
    for (const std::vector<Item>& items : tables) {
        expect_as_most_specific(items, files);
    }
}

// Items drawn from a few pattern pieces, so that lengths and texts repeat across items, from a fixed seed.
TEST(Scoped, CompiledItemsAnswerAsThePlainDefinitionOnDrawnCases) {
    // A fixed seed makes every run draw the same files and items.
    testing::Drawn drawn(0x2545F4914F6CDD1DULL);
    const std::array<std::string_view, 4> name_pieces{"a", "b", "\xC3\xA9", ".ts"};
    std::vector<source::SourceFile> files;
    for (int i = 0; i < 80; ++i) {
        std::string path;
        for (std::size_t n = drawn.below(4); n > 0; --n) {
            // Names come from pieces that include a multi-byte one, so files share segments but
            // differ in byte and character counts.
            path += drawn.text(name_pieces, 2) + "d/";
        }
        files.push_back(source_file(path + drawn.text(name_pieces, 2) + "f.ts"));
    }
    for (int round = 0; round < 40; ++round) {
        // The item count may be zero, and so may each item's pattern count, so empty cases mix
        // with repeated patterns.
        std::vector<Item> items(drawn.below(12));
        for (Item& item : items) {
            for (std::size_t n = drawn.below(4); n > 0; --n) {
                item.paths.push_back(drawn.text(testing::PATTERN_PIECES, 5));
            }
        }
        expect_as_most_specific(items, files);
    }
}

TEST(AllowIn, AnyPatternAllows) {
    // An empty list allows nothing and one matching pattern is enough; config.* needs the name to
    // begin with config and a dot, so configuration.py is refused.
    EXPECT_FALSE(allows({}, "src/a.ts"));
    EXPECT_TRUE(allows({"lib/**", "src/**"}, "src/a.ts"));
    EXPECT_FALSE(allows({"lib/**", "*.py"}, "src/a.ts"));
    EXPECT_TRUE(allows({"**/config.*", "**/config/**"}, "app/config.py"));
    EXPECT_TRUE(allows({"**/config.*", "**/config/**"}, "config/env.py"));
    EXPECT_FALSE(allows({"**/config.*", "**/config/**"}, "app/configuration.py"));
}

// The compiled lists against `allows`, with files judged in an order that returns to earlier ones.
TEST(AllowIn, CompiledListsAnswerAsThePlainDefinition) {
    const std::vector<std::vector<std::string>> lists{
        {},
        {"**/config.*", "**/config/**"},
        {"lib/**", "src/**", "*.py"},
        {"scripts", "**/*.test.ts", "svc/*.py", "/", "a/b/c.rs"},
        {"**/", "x"},
        {"?.py", "\xC3\xA9/**", "**/t?st/**"},
    };
    const std::vector<source::SourceFile> files{
        source_file("app/config.py"), source_file("config/env.py"), source_file("app/configuration.py"),
        source_file("src/a.ts"),      source_file("lib/x/y.rs"),    source_file("scripts/run.py"),
        source_file("web/a.test.ts"), source_file("svc/main.py"),   source_file("svc/sub/main.py"),
        source_file("a/b/c.rs"),      source_file("b.py"),          source_file("\xC3\xA9/x.js"),
        source_file("q/test/z.js"),   source_file("q/tests/z.js"),
    };
    // Indices repeat and return to earlier files, so an answer that depended on earlier queries
    // would show as a mismatch.
    const std::vector<std::size_t> order{0, 0, 1, 0, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2, 9, 0};
    for (const auto& patterns : lists) {
        // Each list is compiled once and checked against allows on the file's display path.
        const AllowList list(patterns);
        for (const std::size_t at : order) {
            EXPECT_EQ(list.allows(files[at]), allows(patterns, files[at].display()))
                << files[at].display() << " with " << patterns.size() << " patterns";
        }
    }
    struct Entry {
        std::string name;
        std::vector<std::string> allow_in;
    };
    std::vector<Entry> entries;
    entries.reserve(lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
        entries.push_back({"e" + std::to_string(i), lists[i]});
    }
    // One index holds every list as an entry, and entries are asked out of order, entry 1 twice,
    // against allows on that entry's own list.
    const AllowingIndex index(entries);
    for (const std::size_t at : order) {
        for (const std::size_t entry : {3U, 1U, 5U, 1U, 0U, 2U, 4U}) {
            EXPECT_EQ(index.allows(entry, files[at]), allows(entries[entry].allow_in, files[at].display()))
                << files[at].display() << " by entry " << entry;
        }
    }
}

}  // namespace
}  // namespace trelvane::rules
