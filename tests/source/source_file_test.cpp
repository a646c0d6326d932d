/*
 * Tests SourceFile, the handle that pairs a repository-relative path with its text, and the
 * helpers that map a path to a language and dialect. Creation checks the path, picks the language
 * from the extension and strips one byte order mark. The handle then answers line starts,
 * one-based positions counted in code points, and checked byte ranges. Copies share one storage,
 * which stays alive as long as any handle does. Compile-time checks show that a table keyed by
 * language needs one row per language.
 */
#include "source/source_file.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace trelvane::source {
namespace {

// Wraps create for inputs the tests expect to be accepted, and records a failure if creation
// rejects them.
SourceFile make(std::string text, std::string path = "a.js") {
    auto file = SourceFile::create(std::move(path), std::move(text));
    EXPECT_TRUE(file.has_value());
    return *file;
}

TEST(LanguageFromPath, ChoosesByExactExtension) {
    // Matching uses the exact, case-sensitive final extension. .JS and .Py fail, and a trailing
    // .bak hides .tsx. A name that is only an extension, such as .js, has none, while ..js has
    // one. A trailing slash does not hide the extension, and an invalid byte inside it fails.
    const struct {
        const char* path;
        std::optional<Language> language;
    } cases[] = {
        {"src/a.js", Language::JavaScript},
        {"a.cjs", Language::JavaScript},
        {"a.mjs", Language::JavaScript},
        {"a.jsx", Language::JavaScript},
        {"a.py", Language::Python},
        {"a.pyi", Language::Python},
        {"a.rs", Language::Rust},
        {"a.ts", Language::TypeScript},
        {"types.d.ts", Language::TypeScript},
        {"a.cts", Language::TypeScript},
        {"a.mts", Language::TypeScript},
        {"a.tsx", Language::TypeScript},
        {"..js", Language::JavaScript},
        {"Makefile", std::nullopt},
        {".js", std::nullopt},
        {"a.JS", std::nullopt},
        {"a.Py", std::nullopt},
        {"a.tsx.bak", std::nullopt},
        {"a.", std::nullopt},
        {"dir/..", std::nullopt},
        {"a.j\xffs", std::nullopt},
        {"x.js/", Language::JavaScript},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(language_from_path(c.path), c.language) << c.path;
    }
}

TEST(KindFromPath, JsxAndStubExtensionsSelectTheirDialect) {
    const struct {
        const char* path;
        Language language;
        Dialect dialect;
    } cases[] = {
        {"a.jsx", Language::JavaScript, Dialect::Jsx},  {"a.tsx", Language::TypeScript, Dialect::Jsx},
        {"a.pyi", Language::Python, Dialect::Stub},     {"a.js", Language::JavaScript, Dialect::Plain},
        {"a.ts", Language::TypeScript, Dialect::Plain}, {"a.tsx.ts", Language::TypeScript, Dialect::Plain},
        {"a.py", Language::Python, Dialect::Plain},     {"a.rs", Language::Rust, Dialect::Plain},
    };
    // The dialect comes from the last extension alone: a.tsx.ts is plain TypeScript, while .jsx
    // and .tsx select Jsx and .pyi selects Stub.
    for (const auto& c : cases) {
        const SourceFile file = make("", c.path);
        EXPECT_EQ(file.language(), c.language) << c.path;
        EXPECT_EQ(file.dialect(), c.dialect) << c.path;
    }
}

// Four languages exist, which is why the table below has four rows.
static_assert(LANGUAGE_COUNT == 4);

// A table keyed by language takes exactly one row per language.
struct Row {
    Language language;
    int value;
};
// A table built from three or five rows does not compile, so a language can be neither left out
// nor given an extra row.
static_assert(!std::is_constructible_v<LanguageTable<Row>, const Row (&)[3]>);
static_assert(!std::is_constructible_v<LanguageTable<Row>, const Row (&)[5]>);
constexpr LanguageTable<Row> ROWS{{
    {Language::JavaScript, 1},
    {Language::Python, 2},
    {Language::Rust, 3},
    {Language::TypeScript, 4},
}};
// Lookup by language finds the row that was written for that language.
static_assert(ROWS[Language::Rust].value == 3 && ROWS[Language::TypeScript].value == 4);

TEST(SourceFileCreate, RejectsPathsInOrder) {
    // The checks run in a fixed order, so a/../b.txt reports the escape rather than the extension.
    // The unsupported-language message shows the path's display text, with the invalid byte
    // replaced.
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"src/../a.js", "source path escapes the repository: src/../a.js"},
        {"/abs/a.rs", "source path must be repository-relative: /abs/a.rs"},
        {"a/../b.txt", "source path escapes the repository: a/../b.txt"},
        {"a.txt", "unsupported source language: a.txt"},
        {"bad\xff.txt", "unsupported source language: bad\xEF\xBF\xBD.txt"},
    };
    for (const auto& c : cases) {
        const auto file = SourceFile::create(c.path, "");
        ASSERT_FALSE(file.has_value()) << c.path;
        EXPECT_EQ(file.error().message(), c.message);
    }
    // Paths with ./ or doubled slashes are accepted, and so is a file name that merely starts with
    // two dots, since only a whole .. component escapes.
    for (const char* ok : {"src/a.js", "./a.js", "a//b/./c.py", "..a.js"}) {
        EXPECT_TRUE(SourceFile::create(ok, "").has_value()) << ok;
    }
}

