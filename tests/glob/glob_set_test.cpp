/*
 * Checks GlobSet, which answers for many patterns at once, against the single-pattern `matches` by
 * asking both the same questions over listed and drawn patterns and paths. `any_matches` and
 * `greatest_match` build the expected answers by calling `matches` once per pattern.
 * `expect_same_answers` compares each pattern alone, then overlapping windows of four, then the
 * whole list under three rankings through `expect_same_greatest`. The later tests rerun the
 * rankings under several hash keys with colliding texts, load three thousand patterns with
 * repeats, and check that alike patterns keep the greatest rank among them.
 */
#include "glob/glob_set.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "glob/drawn.hpp"
#include "glob/glob.hpp"
#include "support/keyed_hash.hpp"

namespace trelvane::glob {
namespace {

// Concatenates `count` copies of `text`, so a count of zero gives the empty string; the long and
// costly patterns and paths below are built with it.
std::string repeat(std::string_view text, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

// Whether some pattern of the list matches, one `matches` after another.
bool any_matches(const std::vector<std::string>& patterns, std::string_view path) {
    // An empty list gives false, which is the answer an empty GlobSet is expected to give.
    return std::ranges::any_of(patterns, [&](const std::string& pattern) { return matches(pattern, path); });
}

// The greatest rank of a pattern that matches, one `matches` after another.
std::optional<std::size_t> greatest_match(std::span<const std::string> patterns, std::span<const std::size_t> ranks,
                                          std::string_view path) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        // The rank test comes first, so a pattern that cannot beat the current best is never
        // matched; with ranks 3, 5, 5 and all three matching, the second 5 is skipped and the
        // answer stays 5.
        if ((!best || ranks[i] > *best) && matches(patterns[i], path)) {
            best = ranks[i];
        }
    }
    // Empty when no pattern matches, so the comparison also checks that the set reports nullopt
    // and not some rank.
    return best;
}

// The whole list as one ranked set against every path, with ranks that repeat, that fall along the
// list, and that grow with the pattern's length as the scoped rules rank them.
void expect_same_greatest(const std::vector<std::string>& patterns, const std::vector<std::string>& paths,
                          const support::RollingHash& hash = support::RollingHash()) {
    // rankings[0] repeats every seven patterns (indices 0 and 7 both get 0), rankings[1] falls
    // from the list size down to 1, and rankings[2] is length times list size plus index. Because
    // the index is below the size, a longer pattern always outranks a shorter one and ties go by
    // position: with 10 patterns, a 3-byte pattern at index 4 gets 34 and a 4-byte one at index 0
    // gets 40.
    std::vector<std::vector<std::size_t>> rankings(3);
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        rankings[0].push_back(i % 7);
        rankings[1].push_back(patterns.size() - i);
        rankings[2].push_back(patterns[i].size() * patterns.size() + i);
    }
    for (const std::vector<std::size_t>& ranks : rankings) {
        // The set is rebuilt for each ranking with the caller's hash, so the key test runs every
        // ranking under each key.
        const GlobSet set(patterns, ranks, hash);
        for (const std::string& path : paths) {
            // Both the greatest rank and the plain yes-or-no answer are compared for every path;
            // the message carries the first rank of the ranking in use.
            EXPECT_EQ(set.greatest(path), greatest_match(patterns, ranks, path))
                << "'" << path << "' with ranks from " << ranks.front();
            EXPECT_EQ(set.matches(path), any_matches(patterns, path)) << "'" << path << "'";
        }
    }
}

// Every pattern alone, and every run of four consecutive patterns as one set, against every path;
// then the whole list ranked.
void expect_same_answers(const std::vector<std::string>& patterns, const std::vector<std::string>& paths) {
    for (const std::string& pattern : patterns) {
        // A one-pattern set must agree with `matches` on that pattern, so a failure here points at
        // one pattern before sets combine several.
        const GlobSet set(std::vector<std::string>{pattern});
        for (const std::string& path : paths) {
            EXPECT_EQ(set.matches(path), matches(pattern, path)) << "'" << pattern << "' vs '" << path << "'";
        }
    }
    // Windows start at every index and end four later or at the list's end, so the last three are
    // shorter; with 6 patterns they are [0,4), [1,5), [2,6), [3,6), [4,6) and [5,6).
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
    // Last, the whole list as one set, under the three rankings and the default hash.
    expect_same_greatest(patterns, paths);
}

