#include "discovery/discovery.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "common/descriptor_limit.hpp"
#include "common/fixture_tree.hpp"

namespace trelvane::discovery {
namespace {

using paths::Resolution;
using testing::DescriptorLimit;
using testing::FixtureTree;
namespace fs = std::filesystem;

// Every resolution the walk opens directories by: openat2 where the kernel has it, and the walk one
// name at a time that stands in for it elsewhere.
constexpr Resolution kResolutions[] = {Resolution::Automatic, Resolution::Walk};

const std::vector<std::string> kDefaultExcludes = {
    ".git",  ".mypy_cache", ".next", ".tox",         ".venv",  "__pycache__",
    "build", "coverage",    "dist",  "node_modules", "target", "vendor",
};

// The discovered files relative to the tree's root, or the error text.
std::vector<std::string> run(const FixtureTree& tree, const std::vector<std::string>& scan_paths,
                             const std::vector<std::string>& excludes = kDefaultExcludes,
                             Resolution resolution = Resolution::Automatic) {
    std::vector<std::string> absolute;
    absolute.reserve(scan_paths.size());
    for (const auto& p : scan_paths) {
        absolute.push_back(tree.path(p));
    }
    const fs::path& root = tree.root();
    const auto found = discover(absolute, DiscoveryScope{root, excludes}, ListedHook(), resolution);
    if (!found) {
        return {"error: " + found.error().message()};
    }
    std::vector<std::string> out;
    for (const auto& file : *found) {
        out.push_back(fs::relative(file, tree.root()).string());
    }
    return out;
}

using Files = std::vector<std::string>;

TEST(Discover, KeepsSourceFilesInPathOrder) {
    FixtureTree tree;
    tree.write("a.b/c.ts");
    tree.write("a/b.ts");
    tree.write("a/z.py");
    tree.write("a/readme.md");
    tree.write("lib.rs");
    tree.write("upper.TS");
    tree.write(".hidden.js");
    tree.write(".config/x.mjs");
    tree.write("web/App.tsx");
    tree.write("trelvane.yaml");
    EXPECT_EQ(run(tree, {""}),
              (Files{".config/x.mjs", ".hidden.js", "a/b.ts", "a/z.py", "a.b/c.ts", "lib.rs", "web/App.tsx"}));
}

TEST(Discover, NeverFollowsLinks) {
    FixtureTree tree;
    tree.write("real/a.ts");
    tree.link("real", "dirlink");
    tree.link("real/a.ts", "filelink.ts");
    tree.link("missing.ts", "dangling.ts");
    for (const Resolution resolution : kResolutions) {
        EXPECT_EQ(run(tree, {""}, kDefaultExcludes, resolution), (Files{"real/a.ts"}));
        // A link given as a scan path is skipped too.
        EXPECT_EQ(run(tree, {"filelink.ts", "dirlink"}, kDefaultExcludes, resolution), Files{});
    }
}

TEST(Discover, SkipsNestedRepositoriesUnlessExplicit) {
    FixtureTree tree;
    tree.write("top.ts");
    tree.write("sub/.git/hooks.js");
    tree.write("sub/in.ts");
    tree.write("sub/deeper/.git", "gitdir: x\n");
    tree.write("sub/deeper/d.ts");
    EXPECT_EQ(run(tree, {""}), (Files{"top.ts"}));
    EXPECT_EQ(run(tree, {"sub"}), (Files{"sub/in.ts"}));
}

TEST(Discover, ExcludesRootRelativePaths) {
    FixtureTree tree;
    tree.write("build/out.js");
    tree.write("src/build/x.ts");
    tree.write("src/keep.ts");
    tree.write("node_modules/m/index.js");
    tree.write("src/gen/g.ts");
    tree.write("src/gen/inner/i.ts");
    EXPECT_EQ(run(tree, {""}), (Files{"src/gen/g.ts", "src/gen/inner/i.ts", "src/keep.ts"}));
    // Explicit scan paths are excluded too, at any depth for one-segment patterns.
    EXPECT_EQ(run(tree, {"build", "src/build/x.ts"}), Files{});
    // A two-segment pattern prunes the walk but is anchored at both ends.
    EXPECT_EQ(run(tree, {""}, {"src/gen"}),
              (Files{"build/out.js", "node_modules/m/index.js", "src/build/x.ts", "src/keep.ts"}));
    EXPECT_EQ(run(tree, {"src/gen/inner"}, {"src/gen"}), (Files{"src/gen/inner/i.ts"}));
}

TEST(Discover, PatternsWithoutSegmentsMatchOnlyTheRoot) {
    FixtureTree tree;
    tree.write("a.ts");
    tree.write("src/b.ts");
    EXPECT_EQ(run(tree, {""}, {"/"}), Files{});
    EXPECT_EQ(run(tree, {"src"}, {"//"}), (Files{"src/b.ts"}));
    EXPECT_EQ(run(tree, {""}, {"**"}), Files{});
    EXPECT_EQ(run(tree, {"src"}, {"**/"}), Files{});
}

TEST(Discover, GivesEachFileOnce) {
    FixtureTree tree;
    tree.write("src/a.ts");
    tree.write("src/b.ts");
    EXPECT_EQ(run(tree, {"src/b.ts", "src", "src", ""}), (Files{"src/a.ts", "src/b.ts"}));
}

// A scan path given again, in any spelling of it, is walked once; one inside another is walked
// again, since exclusion and nested repositories treat a scan path apart from what a walk meets.
TEST(Discover, WalksEachScanPathOnce) {
    FixtureTree tree;
    tree.write("src/a.ts");
    tree.write("src/sub/b.ts");
    const std::vector<std::string> excludes;
    const struct {
        std::vector<std::string> scan_paths;
        std::map<std::string, int> listings;
    } cases[] = {
        {{"src", "src", "src/", "./src/.", "src/sub/.."}, {{"src", 1}, {"src/sub", 1}}},
        {{"", "src", "src/sub", "src", "."}, {{".", 1}, {"src", 2}, {"src/sub", 3}}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> absolute;
        absolute.reserve(c.scan_paths.size());
        for (const auto& p : c.scan_paths) {
            absolute.push_back(tree.root().native() + "/" + p);
        }
        std::map<std::string, int> listings;
        const auto found = discover(absolute, DiscoveryScope{tree.root(), excludes}, [&](const fs::path& directory) {
            ++listings[directory.lexically_relative(tree.root()).lexically_normal().generic_string()];
        });
        ASSERT_TRUE(found) << found.error().message();
        EXPECT_EQ(*found, (std::vector<std::string>{tree.path("src/a.ts"), tree.path("src/sub/b.ts")}));
        EXPECT_EQ(listings, c.listings) << c.scan_paths.size();
    }
}

TEST(Discover, ExplicitFileWithUnknownExtensionGivesNothing) {
    FixtureTree tree;
    tree.write("notes.txt");
    EXPECT_EQ(run(tree, {"notes.txt"}), Files{});
}

TEST(Discover, MissingPathIsAMetadataError) {
    FixtureTree tree;
    tree.write("a.ts");
    const auto files = run(tree, {"a.ts", "missing"});
    EXPECT_EQ(files, (Files{"error: " + tree.path("missing").string() + ": No such file or directory"}));
    EXPECT_EQ(run(tree, {"a.ts/x"}), (Files{"error: " + tree.path("a.ts/x").string() + ": Not a directory"}));
}

TEST(Discover, UnlistableDirectoryEndsDiscovery) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not apply to root";
    }
    FixtureTree tree;
    tree.write("ok/a.ts");
    const fs::path locked = tree.mkdir("locked");
    fs::permissions(locked, fs::perms::none);
    const auto expected = Files{"error: " + locked.string() + ": Permission denied"};
    EXPECT_EQ(run(tree, {"ok", "locked"}), expected);
    const std::vector<std::string> excludes;
    const fs::path& root = tree.root();
    const auto result = discover({root}, DiscoveryScope{root, excludes});
    ASSERT_FALSE(result);
    ASSERT_TRUE(result.error().is<DiscoveryError::ReadDirectory>());
    EXPECT_EQ(result.error().get<DiscoveryError::ReadDirectory>().path, locked);
}

TEST(Discover, InvalidUtf8NamesAreNeverExcluded) {
    FixtureTree tree;
    tree.write("build/\xff.ts");
    tree.write("dist/a.ts");
    EXPECT_EQ(run(tree, {"build/\xff.ts", "dist"}), (Files{"build/\xff.ts"}));
    EXPECT_EQ(run(tree, {""}, {"*.ts"}), (Files{"build/\xff.ts"}));
}

TEST(Discover, DeepTreesDoNotExhaustTheStack) {
    FixtureTree tree;
    std::string relative;
    for (int i = 0; i < 300; ++i) {
        relative += "d/";
    }
    tree.write(relative + "leaf.rs");
    const auto files = run(tree, {""});
    ASSERT_EQ(files.size(), 1U);
    EXPECT_EQ(files[0], relative + "leaf.rs");
}

// Opening each directory one name at a time holds a few descriptors at any depth, and passes no
// link on the way there either.
TEST(Discover, DeepTreesNeedFewDescriptors) {
    FixtureTree tree;
    std::string deep;
    for (int i = 0; i < 40; ++i) {
        deep += "d/";
    }
    tree.write("d/a.ts");
    tree.write(deep + "leaf.ts");
    tree.link("../../../..", deep.substr(0, 40) + "up");
    tree.link("a.ts", "d/link.ts");
    const std::vector<std::string> excludes;
    const fs::path& root = tree.root();
    for (const Resolution resolution : kResolutions) {
        std::expected<std::vector<std::string>, DiscoveryError> found;
        {
            const DescriptorLimit limit(8);
            found = discover({root}, DiscoveryScope{root, excludes}, ListedHook(), resolution);
        }
        ASSERT_TRUE(found) << found.error().message();
        EXPECT_EQ(*found, (std::vector<std::string>{tree.path("d/a.ts"), tree.path(deep + "leaf.ts")}));
    }
}

// Moves a directory aside and puts a link to `target` in its place.
void swap_for_link(const fs::path& directory, const fs::path& target) {
    fs::rename(directory, directory.string() + ".moved");
    fs::create_symlink(target, directory);
}

// A concurrent writer swaps a directory for a link to an outside tree after the walk has listed it
// as a directory: the walk neither enters the link nor passes through it.
TEST(Discover, DirectorySwappedForALinkAfterListingIsNeverEntered) {
    FixtureTree outside;
    outside.write("z/deeper/out.ts");
    outside.write("z/out.ts");
    outside.write("deeper/out.ts");
    outside.write("out.ts");
    const struct {
        const char* name;
        const char* listed;   // the directory whose listing triggers the swap
        const char* swapped;  // the directory swapped for a link
        const char* target;   // below the outside tree
        Files found;
    } cases[] = {
        // Listed as a directory, a link by the time it is examined: skipped like any link.
        {"entry", "src", "src/z", "", Files{"src/a.ts"}},
        // An ancestor swapped while the walk is below it: names already listed stay, but no
        // directory is opened through the link.
        {"ancestor", "src/z", "src", "", Files{"src/a.ts", "src/z/b.ts"}},
    };
    for (const auto& c : cases) {
        for (const Resolution resolution : kResolutions) {
            FixtureTree tree;
            tree.write("src/a.ts");
            tree.write("src/z/b.ts");
            tree.write("src/z/deeper/c.ts");
            const std::vector<std::string> excludes;
            const fs::path& root = tree.root();
            bool swapped = false;
            const auto listed = [&](const fs::path& directory) {
                if (!swapped && directory == tree.path(c.listed)) {
                    swap_for_link(tree.path(c.swapped), outside.path(c.target));
                    swapped = true;
                }
            };
            const auto found = discover({root}, DiscoveryScope{root, excludes}, listed, resolution);
            ASSERT_TRUE(found) << c.name << ": " << found.error().message();
            EXPECT_TRUE(swapped) << c.name;
            Files relative;
            for (const auto& file : *found) {
                relative.push_back(fs::path(file).lexically_relative(root).string());
            }
            EXPECT_EQ(relative, c.found) << c.name;
        }
    }
}

TEST(Discover, FoundPathsJoinTheScanPathWithEachName) {
    FixtureTree tree;
    tree.write("d/x.ts");
    tree.write("d/y");
    const std::vector<std::string> excludes;
    const fs::path& root = tree.root();
    const auto found = discover({tree.path("d")}, DiscoveryScope{root, excludes});
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (std::vector<std::string>{tree.path("d/x.ts")}));
}

}  // namespace
}  // namespace trelvane::discovery
