/*
 * Checks the path helpers: splitting into segments, lexical normalising, relative paths by whole
 * components, display escaping, and filesystem probes for links, repository roots, upward search
 * and links along a path. The filesystem tests build a scratch tree with FixtureTree and compare
 * results against its paths.
 */
#include "paths/paths.hpp"

#include <gtest/gtest.h>

#include "common/fixture_tree.hpp"
#include "paths/segments.hpp"

namespace trelvane::paths {
namespace {

using testing::FixtureTree;
namespace fs = std::filesystem;

TEST(Segments, AreTheNonEmptyPiecesBetweenSlashes) {
    using Pieces = std::vector<std::string_view>;
    const struct {
        std::string_view path;
        Pieces expected;
    } cases[] = {
        {"", {}},
        {"/", {}},
        {"///", {}},
        {"a", {"a"}},
        {"/a//b/", {"a", "b"}},
        {"./a/../b", {".", "a", "..", "b"}},
        {"a/.", {"a", "."}},
    };
    for (const auto& c : cases) {
        Pieces got;
        // Segments is read by iteration; empty pieces never appear, so "///" yields nothing.
        for (const std::string_view piece : Segments(c.path)) {
            got.push_back(piece);
        }
        EXPECT_EQ(got, c.expected) << c.path;
    }
}

TEST(Normalize, IsLexical) {
    const struct {
        const char* path;
        std::optional<const char*> expected;
    } cases[] = {
        {"/a/./b/../c", "/a/c"},
        {"/", "/"},
        {"/..", std::nullopt},
        {"/a/..", "/"},
        {"/a/../..", std::nullopt},
        {"/a//b/", "/a/b"},
        {"/a/b/..//../c/.", "/c"},
        {"a/../b", "b"},
        {"a/..", ""},
        {"..", std::nullopt},
        {"/x/../../y", std::nullopt},
        {"//a", "/a"},
    };
    // Only the text is used: ".." removes the component before it, climbing above "/" or above the
    // start of a relative path gives nullopt, and a relative path that cancels out gives "".
    for (const auto& c : cases) {
        const auto got = normalize(c.path);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.path;
        if (got) {
            EXPECT_EQ(*got, *c.expected) << c.path;
        }
    }
}

TEST(RelativeTo, ComparesWholeComponents) {
    // The base must end at a component boundary: "/ra/b" is not under "/r", and the relative "r/a"
    // is never under an absolute base.
    EXPECT_EQ(relative_to("/r/a/b.ts", "/r"), std::string("a/b.ts"));
    EXPECT_EQ(relative_to("/r", "/r"), std::string(""));
    EXPECT_EQ(relative_to("/r/", "/r"), std::string(""));
    EXPECT_EQ(relative_to("/x", "/"), std::string("x"));
    EXPECT_EQ(relative_to("/ra/b", "/r"), std::nullopt);
    EXPECT_EQ(relative_to("/r", "/r/a"), std::nullopt);
    EXPECT_EQ(relative_to("r/a", "/r"), std::nullopt);
}

TEST(Display, ReplacesInvalidBytesAndEscapesControlCharacters) {
    // Invalid bytes become the replacement character's three bytes; a backslash stays single here
    // but is doubled in the last case, where control characters are escaped too.
    EXPECT_EQ(display("/a/b\xff.ts"), "/a/b\xEF\xBF\xBD.ts");
    EXPECT_EQ(display("/a/é"), "/a/é");
    EXPECT_EQ(display("/a\\b/c.ts"), "/a\\b/c.ts");
    EXPECT_EQ(display("/a\\b/\x1b[2J\xff\n.ts"), "/a\\\\b/\\u{1b}[2J\xEF\xBF\xBD\\n.ts");
}

TEST(IsSymlink, LooksAtTheLinkItself) {
    // The link itself is examined, so a dangling link still counts, while a path that does not
    // exist is no link.
    FixtureTree tree;
    tree.write("f.ts");
    tree.link("f.ts", "to_file");
    tree.link("missing", "dangling");
    EXPECT_FALSE(paths::is_symlink(tree.path("f.ts")));
    EXPECT_TRUE(paths::is_symlink(tree.path("to_file")));
    EXPECT_TRUE(paths::is_symlink(tree.path("dangling")));
    EXPECT_FALSE(paths::is_symlink(tree.path("absent")));
}

TEST(IsRepositoryRoot, AcceptsGitFileOrDirectoryButNotDanglingLink) {
    FixtureTree tree;
    tree.mkdir("dir/.git");
    tree.write("file/.git", "gitdir: elsewhere\n");
    // ".git" may be a directory or a file, but a dangling link named ".git" is rejected.
    tree.link("nowhere", "dangling/.git");
    tree.mkdir("plain");
    EXPECT_TRUE(is_repository_root(tree.path("dir")));
    EXPECT_TRUE(is_repository_root(tree.path("file")));
    EXPECT_FALSE(is_repository_root(tree.path("dangling")));
    EXPECT_FALSE(is_repository_root(tree.path("plain")));
}

TEST(FindUpward, StopsAtRepositoryRootAfterSearchingIt) {
    FixtureTree tree;
    tree.write("trelvane.yaml");
    tree.mkdir("repo/.git");
    tree.mkdir("repo/src/deep");
    tree.mkdir("both/.git");
    tree.write("both/trelvane.yaml");
    tree.mkdir("plain/sub");
    tree.mkdir("dir/trelvane.yaml");
    tree.write("linked/real.yaml");
    tree.link("real.yaml", "linked/trelvane.yaml");

    // The search includes the repository root and stops there, so the file at the tree root above
    // "repo" is not found; in "both" the root itself has the file.
    EXPECT_EQ(find_upward(tree.path("repo/src/deep"), "trelvane.yaml"), std::nullopt);
    EXPECT_EQ(find_upward(tree.path("both"), "trelvane.yaml"), tree.path("both"));
    EXPECT_EQ(find_upward(tree.path("plain/sub"), "trelvane.yaml"), tree.root());
    // A directory with the name does not count; a link to a regular file does.
    EXPECT_EQ(find_upward(tree.path("dir"), "trelvane.yaml"), tree.root());
    EXPECT_EQ(find_upward(tree.path("linked"), "trelvane.yaml"), tree.path("linked"));
    // A start directory that does not exist still leads up to the file at the tree root.
    EXPECT_EQ(find_upward(tree.path("no/such/dir"), "trelvane.yaml"), tree.root());
}

TEST(ContainsSymlink, TestsEveryComponentBelowTheRoot) {
    FixtureTree tree;
    tree.mkdir("real/sub");
    tree.link("real", "alias");
    tree.link("real/sub", "real/sublink");
    tree.link(tree.root().string(), "rootlink");

    // The root compared with itself has no component below it; a link anywhere below, as in
    // "alias/sub/x", counts, while a missing component gives false.
    EXPECT_FALSE(contains_symlink(tree.root(), tree.root()));
    EXPECT_FALSE(contains_symlink(tree.root(), tree.path("real/sub")));
    EXPECT_TRUE(contains_symlink(tree.root(), tree.path("alias")));
    EXPECT_TRUE(contains_symlink(tree.root(), tree.path("alias/sub/x")));
    EXPECT_TRUE(contains_symlink(tree.root(), tree.path("real/sublink")));
    EXPECT_FALSE(contains_symlink(tree.root(), tree.path("real/missing/x")));
    EXPECT_FALSE(contains_symlink(tree.path("real"), tree.path("alias")));
    // The root itself is not tested.
    EXPECT_FALSE(contains_symlink(tree.path("alias"), tree.path("alias/sub")));
}

}  // namespace
}  // namespace trelvane::paths
