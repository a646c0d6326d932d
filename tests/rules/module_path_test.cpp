/*
 * Checks the helpers that split module paths and compare them per language. These cover the first
 * and last segment of a path, each language's separator, whether an entry names a module, and the
 * package a module belongs to. Two tests go through lookup structures. A NameIndex built from
 * every leading part of a module must visit exactly the entries that name it, shortest first. A
 * TextTable must tell apart texts whose hashes collide.
 */
#include "rules/module_path.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/name_index.hpp"
#include "rules/text_table.hpp"
#include "support/keyed_hash.hpp"

namespace trelvane::rules {
namespace {

using source::Language;

TEST(ModulePath, Segments) {
    // first_segment cuts at the first whole separator. A leading separator gives an empty segment,
    // and text without the separator comes back whole, so "std:io" stays one segment under "::".
    EXPECT_EQ(module_path::first_segment("a/b/c", "/"), "a");
    EXPECT_EQ(module_path::first_segment("abc", "/"), "abc");
    EXPECT_EQ(module_path::first_segment("/abc", "/"), "");
    EXPECT_EQ(module_path::first_segment("std::io::Read", "::"), "std");
    EXPECT_EQ(module_path::first_segment("std:io", "::"), "std:io");
    // last_segment cuts after the last occurrence of a single character, giving "" when the text
    // ends with it.
    EXPECT_EQ(module_path::last_segment("src/ui/Button.test.tsx", '/'), "Button.test.tsx");
    EXPECT_EQ(module_path::last_segment("Button.test.tsx", '.'), "tsx");
    EXPECT_EQ(module_path::last_segment("Makefile", '.'), "Makefile");
    EXPECT_EQ(module_path::last_segment("dir/", '/'), "");
}

TEST(ModulePath, Separators) {
    EXPECT_EQ(module_path::separator(Language::JavaScript), "/");
    EXPECT_EQ(module_path::separator(Language::TypeScript), "/");
    EXPECT_EQ(module_path::separator(Language::Python), ".");
    EXPECT_EQ(module_path::separator(Language::Rust), "::");
}

TEST(ModulePath, Names) {
    // An entry names a module when the two are equal or the module continues with the language's
    // separator right after the entry. "app/corex", "app/core.js" and "std::fs:" fail that test.
    // Matching is byte for byte, with no case folding and no removal of "./".
    const struct {
        std::string_view entry;
        std::string_view module;
        Language language;
        bool expected;
    } cases[] = {
        {"app/core", "app/core", Language::JavaScript, true},
        {"app/core", "app/core/widgets", Language::JavaScript, true},
        {"app/core", "app/corex", Language::JavaScript, false},
        {"app/core", "app/cor", Language::JavaScript, false},
        {"app/core", "app/core.js", Language::JavaScript, false},
        {"toolkit", "toolkit/fp", Language::TypeScript, true},
        {"toolkit", "toolkit-es", Language::TypeScript, false},
        {"toolkit", "toolkit.merge", Language::TypeScript, false},
        {"toolkit", "./toolkit", Language::JavaScript, false},
        {"./toolkit", "./toolkit", Language::JavaScript, true},
        {"os", "os", Language::Python, true},
        {"os", "os.path", Language::Python, true},
        {"os", "osmosis", Language::Python, false},
        {"os", "os/path", Language::Python, false},
        {"std::fs", "std::fs::File", Language::Rust, true},
        {"std::fs", "std::fsx", Language::Rust, false},
        {"std::fs", "std::fs:", Language::Rust, false},
        {"std::fs", "std::fs", Language::Rust, true},
        {"App", "app", Language::JavaScript, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(module_path::names(c.entry, c.module, c.language), c.expected) << c.entry << " / " << c.module;
    }
}

// The entries found for a module are exactly those whose names name it, the first of each name,
// shortest first; every leading part of the module is listed (twice, so the first must be kept),
// with texts that extend the module or differ from it in its last byte.
TEST(ModulePath, NamingEntriesAreTheNamingPrefixes) {
    const struct {
        std::string_view module;
        Language language;
    } cases[] = {
        {"app/core/widgets", Language::JavaScript},
        {"a//b/", Language::TypeScript},
        {"/abs", Language::JavaScript},
        {"", Language::JavaScript},
        {"os.path.join", Language::Python},
        {"..models", Language::Python},
        {"std::fs::File", Language::Rust},
        {"a:::b::", Language::Rust},
        {"::x", Language::Rust},
    };
    for (const auto& c : cases) {
        // Every leading part, of lengths 0 to the module's size, is pushed twice. So in the first
        // copy, position p holds the prefix of length p, and the expected positions equal the
        // qualifying lengths.
        std::vector<std::string> entries;
        for (int copy = 0; copy < 2; ++copy) {
            for (std::size_t length = 0; length <= c.module.size(); ++length) {
                entries.emplace_back(c.module.substr(0, length));
            }
        }
        // An entry one segment longer than the module cannot name it.
        entries.push_back(std::string(c.module).append(module_path::separator(c.language)).append("x"));
        if (!c.module.empty()) {
            // The module with its last byte replaced by "#", which must not be visited.
            entries.push_back(std::string(c.module.substr(0, c.module.size() - 1)) + "#");
        }
        const NameIndex<std::string> index(entries);
        std::vector<std::size_t> visited;
        // each_naming reports positions in the entry list, and for duplicate texts only the first
        // position is visited.
        index.each_naming(c.module, module_path::separator(c.language),
                          [&](std::size_t position) { visited.push_back(position); });
        std::vector<std::size_t> expected;
        for (std::size_t length = 0; length <= c.module.size(); ++length) {
            // Which prefixes qualify is decided by names itself, so this expectation follows the
            // rule pinned by the Names test.
            if (module_path::names(c.module.substr(0, length), c.module, c.language)) {
                expected.push_back(length);
            }
        }
        EXPECT_EQ(visited, expected) << c.module;
    }
}

// Under the key {0, 0} the hash is taken at the point 2, where "\x01\x00" and "\x00\x02" share a
// value: texts of one hash are told apart byte for byte, whole and as leading parts.
TEST(ModulePath, TextsOfOneHashAreToldApart) {
    using namespace std::string_view_literals;
    const std::string_view one = "\x01\x00"sv;
    const std::string_view two = "\x00\x02"sv;
    // The assertion makes the collision a precondition, so any later mismatch comes from the table
    // rather than from differing hashes.
    ASSERT_EQ(support::RollingHash(support::HashKey{0, 0}).hash(one),
              support::RollingHash(support::HashKey{0, 0}).hash(two));
    TextTable table(support::HashKey{0, 0});
    // insert returns the value stored for the text.
    EXPECT_EQ(table.insert(one, 1), 1U);
    EXPECT_EQ(table.insert(two, 2), 2U);
    // Inserting a text again keeps its first value and returns that value.
    EXPECT_EQ(table.insert(two, 3), 2U);
    EXPECT_EQ(table.find(one), 1U);
    EXPECT_EQ(table.find(two), 2U);
    // A text that was never inserted finds nothing.
    EXPECT_EQ(table.find("\x01\x01"sv), std::nullopt);
    std::vector<std::size_t> visited;
    // Only the entry whose bytes lead the module is visited, not the one that merely shares its
    // hash.
    table.each_naming("\x00\x02/x"sv, "/", [&](std::size_t value) { visited.push_back(value); });
    EXPECT_EQ(visited, std::vector<std::size_t>{2});
}

TEST(ModulePath, Package) {
    // package returns the first segment, but a leading "@" scope takes two segments and needs both
    // to be non-empty. Relative, absolute, empty and colon-holding JavaScript paths give none, and
    // so do Python paths starting with a dot. Rust skips one leading "::". An empty first segment,
    // or crate, self or super as the whole first segment, gives none, while "selfish" is still a
    // package.
    const struct {
        std::string_view module;
        Language language;
        std::optional<std::string_view> expected;
    } cases[] = {
        {"ui-kit/client", Language::JavaScript, "ui-kit"},
        {"ui-kit", Language::TypeScript, "ui-kit"},
        {"@org/toolkit/lib/parse", Language::TypeScript, "@org/toolkit"},
        {"@org/toolkit", Language::JavaScript, "@org/toolkit"},
        {"@org", Language::JavaScript, std::nullopt},
        {"@org/", Language::JavaScript, std::nullopt},
        {"@", Language::JavaScript, std::nullopt},
        {"@/x", Language::JavaScript, std::nullopt},
        {"@org//x", Language::JavaScript, std::nullopt},
        {"./util", Language::JavaScript, std::nullopt},
        {"../x", Language::TypeScript, std::nullopt},
        {"node:fs", Language::JavaScript, std::nullopt},
        {"lib/a:b", Language::JavaScript, std::nullopt},
        {"/abs/path", Language::JavaScript, std::nullopt},
        {"", Language::JavaScript, std::nullopt},
        {"os.path", Language::Python, "os"},
        {"os", Language::Python, "os"},
        {".models", Language::Python, std::nullopt},
        {"..", Language::Python, std::nullopt},
        {"", Language::Python, std::nullopt},
        {"std::io::Read", Language::Rust, "std"},
        {"serde", Language::Rust, "serde"},
        {"::widgets::Button", Language::Rust, "widgets"},
        {"crate::db", Language::Rust, std::nullopt},
        {"self::x", Language::Rust, std::nullopt},
        {"super::x", Language::Rust, std::nullopt},
        {"::crate::x", Language::Rust, std::nullopt},
        {"::::x", Language::Rust, std::nullopt},
        {"selfish::x", Language::Rust, "selfish"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(module_path::package(c.module, c.language), c.expected) << c.module;
    }
}

}  // namespace
}  // namespace trelvane::rules