TEST(SourceFileCreate, DisplayReplacesInvalidUtf8) {
    // The raw path keeps the invalid bytes, while the display text puts one replacement sequence
    // in place of each, here two for two.
    const auto file = make("", "d\xff\xfe/a.js");
    EXPECT_EQ(file.display(), "d\xEF\xBF\xBD\xEF\xBF\xBD/a.js");
    EXPECT_EQ(file.path(), "d\xff\xfe/a.js");
    // A path that is valid UTF-8 is its own display text, held once.
    const auto plain = make("", "d/é.js");
    EXPECT_EQ(plain.display(), "d/é.js");
    EXPECT_EQ(&plain.display(), &plain.path());
}

TEST(SourceFileCreate, RemovesOneByteOrderMark) {
    // Only one mark is removed: a text holding just the mark becomes empty, a doubled mark keeps
    // its second copy, and an incomplete two-byte prefix is left alone.
    EXPECT_EQ(make("\xEF\xBB\xBF").text(), "");
    const auto twice = make("\xEF\xBB\xBF\xEF\xBB\xBFx");
    EXPECT_EQ(twice.text(), "\xEF\xBB\xBFx");
    // Offsets are into the stripped text: offset 3 lies after the remaining three-byte mark, which
    // counts as one code point, so the column is 2.
    EXPECT_EQ(twice.position(3), (Position{1, 2}));
    EXPECT_EQ(make("\xEF\xBBx").text(), "\xEF\xBBx");
}

