/*
 * Checks the single-pattern matcher `matches` and its helpers `split` and `segment_matches` on
 * fixed cases: a table of pattern and path pairs, dropping of empty segments, empty texts, and a
 * pattern with 200 "**" segments that must still answer.
 */
#include "glob/glob.hpp"

#include <gtest/gtest.h>

#include <string>

namespace trelvane::glob {
namespace {

TEST(GlobMatches, Table) {
    const struct {
        const char* pattern;
        const char* path;
        bool expected;
    } cases[] = {
        {"node_modules", "node_modules", true},
        {"node_modules", "web/node_modules/x.ts", true},
        {"node_modules", "node_modules2", false},
        {"node_modules", "node_module", false},
        {"Build", "src/build/a.ts", false},
        {"\xC3", "a/\xC3\xA9/b.ts", false},
        {"\xC3\xA9", "a/\xC3\xA9/b.ts", true},
        {"\xFF", "a/\xFF/b.ts", true},
        {"\xFF?", "a/\xFF\xC3\xA9/b.ts", true},
        {"*.ts", "src/a.ts", true},
        {"*.ts", "x.ts/b.js", true},
        {"*.TS", "src/a.ts", false},
        {"src/*.ts", "src/a.ts", true},
        {"src/*.ts", "src/sub/a.ts", false},
        {"src/*.ts", "web/src/a.ts", false},
        {"src/**", "src", true},
        {"src/**", "src/a/b/c.ts", true},
        {"src/**", "srcx/a.ts", false},
        {"**/test/**", "test", true},
        {"**/test/**", "a/b/test/c.py", true},
        {"**/test/**", "a/tests/c.py", false},
        {"build/", "build", true},
        {"build/", "app/build", false},
        {"build/", "build/x.ts", false},
        {"/build", "build", true},
        {"/build", "app/build", false},
        {"**", "a/b", true},
        {"**", "", false},
        {"**/", "", true},
        {"**/", "a/b", true},
        {"/", "", true},
        {"//", "", true},
        {"", "", true},
        {"", "a", false},
        {"/", "a", false},
        {"?.ts", "\xC3\xA9.ts", true},
        {"?.ts", "ab.ts", false},
        {"a**", "a", true},
        {"a**", "abc", true},
        {"a**", "ba", false},
        {"***", "x", true},
        {"a/**/b", "a/b", true},
        {"a/**/b", "a/x/y/b", true},
        {"a/**/b", "a/x/y/c", false},
        {"**/*.test.ts", "src/a.test.ts", true},
        {"src//a.ts", "src/a.ts", true},
        {"./a.ts", "a.ts", false},
        {"*", "", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*b*", "abc", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matches(c.pattern, c.path), c.expected) << "'" << c.pattern << "' vs '" << c.path << "'";
    }
}

TEST(GlobSplit, DropsEmptySegments) {
    // Leading, repeated and trailing slashes leave no empty pieces, while "." and ".." stay as
    // ordinary segments.
    EXPECT_EQ(split("//a//b/./../"), (std::vector<std::string_view>{"a", "b", ".", ".."}));
    EXPECT_TRUE(split("").empty());
}

TEST(GlobSegmentMatches, EmptyTexts) {
    EXPECT_TRUE(segment_matches("", ""));
    EXPECT_FALSE(segment_matches("", "a"));
    // "**" accepts an empty segment where "?" needs one character.
    EXPECT_TRUE(segment_matches("**", ""));
    EXPECT_FALSE(segment_matches("?", ""));
}

TEST(GlobMatches, ManyDoubleStarsStayCheap) {
    std::string pattern;
    std::string path;
    for (int i = 0; i < 200; ++i) {
        pattern += "**/";
        path += "d/";
    }
    pattern += "x";
    EXPECT_FALSE(matches(pattern, path + "y"));
    EXPECT_TRUE(matches(pattern, path + "x"));
}

}  // namespace
}  // namespace trelvane::glob
