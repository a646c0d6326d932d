#include "rules/module_path.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace trelvane::rules {
namespace {

using source::Language;

TEST(ModulePath, Segments) {
    EXPECT_EQ(module_path::first_segment("a/b/c", "/"), "a");
    EXPECT_EQ(module_path::first_segment("abc", "/"), "abc");
    EXPECT_EQ(module_path::first_segment("/abc", "/"), "");
    EXPECT_EQ(module_path::first_segment("std::io::Read", "::"), "std");
    EXPECT_EQ(module_path::first_segment("std:io", "::"), "std:io");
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

// The texts visited are exactly the leading parts of the module that name it, longest first.
TEST(ModulePath, NamingTextsAreTheNamingPrefixes) {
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
        std::vector<std::string_view> visited;
        module_path::for_each_naming(c.module, c.language, [&](std::string_view text) {
            visited.push_back(text);
            return true;
        });
        std::vector<std::string_view> expected;
        for (std::size_t length = c.module.size() + 1; length-- > 0;) {
            if (module_path::names(c.module.substr(0, length), c.module, c.language)) {
                expected.push_back(c.module.substr(0, length));
            }
        }
        EXPECT_EQ(visited, expected) << c.module;
    }
}

TEST(ModulePath, Package) {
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