TEST(SourceFilePosition, CountsLinesAndCodePoints) {
    const auto empty = make("");
    EXPECT_EQ(empty.line_starts(), (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(empty.position(0), (Position{1, 1}));

    const auto two = make("a\nb");
    EXPECT_EQ(two.line_starts(), (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ(two.position(1), (Position{1, 2}));
    EXPECT_EQ(two.position(2), (Position{2, 1}));
    EXPECT_EQ(two.position(3), (Position{2, 2}));

    const auto trailing = make("a\n");
    EXPECT_EQ(trailing.line_starts(), (std::vector<std::uint32_t>{0, 2}));
    // A trailing line feed opens an empty last line at the end of the text.
    EXPECT_EQ(trailing.position(2), (Position{2, 1}));

    const auto crlf = make("ab\r\ncd");
    EXPECT_EQ(crlf.line_starts(), (std::vector<std::uint32_t>{0, 4}));
    EXPECT_EQ(crlf.position(3), (Position{1, 4}));

    const auto lone_cr = make("a\rb");
    EXPECT_EQ(lone_cr.position(2), (Position{1, 3}));

    const auto accent = make("\xC3\xA9x");
    // Columns count code points, not bytes: the two-byte first character puts offset 2 at column
    // 2.
    EXPECT_EQ(accent.position(2), (Position{1, 2}));
    const auto wide = make("x\n\xF0\x9F\x98\x80\xE2\x82\xAC!");
    EXPECT_EQ(wide.position(9), (Position{2, 3}));
}

TEST(SourceFileRange, ChecksInOrder) {
    const auto ten = make("0123456789");
    // Bounds are checked after ordering, and the message names the first out-of-bounds offset as
    // an empty range: 11 for 11..12, and 12 for 2..12.
    EXPECT_EQ(ten.range(5, 3).error().message(), "source range start exceeds end: 5..3");
    EXPECT_EQ(ten.range(11, 12).error().message(), "source range is outside the file: 11..11");
    EXPECT_EQ(ten.range(2, 12).error().message(), "source range is outside the file: 12..12");
    // A range at the very end of the text, 10..10 on a ten-byte text, is valid and empty.
    const auto full = ten.range(10, 10);
    ASSERT_TRUE(full.has_value());
    EXPECT_TRUE(full->empty());
    EXPECT_EQ(ten.slice(*ten.range(2, 5)), "234");

    const auto accent = make("\xC3\xA9xy");
    EXPECT_EQ(accent.range(1, 1).error().message(), "source offset is not on a UTF-8 boundary: 1");
    EXPECT_EQ(accent.range(0, 1).error().message(), "source offset is not on a UTF-8 boundary: 1");
    // The start offset is fully checked before the end. In 1..9 the start lies inside the two-byte
    // character, so that is what gets reported, even though 9 is past the four-byte text.
    EXPECT_EQ(accent.range(1, 9).error().message(), "source offset is not on a UTF-8 boundary: 1");
}

TEST(SourceFile, CopiesShareStorage) {
    const auto file = make("abc");
    const SourceFile copy = file;  // NOLINT(performance-unnecessary-copy-initialization)
    // A copy refers to the same storage: same_as holds, and both texts have the same data address.
    EXPECT_TRUE(copy.same_as(file));
    EXPECT_EQ(copy.text().data(), file.text().data());
}

TEST(SourceFile, StorageLivesAsLongAsAnyHandle) {
    std::optional<SourceFile> original = make("first\nsecond", "dir/x.rs");
    SourceFile copied = *original;
    SourceFile moved = make("other");
    moved = std::move(*original);
    // After the moved-from handle is destroyed, the moved-to handle and the earlier copy still
    // share that storage, so it lasts until its last handle goes.
    original.reset();
    EXPECT_TRUE(moved.same_as(copied));

    SourceFile assigned = make("replaced");
    assigned = copied;
    const SourceFile& self = assigned;
    // Self-assignment through a reference has to leave the handle intact; the checks below read
    // every field afterwards.
    assigned = self;
    copied = make("unrelated");
    moved = std::move(copied);
    // Overwriting copied and then moving it into moved detaches both from the first storage, while
    // assigned still holds it with its text, path, language and line table.
    EXPECT_FALSE(assigned.same_as(moved));
    EXPECT_EQ(assigned.text(), "first\nsecond");
    EXPECT_EQ(assigned.display(), "dir/x.rs");
    EXPECT_EQ(assigned.language(), Language::Rust);
    EXPECT_EQ(assigned.position(6), (Position{2, 1}));
    EXPECT_EQ(moved.text(), "unrelated");
}

TEST(SourceFile, LineStartsHoldNoSpareCapacity) {
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        text += i % 7 == 0 ? "\n" : "line\n";
    }
    const auto file = make(text + "tail");
    const auto& starts = file.line_starts();
    ASSERT_EQ(starts.size(), 1001U);
    EXPECT_EQ(starts.capacity(), starts.size());
    EXPECT_EQ(starts.back(), text.size());
    EXPECT_EQ(file.position(text.size() + 2), (Position{1001, 3}));
}

// Line feeds are counted a word at a time; the starts must be those of a byte-by-byte scan for
// texts of every length around a word, runs of feeds longer than a counter lane holds, and bytes
// that differ from a line feed in one bit only.
TEST(SourceFile, LineStartsAgreeWithAByteScan) {
    const auto byte_scan = [](const std::string& text) {
        std::vector<std::uint32_t> starts{0};
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                starts.push_back(static_cast<std::uint32_t>(i + 1));
            }
        }
        return starts;
    };
    std::vector<std::string> texts;
    for (std::size_t length = 0; length <= 24; ++length) {
        // Texts made only of feeds, and texts ending in one feed, with lengths from 0 through 24,
        // cross word boundaries at several alignments.
        texts.push_back(std::string(length, '\n'));
        texts.push_back(std::string(length, 'x') + "\n");
    }
    texts.push_back(std::string(5000, '\n'));
    // A run of 4099 feeds followed by another byte checks a long run that does not end at the end
    // of the text.
    texts.push_back(std::string(4099, '\n') + "x");
    std::string mixed;
    std::uint32_t state = 12345;
    // A fixed seed and a linear congruential step make the 20000-byte mixed text the same on every
    // run. The feed appears twice in the ten-entry alphabet, so roughly a fifth of the bytes are
    // feeds.
    const char alphabet[] = {'\n', '\n', 'a', '\r', '\x0b', '\x8a', '\x0e', '\x4a', '\xca', ' '};
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245U + 12345U;
        mixed.push_back(alphabet[(state >> 16) % sizeof alphabet]);
    }
    texts.push_back(mixed);
    for (const std::string& text : texts) {
        // Not valid UTF-8 in places; line starts do not care.
        EXPECT_EQ(make(text).line_starts(), byte_scan(text)) << text.size();
    }
}

}  // namespace
}  // namespace trelvane::source