// Patterns of every shape.
std::vector<std::string> listed_patterns() {
    return {// Names, endings, literal paths and prefixes, found by lookup.
            "node_modules", "*.ts", "*.TS", "**.ts", "*.d.ts", "**/*.d.ts", "**/*.test.ts", "**/name", "**/name/**",
            "**/**/name/**/**", "name/**", "a/b/**", "a/b", "/a/b/", "a//b", "src/**", "src/**/", "build/", "/build",
            ".", "..", "./**", "\xC3\xA9", "*\xC3\xA9", "**/\xC3\xA9.ts", "\xC3", "*\xC3", "\xFF", "*\xFF",
            // Every path, or the empty one.
            "**", "**/", "**/**/", "/", "//", "", "*", "***",
            // The rest, tried one by one.
            "src/*.ts", "**/test/**", "?.ts", "a**", "a/**/b", "a/**/**/b", "src//a.ts", "./a.ts", "a?c", "*b*",
            "\xFF?", "?", "??", "\xC3\xA9*", "**/?", "*/*", "**/*", "a/*", "*/b/**", "**/a*", "x*y", "*.", "*/", "/*",
            "**/a/**/b", "**/src/**/**/x", "a/**/b/**", "?/?/?", "*a*a*b", "**/config.*",
            // Shapes that cost the most: many segments, many "**", long runs of "*".
            repeat("a/", 40), repeat("a/", 41) + "**", repeat("**/", 40) + "a", repeat("**/a/", 20) + "b",
            repeat("*a", 30) + "*b", repeat("*", 50) + "b", repeat("?", 30), repeat("?\xC3\xA9", 10) + "*",
            "a" + repeat("/*", 39),
            // Runs between wildcards that fit at more than one place.
            "a*b*c", "*ab*ab", "ab*ab*", "*ab*ab*", "?*?", "*a?a*", "a*a", "aa*aa", "*b?*b", "a/**/b/**/a",
            "**/a/b/**/a/b", "a/**/a", "**/a/**/a/**"};
}

// Paths against them: near misses of each shape.
std::vector<std::string> listed_paths() {
    // Paths sit just off the patterns: changed case, extra suffixes such as "node_modules2", the
    // first byte of the two-byte character alone, doubled slashes and dot segments.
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
                                   "a/b/c/d/x",
                                   "abab",
                                   "aabaa",
                                   "aaa",
                                   "aabab",
                                   "abcabc",
                                   "aa",
                                   "ababab",
                                   "bab",
                                   "a/a",
                                   "a/b/a/b",
                                   "a/a/b/a/b",
                                   "a/b/a/a"};
    // Counts of 39 to 42 segments straddle the "a/" patterns of 40 and 41 segments, with and
    // without a trailing "b".
    for (const std::size_t count : {39, 40, 41, 42}) {
        paths.push_back(repeat("a/", count));
        paths.push_back(repeat("a/", count) + "b");
    }
    // Lengths on either side of the starred and "?" patterns: 29 "a" then "b" is exactly 30
    // characters, as many as repeat("?", 30) takes, and one "a" too few for repeat("*a", 30) +
    // "*b".
    paths.push_back(repeat("a", 59) + "b");
    paths.push_back(repeat("a", 60) + "b");
    paths.push_back(repeat("a", 29) + "b");
    // Thirty copies of the two-byte character are 60 bytes but 30 characters, so repeat("?", 30)
    // tells whether "?" takes a whole character or a single byte.
    paths.push_back(repeat("\xC3\xA9", 30));
    paths.push_back(repeat("\xC3\xA9", 29));
    paths.push_back(repeat("x\xC3\xA9", 10));
    return paths;
}

TEST(GlobSet, AnswersAsTheSinglePatternMatcher) { expect_same_answers(listed_patterns(), listed_paths()); }

