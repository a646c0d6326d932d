#include "glob/glob_set.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "glob/glob.hpp"

namespace trelvane::glob {
namespace {

std::string repeat(std::string_view text, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

// Whether some pattern of the list matches, one `matches` after another.
bool any_matches(const std::vector<std::string>& patterns, std::string_view path) {
    return std::ranges::any_of(patterns, [&](const std::string& pattern) { return matches(pattern, path); });
}

// Every pattern alone, and every run of four consecutive patterns as one set, against every path.
void expect_same_answers(const std::vector<std::string>& patterns, const std::vector<std::string>& paths) {
    for (const std::string& pattern : patterns) {
        const GlobSet set(std::vector<std::string>{pattern});
        for (const std::string& path : paths) {
            EXPECT_EQ(set.matches(path), matches(pattern, path)) << "'" << pattern << "' vs '" << path << "'";
        }
    }
    for (std::size_t first = 0; first < patterns.size(); ++first) {
        const std::vector<std::string> window(
            patterns.begin() + static_cast<std::ptrdiff_t>(first),
            patterns.begin() + static_cast<std::ptrdiff_t>(std::min(first + 4, patterns.size())));
        const GlobSet set(window);
        for (const std::string& path : paths) {
            EXPECT_EQ(set.matches(path), any_matches(window, path))
                << "patterns from '" << window.front() << "' vs '" << path << "'";
        }
    }
}

TEST(GlobSet, AnswersAsTheSinglePatternMatcher) {
    const std::vector<std::string> patterns{
        // Names, endings, literal paths and prefixes, found by lookup.
        "node_modules", "*.ts", "*.TS", "**.ts", "*.d.ts", "**/*.d.ts", "**/*.test.ts", "**/name", "**/name/**",
        "**/**/name/**/**", "name/**", "a/b/**", "a/b", "/a/b/", "a//b", "src/**", "src/**/", "build/", "/build", ".",
        "..", "./**", "\xC3\xA9", "*\xC3\xA9", "**/\xC3\xA9.ts", "\xC3", "*\xC3", "\xFF", "*\xFF",
        // Every path, or the empty one.
        "**", "**/", "**/**/", "/", "//", "", "*", "***",
        // The rest, tried one by one.
        "src/*.ts", "**/test/**", "?.ts", "a**", "a/**/b", "a/**/**/b", "src//a.ts", "./a.ts", "a?c", "*b*", "\xFF?",
        "?", "??", "\xC3\xA9*", "**/?", "*/*", "**/*", "a/*", "*/b/**", "**/a*", "x*y", "*.", "*/", "/*", "**/a/**/b",
        "**/src/**/**/x", "a/**/b/**", "?/?/?", "*a*a*b", "**/config.*",
        // Shapes that cost the most: many segments, many "**", long runs of "*".
        repeat("a/", 40), repeat("a/", 41) + "**", repeat("**/", 40) + "a", repeat("**/a/", 20) + "b",
        repeat("*a", 30) + "*b", repeat("*", 50) + "b", repeat("?", 30), repeat("?\xC3\xA9", 10) + "*",
        "a" + repeat("/*", 39)};
    std::vector<std::string> paths{"",
                                   "a",
                                   "b",
                                   "a/b",
                                   "a/b/c",
                                   "/a/b/",
                                   "a//b",
                                   "a/b/",
                                   "src",
                                   "src/a.ts",
                                   "src/sub/a.ts",
                                   "web/src/a.ts",
                                   "srcx/a.ts",
                                   "x.ts/b.js",
                                   "a.ts",
                                   "a.TS",
                                   ".ts",
                                   "a.d.ts",
                                   "lib/x.d.ts",
                                   "src/a.test.ts",
                                   "test",
                                   "a/b/test/c.py",
                                   "a/tests/c.py",
                                   "build",
                                   "app/build",
                                   "build/x.ts",
                                   "node_modules",
                                   "web/node_modules/x.ts",
                                   "node_modules2",
                                   "name",
                                   "x/name",
                                   "name/x",
                                   "x/name/y",
                                   "\xC3\xA9.ts",
                                   "ab.ts",
                                   "\xC3\xA9",
                                   "\xC3\xA9\xC3\xA9",
                                   "x\xC3\xA9",
                                   "\xC3\xA9/b.ts",
                                   "a/\xFF/b.ts",
                                   "a/\xFF\xC3\xA9/b.ts",
                                   "a/\xC3/b",
                                   "x\xC3",
                                   "\xFF",
                                   "x\xFF",
                                   "abc",
                                   "ba",
                                   "ac",
                                   "aab",
                                   "a.",
                                   ".",
                                   "..",
                                   "./a",
                                   "./a.ts",
                                   "a/x/y/b",
                                   "a/b/x/b",
                                   "xay",
                                   "config/env.py",
                                   "app/config.py",
                                   "app/configuration.py",
                                   "a/a/b",
                                   "a/b/b",
                                   "a/b/c/d/x"};
    for (const std::size_t count : {39, 40, 41, 42}) {
        paths.push_back(repeat("a/", count));
        paths.push_back(repeat("a/", count) + "b");
    }
    paths.push_back(repeat("a", 59) + "b");
    paths.push_back(repeat("a", 60) + "b");
    paths.push_back(repeat("a", 29) + "b");
    paths.push_back(repeat("\xC3\xA9", 30));
    paths.push_back(repeat("\xC3\xA9", 29));
    paths.push_back(repeat("x\xC3\xA9", 10));
    expect_same_answers(patterns, paths);
}

// Patterns and paths drawn from a few pieces that make every shape, from a fixed seed.
TEST(GlobSet, AnswersAsTheSinglePatternMatcherOnDrawnCases) {
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    const auto draw = [&](std::size_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>(state >> 33U) % bound;
    };
    const std::vector<std::string_view> pattern_pieces{"a", "b", "\xC3\xA9", "*", "?", "**", "/", "/", ".ts", "**/"};
    const std::vector<std::string_view> path_pieces{"a", "b", "\xC3\xA9", "/", "/", ".ts", "\xFF"};
    const auto text = [&](const std::vector<std::string_view>& pieces) {
        std::string out;
        for (std::size_t n = draw(7); n > 0; --n) {
            out += pieces[draw(pieces.size())];
        }
        return out;
    };
    std::vector<std::string> patterns(600);
    std::ranges::generate(patterns, [&] { return text(pattern_pieces); });
    std::vector<std::string> paths(60);
    std::ranges::generate(paths, [&] { return text(path_pieces); });
    expect_same_answers(patterns, paths);
}

TEST(GlobSet, ManyPatternsAndRepeats) {
    std::vector<std::string> patterns;
    for (int i = 0; i < 500; ++i) {
        patterns.push_back("**/n" + std::to_string(i));
        patterns.push_back("**/n" + std::to_string(i));
        patterns.push_back("src/m" + std::to_string(i) + "/**");
        patterns.push_back("*.e" + std::to_string(i));
        patterns.push_back("d" + std::to_string(i) + "/*.x");
    }
    const GlobSet set(patterns);
    for (const std::string path : {"a/n7", "n499", "n500", "n7/a", "src/m3", "src/m3/x/y", "x/src/m3", "a/b.e12/c",
                                   "a.e500", "d4/q.x", "d4/q.y", "x/d4/q.x", "", "src"}) {
        EXPECT_EQ(set.matches(path), any_matches(patterns, path)) << path;
    }
    EXPECT_FALSE(GlobSet(std::vector<std::string>{}).matches(""));
    EXPECT_FALSE(GlobSet(std::vector<std::string>{}).matches("a"));
}

}  // namespace
}  // namespace trelvane::glob
