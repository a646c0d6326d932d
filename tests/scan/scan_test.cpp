/*
 * Tests the scan entry point end to end over temporary fixture trees. A scan discovers files under
 * the given paths, analyses each one, and separates per-file issues, which let the scan go on,
 * from errors, which end it. A helper flattens each report into lines so tests can compare them.
 * The swap tests call discover, open_directory and analyze_file directly, so that a file can be
 * replaced between discovery and reading.
 */
#include "scan/scan.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "common/fixture_tree.hpp"

namespace trelvane::scan {
namespace {

using testing::FixtureTree;
namespace fs = std::filesystem;

// "path" per analysed file, "path: message" per issue, or "error: text".
std::vector<std::string> run(const FixtureTree& tree, const std::vector<std::string>& scan_paths,
                             const fs::path& root = {}) {
    // Relative scan paths are made absolute under the fixture root. A path already starting with a
    // slash is kept as it is, which lets a test name a path outside the tree.
    std::vector<std::string> absolute;
    absolute.reserve(scan_paths.size());
    for (const auto& p : scan_paths) {
        absolute.push_back(p.starts_with("/") ? p : tree.path(p).native());
    }
    // The build directory is excluded in every run, which keeps build/skip.rs out of the first
    // test's report.
    const std::vector<std::string> excludes = {"build"};
    // An empty root argument makes the fixture root itself the scan root.
    const auto report = scan(root.empty() ? tree.root() : root, absolute, excludes);
    if (!report) {
        return {"error: " + report.error().message()};
    }
    std::vector<std::string> out;
    // Analysed files are listed first and issues after them, so the tests compare the order within
    // each group.
    for (const auto& facts : report->files) {
        out.push_back(facts.file().display());
    }
    for (const auto& issue : report->issues) {
        out.push_back(issue.path + ": " + issue.message);
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(Scan, AnalysesFilesAndRecordsIssuesInPathOrder) {
    FixtureTree tree;
    tree.write("a.b/c.rs", "fn broken( {\n");
    tree.write("a/b.rs", "fn bad(\n");
    tree.write("a/ok.rs", "fn ok() {}\n");
    tree.write("a/z.rs",
               "\xef\xbb\xbf"
               "fn bom() {}\n");
    tree.write("bin.rs", "fn main() { let s = \"\xff\"; }\n");
    tree.write("build/skip.rs", "not rust\n");
    // Issues are ordered component by component, so a/b.rs comes before a.b/c.rs even though a dot
    // byte sorts below a slash. The file with a byte order mark still parses. A file with invalid
    // UTF-8 becomes an unreadable issue rather than a syntax issue.
    EXPECT_EQ(run(tree, {""}), (Lines{
                                   "a/ok.rs",
                                   "a/z.rs",
                                   "a/b.rs: invalid syntax in a/b.rs",
                                   "a.b/c.rs: invalid syntax in a.b/c.rs",
                                   "bin.rs: unable to read: stream did not contain valid UTF-8",
                               }));
}

TEST(Scan, EmptyAndFailingScansAreNotErrors) {
    FixtureTree tree;
    tree.mkdir("empty");
    tree.write("bad/x.rs", "fn (");
    // A directory with no files yields an empty report. A scan whose only file fails to parse
    // still succeeds, with one issue.
    EXPECT_EQ(run(tree, {"empty"}), Lines{});
    EXPECT_EQ(run(tree, {"bad"}), (Lines{"bad/x.rs: invalid syntax in bad/x.rs"}));
}

TEST(Scan, SingleFileScanPath) {
    FixtureTree tree;
    tree.write("src/one.rs", "fn one() {}\n");
    tree.write("src/two.rs", "fn two() {}\n");
    // A file given as a scan path is analysed alone; its sibling is not picked up.
    EXPECT_EQ(run(tree, {"src/two.rs"}), (Lines{"src/two.rs"}));
}

TEST(Scan, DiscoveryFailureEndsTheScan) {
    FixtureTree tree;
    tree.write("a.rs", "fn a() {}\n");
    // A missing scan path is an error for the whole run, so a.rs, which was found first, is not
    // reported either.
    EXPECT_EQ(
        run(tree, {"a.rs", "missing"}),
        (Lines{"error: unable to discover files: " + tree.path("missing").string() + ": No such file or directory"}));
}

TEST(Scan, FileOutsideTheRootEndsTheScan) {
    FixtureTree tree;
    tree.write("repo/in.rs", "fn a() {}\n");
    tree.write("other/out.rs", "fn b() {}\n");
    // With the root set to repo, a file discovered under the sibling directory other fails the
    // whole scan instead of becoming an issue.
    EXPECT_EQ(run(tree, {"repo", "other"}, tree.path("repo")),
              (Lines{"error: source file is outside scan root: " + tree.path("other/out.rs").string()}));
}

TEST(Scan, UnreadableFileIsAnIssue) {
    // Root ignores file permission bits, so the unreadable case cannot be produced under it.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not apply to root";
    }
    FixtureTree tree;
    const fs::path file = tree.write("locked.rs", "fn a() {}\n");
    // With every permission bit removed, opening the file fails, and the system's error text
    // becomes the issue message.
    fs::permissions(file, fs::perms::none);
    EXPECT_EQ(run(tree, {""}), (Lines{"locked.rs: unable to read: Permission denied"}));
}

// Files swapped between discovery and reading: the read goes through the root's descriptor and
// follows no link, so nothing outside the root is read and nothing blocks.
TEST(Scan, FilesSwappedAfterDiscoveryAreNotFollowed) {
    FixtureTree outside;
    outside.write("x.js", "eval(\"y\")\n");
    const fs::path& outer = outside.root();
    // Each link case expects this same message: a link met while reading is reported with the
    // system's text for too many levels of symbolic links instead of being followed.
    const std::string loop = "unable to read: Too many levels of symbolic links";
    const struct {
        const char* name;
        std::function<void(const FixtureTree&)> swap;
        std::string issue;
    } cases[] = {
        {"named pipe",
         [](const FixtureTree& t) {
             fs::remove(t.path("sub/x.js"));
             // The pipe takes the file's place and yields a not-regular-file issue.
             ASSERT_EQ(::mkfifo(t.path("sub/x.js").c_str(), 0644), 0);
         },
         "unable to read: not a regular file"},
        {"link to an outside file",
         [&](const FixtureTree& t) {
             fs::remove(t.path("sub/x.js"));
             t.link((outer / "x.js").string(), "sub/x.js");
         },
         loop},
        {"parent linked to an outside directory",
         [&](const FixtureTree& t) {
             fs::remove_all(t.path("sub"));
             // Replacing the parent directory by a link checks that intermediate path components
             // are not followed either, not only the last one.
             t.link(outer.string(), "sub");
         },
         loop},
        {"link to an endless device",
         [](const FixtureTree& t) {
             fs::remove(t.path("sub/x.js"));
             t.link("/dev/zero", "sub/x.js");
         },
         loop},
    };
    for (const auto& c : cases) {
        FixtureTree tree;
        tree.write("sub/x.js", "let a = 1;\n");
        const std::vector<std::string> excludes;
        // Discovery runs before the swap, so its list still names the original regular file, and
        // the later read has to recheck what it finds.
        const auto found = discovery::discover({tree.root()}, discovery::DiscoveryScope{tree.root(), excludes});
        ASSERT_EQ(found, (std::vector<std::string>{tree.path("sub/x.js")})) << c.name;
        // The root directory is opened once and kept; each analyze_file call resolves its relative
        // path through this handle.
        const auto root = paths::open_directory(tree.root());
        ASSERT_TRUE(root.has_value());
        // A first read before the swap shows the file was readable, so the later failure comes
        // from the swap alone.
        EXPECT_TRUE(analyze_file(*root, "sub/x.js").has_value()) << c.name;

        c.swap(tree);
        const auto facts = analyze_file(*root, "sub/x.js");
        ASSERT_FALSE(facts.has_value()) << c.name;
        // The issue names the path relative to the root, exactly as it was passed in.
        EXPECT_EQ(facts.error().path, "sub/x.js") << c.name;
        EXPECT_EQ(facts.error().message, c.issue) << c.name;
    }
}

// The parser's offsets are 32-bit: a file too long for them is an issue, decided from its size.
TEST(Scan, FileBeyondThirtyTwoBitOffsetsIsAnIssue) {
    FixtureTree tree;
    const fs::path big = tree.write("big.js");
    const int fd = ::open(big.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string tail = "eval(\"y\")\n";
    // The ten-byte tail is written at offset 2^32, which makes the file 4294967306 bytes long,
    // eleven past the limit. The gap before the tail reads as zeros and needs no data written.
    const off_t at = off_t{1} << 32;
    EXPECT_EQ(::pwrite(fd, tail.data(), tail.size(), at), static_cast<ssize_t>(tail.size()));
    ::close(fd);
    tree.write("ok.js", "let a = 1;\n");
    // The oversized file becomes an issue while ok.js is still analysed, so the size limit does
    // not end the scan.
    EXPECT_EQ(run(tree, {""}),
              (Lines{"ok.js", "big.js: unable to read: file size exceeds the limit of 4294967295 bytes"}));
}

}  // namespace
}  // namespace trelvane::scan