// The answers are the same under every key of the lookup tables. Under a key whose point is 2,
// short texts share a hash ("\x01\x01" and "\x05" hash to 6, "\x01\x01\x01" and "\x0D" to 14,
// forwards and backwards), so every lookup must tell the texts apart.
TEST(GlobSet, AnswersDoNotDependOnTheKey) {
    // Copies, so the colliding texts are appended to this test's lists only.
    std::vector<std::string> patterns = listed_patterns();
    std::vector<std::string> paths = listed_paths();
    // Each shape with "%" standing for the text.
    const auto shaped = [](std::string_view shape, std::string_view text) {
        std::string out;
        for (const char c : shape) {
            if (c == '%') {
                out.append(text);
            } else {
                out.push_back(c);
            }
        }
        return out;
    };
    // The colliding pairs named above, plus "\x01\x02" and "\x06", each placed in every pattern
    // shape and every path shape.
    for (const std::string_view text : {"\x01\x01", "\x05", "\x01\x02", "\x06", "\x01\x01\x01", "\x0D"}) {
        for (const std::string_view shape : {"%", "*%", "**/%", "%/**", "%/*/%", "**/%/?/**"}) {
            patterns.push_back(shaped(shape, text));
        }
        for (const std::string_view shape : {"%", "x/%", "%/y", "a%", "%/a/%/b"}) {
            paths.push_back(shaped(shape, text));
        }
    }
    // Three keys: equal parts, small distinct parts and two large constants; each reruns all three
    // rankings on the grown lists.
    for (const support::HashKey key : {support::HashKey{.k0 = 7, .k1 = 7}, support::HashKey{.k0 = 1, .k1 = 2},
                                       support::HashKey{.k0 = 0x9E3779B97F4A7C15ULL, .k1 = 0xBF58476D1CE4E5B9ULL}}) {
        expect_same_greatest(patterns, paths, support::RollingHash(key));
    }
}

// Patterns and paths drawn from a few pieces that make every shape, from a fixed seed.
TEST(GlobSet, AnswersAsTheSinglePatternMatcherOnDrawnCases) {
    // The fixed seed makes the 600 patterns and 60 paths the same on every run, so a failure
    // repeats.
    testing::Drawn drawn(0x9E3779B97F4A7C15ULL);
    // "/" is listed twice, so it is drawn twice as often as the other pieces, and "\xFF" is in no
    // pattern piece, so in a drawn pattern only a wildcard can take it.
    const std::array<std::string_view, 7> path_pieces{"a", "b", "\xC3\xA9", "/", "/", ".ts", "\xFF"};
    std::vector<std::string> patterns(600);
    // Each text takes 0 to 6 pieces, since `below(7)` ranges over 0..6, so empty patterns and
    // paths are drawn too.
    std::ranges::generate(patterns, [&] { return drawn.text(testing::PATTERN_PIECES, 6); });
    std::vector<std::string> paths(60);
    std::ranges::generate(paths, [&] { return drawn.text(path_pieces, 6); });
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
        patterns.push_back("**/k" + std::to_string(i) + "/*/k/?");
    }
    const GlobSet set(patterns);
    for (const std::string path :
         {"a/n7", "n499", "n500", "n7/a", "src/m3", "src/m3/x/y", "x/src/m3", "a/b.e12/c", "a.e500", "d4/q.x", "d4/q.y",
          "x/d4/q.x", "", "src", "k3/k/k/a", "a/k3/k3/k/b", "k/k3/k/k/c", "k3/k/k/ab"}) {
        EXPECT_EQ(set.matches(path), any_matches(patterns, path)) << path;
    }
    // An empty set matches nothing, not even the empty path, and has no greatest rank.
    EXPECT_FALSE(GlobSet(std::vector<std::string>{}).matches(""));
    EXPECT_FALSE(GlobSet(std::vector<std::string>{}).matches("a"));
    EXPECT_EQ(GlobSet(std::vector<std::string>{}).greatest("a"), std::nullopt);
}

// Patterns that match alike, repeated or written differently, keep the greatest rank among them,
// whichever way they are found.
TEST(GlobSet, AlikePatternsKeepTheGreatestRank) {
    const std::vector<std::string> patterns{"src/**", "a/**/b",    "*.ts",    "name", "**/",   "a/b",
                                            "src/**", "a/**/**/b", "**/*.ts", "name", "**/**", "/a/b",
                                            "?.ts",   "src//**",   "**/**/",  "?.ts"};
    const std::vector<std::size_t> ranks{9, 3, 2, 8, 1, 4, 2, 7, 5, 1, 6, 0, 3, 1, 0, 5};
    const GlobSet set(patterns, ranks);
    for (const std::string path : {"src/x.ts", "a/b", "a/q/b", "x/name", "b.ts", "q", ""}) {
        EXPECT_EQ(set.greatest(path), greatest_match(patterns, ranks, path)) << path;
    }
    EXPECT_EQ(set.greatest("src/x.ts"), 9U);
    EXPECT_EQ(set.greatest("a/q/b"), 7U);
    EXPECT_EQ(set.greatest("b.ts"), 6U);
}

}  // namespace
}  // namespace trelvane::glob
