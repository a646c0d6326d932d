/*
 * Tests opening and reading paths beneath a directory without leaving it. Most tests open a
 * FixtureTree root with open_directory, then pass that descriptor and a relative path to
 * read_file_beneath, open_beneath or open_path_beneath and compare the text or error message.
 * read_file_inside takes a directory path instead and follows links whose targets stay under it.
 * read_stream reads any named stream up to a byte limit. A DescriptorLimit shows that a deep walk
 * holds only a few descriptors at once.
 */
#include "paths/read.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "common/descriptor_limit.hpp"
#include "common/fixture_tree.hpp"

namespace trelvane::paths {
namespace {

using testing::DescriptorLimit;
using testing::FixtureTree;
namespace fs = std::filesystem;

// The text read, or "error: " and the reason.
std::string outcome(const std::expected<std::string, ReadError>& read) {
    return read ? *read : "error: " + read.error().message();
}

// Any symbolic link is refused with the too-many-levels message, wherever it sits in the path and
// even when it points inside the tree. Reading applies the regular-file, size and UTF-8 checks
// only after the open succeeds.
TEST(ReadFileBeneath, FollowsNoLinkAndReadsOnlyRegularFiles) {
    FixtureTree outside;
    outside.write("x.js", "outside\n");
    FixtureTree tree;
    tree.write("sub/a.js", "inside\n");
    // A 0xff byte is never valid UTF-8, so this two-byte file fits the limit but fails the text
    // check.
    tree.write("bad.js", "\xff\n");
    tree.write("five.js", "12345");
    tree.write("six.js", "123456");
    tree.mkdir("dir");
    tree.link("sub/a.js", "inner-link.js");
    tree.link((outside.root() / "x.js").string(), "out-link.js");
    tree.link(outside.root().string(), "out-dir");
    tree.link("sub", "in-dir");
    tree.link("/dev/zero", "zero.js");
    // A FIFO with no writer: the read returns "not a regular file" rather than blocking, so
    // opening must not wait for a writer.
    ASSERT_EQ(::mkfifo(tree.path("pipe.js").c_str(), 0644), 0);

    const std::string loop = "error: Too many levels of symbolic links";
    const struct {
        const char* relative;
        std::string opened;  // by the component walk
        std::string read;    // by read_file_beneath, limit 5 bytes
    } cases[] = {
        {"sub/a.js", "opened", "error: file size exceeds the limit of 5 bytes"},
        {"./sub//a.js", "opened", "error: file size exceeds the limit of 5 bytes"},
        {"five.js", "opened", "12345"},
        {"six.js", "opened", "error: file size exceeds the limit of 5 bytes"},
        {"bad.js", "opened", "error: stream did not contain valid UTF-8"},
        {"dir", "opened", "error: not a regular file"},
        {"pipe.js", "opened", "error: not a regular file"},
        {"inner-link.js", loop, loop},
        {"out-link.js", loop, loop},
        {"out-dir/x.js", loop, loop},
        {"in-dir/a.js", loop, loop},
        {"zero.js", loop, loop},
        {"missing.js", "error: No such file or directory", "error: No such file or directory"},
        {"five.js/x", "error: Not a directory", "error: Not a directory"},
        {"sub/../five.js", "error: Invalid cross-device link", "error: Invalid cross-device link"},
        {"/etc/passwd", "error: Invalid cross-device link", "error: Invalid cross-device link"},
    };
    // sub/a.js holds 7 bytes, over the limit of 5, so it opens but fails on size. Paths with ".."
    // and absolute paths are refused with the cross-device message, even when they would land
    // inside the tree.
    const auto base = open_directory(tree.root());
    ASSERT_TRUE(base.has_value());
    for (const auto& c : cases) {
        EXPECT_EQ(outcome(read_file_beneath(*base, c.relative, 5)), c.read) << c.relative;
        const auto walked = open_beneath(*base, c.relative, Resolution::Walk);
        EXPECT_EQ(walked ? "opened" : "error: " + walked.error().message(), c.opened) << c.relative;
    }
}

// A link at the end is opened as itself, one on the way is refused; listing reads each entry's
// own status.
TEST(OpenPathBeneath, OpensAFinalLinkAsItselfAndListsWithoutFollowing) {
    FixtureTree tree;
    tree.write("sub/a.js");
    tree.link("sub", "in-dir");
    tree.link("missing", "dangling");
    const auto base = open_directory(tree.root());
    ASSERT_TRUE(base.has_value());
    // Both resolutions agree: a final link opens as the link itself, so fstat reports S_IFLNK even
    // when the link dangles, while a link used as a directory on the way is refused.
    for (const Resolution resolution : {Resolution::Automatic, Resolution::Walk}) {
        const auto type_of = [&](const char* relative) -> std::string {
            const auto opened = open_path_beneath(*base, relative, resolution);
            if (!opened) {
                return "error: " + opened.error().message();
            }
            struct stat info{};
            EXPECT_EQ(::fstat(opened->get(), &info), 0);
            return S_ISLNK(info.st_mode) ? "link" : S_ISDIR(info.st_mode) ? "directory" : "file";
        };
        EXPECT_EQ(type_of("sub"), "directory");
        EXPECT_EQ(type_of("sub/a.js"), "file");
        EXPECT_EQ(type_of("in-dir"), "link");
        EXPECT_EQ(type_of("dangling"), "link");
        EXPECT_EQ(type_of("in-dir/a.js"), "error: Too many levels of symbolic links");
    }
    // Sorting removes any dependence on the order list_directory returns. Each type is the entry's
    // own mode, so both links read S_IFLNK whatever they point at.
    auto listed = list_directory(*base);
    ASSERT_TRUE(listed.has_value());
    std::ranges::sort(*listed, {}, &DirectoryEntry::name);
    std::vector<std::pair<std::string, unsigned>> entries;
    for (const DirectoryEntry& entry : *listed) {
        entries.emplace_back(entry.name, entry.type);
    }
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, unsigned>>{
                           {"dangling", S_IFLNK}, {"in-dir", S_IFLNK}, {"sub", S_IFDIR}}));
}

// 2^32 + 13 bytes exceeds even UINT32_MAX. Cut to 32 bits the size would be 13 and fit, so the
// refusal shows that the full size is compared.
TEST(ReadFileBeneath, SizeIsDecidedBeforeReading) {
    FixtureTree tree;
    const fs::path sparse = tree.write("huge.js");
    fs::resize_file(sparse, (std::uintmax_t{1} << 32) + 13);
    const auto base = open_directory(tree.root());
    ASSERT_TRUE(base.has_value());
    EXPECT_EQ(outcome(read_file_beneath(*base, "huge.js", UINT32_MAX)),
              "error: file size exceeds the limit of 4294967295 bytes");
}

// A text holds what was read and no more: an empty file, or a stream shorter than the first chunk,
// does not keep the chunk.
TEST(ReadFileBeneath, TextHoldsNoMoreThanWasRead) {
    FixtureTree tree;
    tree.write("empty.py");
    tree.write("one.py", "x");
    tree.write("line.py", "import os\n");
    tree.write("large.py", std::string(100000, 'a'));
    const auto base = open_directory(tree.root());
    ASSERT_TRUE(base.has_value());
    // A default string's capacity is the floor for small texts. Otherwise a result may hold at
    // most its size plus one, such as 100001 for the 100000-byte large.py.
    const std::size_t least = std::string().capacity();
    for (const char* name : {"empty.py", "one.py", "line.py", "large.py"}) {
        const auto text = read_file_beneath(*base, name, UINT32_MAX);
        ASSERT_TRUE(text.has_value()) << name;
        EXPECT_LE(text->capacity(), std::max(text->size() + 1, least)) << name;
    }
    // /dev/null reads as empty, so the string must stay no larger than a default one, although the
    // limit allows 100 bytes.
    const auto empty = read_stream("/dev/null", 100);
    ASSERT_TRUE(empty.has_value());
    EXPECT_LE(empty->capacity(), least);
}

// Links are followed only while each resolved name stays under the given directory. A target that
// steps out is refused even if it comes back, as out-and-back shows.
TEST(ReadFileInside, FollowsLinksOnlyWhileTheyStayInside) {
    FixtureTree outside;
    outside.write("secret", "outside\n");
    FixtureTree tree;
    const std::string root = tree.root().string();
    tree.write("repo/conf/a.yaml", "inside\n");
    tree.write("repo/eight", "12345678");
    // Link name below repo/, then its target.
    const std::pair<const char*, std::string> links[] = {
        {"relative", "conf/a.yaml"},
        {"absolute", root + "/repo/conf/a.yaml"},
        {"absolute-dotted", root + "/repo/./conf//a.yaml"},
        {"dotted", "conf/../conf/a.yaml"},
        {"conf-link", "conf"},
        {"through-directory-link", "conf-link/a.yaml"},
        {"chain", "relative"},
        {"conf/up", "../conf/a.yaml"},
        {"up-inside", "conf/up"},
        {"out-and-back", "../repo/conf/a.yaml"},
        {"climbing", "../../" + outside.root().filename().string() + "/secret"},
        {"absolute-outside", (outside.root() / "secret").string()},
        {"sibling-prefix", root + "/repository/x"},
        {"outside-directory", outside.root().string()},
        {"through-outside-directory", "outside-directory/secret"},
        {"device", "/dev/zero"},
        {"loop-a", "loop-b"},
        {"loop-b", "loop-a"},
        {"directory", "conf"},
        {"dangling", "missing"},
        {"fifo-link", "fifo"},
    };
    // Relative targets resolve from the link's own directory, so conf/up, pointing to
    // ../conf/a.yaml, reaches repo/conf/a.yaml.
    for (const auto& [name, target] : links) {
        tree.link(target, "repo/" + std::string(name));
    }
    ASSERT_EQ(::mkfifo(tree.path("repo/fifo").c_str(), 0644), 0);

    const std::string outside_text = "error: symbolic link leads outside the repository";
    // sibling-prefix points into repository/, whose text begins with repo's path. Its refusal
    // shows that containment is judged by whole names, not by string prefix.
    const std::pair<const char*, std::string> cases[] = {
        {"conf/a.yaml", "inside\n"},
        {"relative", "inside\n"},
        {"absolute", "inside\n"},
        {"absolute-dotted", "inside\n"},
        {"dotted", "inside\n"},
        {"through-directory-link", "inside\n"},
        {"chain", "inside\n"},
        {"up-inside", "inside\n"},
        {"eight", "error: file size exceeds the limit of 7 bytes"},
        {"out-and-back", outside_text},
        {"climbing", outside_text},
        {"absolute-outside", outside_text},
        {"sibling-prefix", outside_text},
        {"through-outside-directory", outside_text},
        {"device", outside_text},
        {"../repo/conf/a.yaml", outside_text},
        {"loop-a", "error: Too many levels of symbolic links"},
        {"directory", "error: not a regular file"},
        {"conf/..", "error: Is a directory"},
        {"dangling", "error: No such file or directory"},
        // A pipe without a writer: opened without waiting, and refused.
        {"fifo", "error: not a regular file"},
        {"fifo-link", "error: not a regular file"},
    };
    for (const auto& [relative, expected] : cases) {
        EXPECT_EQ(outcome(read_file_inside(tree.path("repo"), relative, 7)), expected) << relative;
    }
    // An absolute target may name the directory by its resolved path too.
    tree.link(root + "/repo", "via");
    EXPECT_EQ(outcome(read_file_inside(tree.path("via"), "absolute", 7)), "inside\n");
    tree.link(root + "/via/conf/a.yaml", "repo/absolute-via");
    // A target through via counts as inside when via is the directory given, but not when repo is,
    // since root/via lies outside repo.
    EXPECT_EQ(outcome(read_file_inside(tree.path("via"), "absolute-via", 7)), "inside\n");
    EXPECT_EQ(outcome(read_file_inside(tree.path("repo"), "absolute-via", 7)), outside_text);
    // The tree's clean-up cannot list a loop.
    fs::remove(tree.path("repo/loop-a"));
}

// read_stream reads whatever a path names, pipes and devices included, and refuses directories,
// missing paths and anything past the limit.
TEST(ReadStream, ReadsAnyStreamUpToItsLimit) {
    FixtureTree tree;
    tree.write("ten", "0123456789");
    tree.mkdir("dir");
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    ASSERT_EQ(::write(pipe_ends[1], "piped\n", 6), 6);
    ::close(pipe_ends[1]);
    // /dev/fd/N names the pipe's read end by path. With the write end closed, the reader sees end
    // of file after the six bytes.
    const std::string piped = "/dev/fd/" + std::to_string(pipe_ends[0]);

    EXPECT_EQ(outcome(read_stream(piped, 6)), "piped\n");
    EXPECT_EQ(outcome(read_stream(tree.path("ten"), 10)), "0123456789");
    EXPECT_EQ(outcome(read_stream(tree.path("ten"), 9)), "error: file size exceeds the limit of 9 bytes");
    // /dev/zero never ends, so only the limit stops the read.
    EXPECT_EQ(outcome(read_stream("/dev/zero", 100000)), "error: file size exceeds the limit of 100000 bytes");
    EXPECT_EQ(outcome(read_stream(tree.path("dir"), 10)), "error: Is a directory");
    EXPECT_EQ(outcome(read_stream(tree.path("missing"), 10)), "error: No such file or directory");
    ::close(pipe_ends[0]);

    ASSERT_EQ(::pipe(pipe_ends), 0);
    ASSERT_EQ(::write(pipe_ends[1], "1234567", 7), 7);
    ::close(pipe_ends[1]);
    // Seven bytes at a limit of six: a pipe gives no size beforehand, so this refusal comes from
    // the bytes read.
    EXPECT_EQ(outcome(read_stream("/dev/fd/" + std::to_string(pipe_ends[0]), 6)),
              "error: file size exceeds the limit of 6 bytes");
    ::close(pipe_ends[0]);
}

// A walk one name at a time holds a few descriptors however deep it goes, down and back up; the
// path it takes is no longer than openat2 takes.
TEST(OpenWalked, HoldsFewDescriptorsAtAnyDepth) {
    FixtureTree tree;
    std::string deep;
    std::string up;
    // Forty levels give targets that go to the bottom and back up, ending at repo (down-and-up) or
    // one level above it (down-and-out).
    for (int i = 0; i < 40; ++i) {
        deep += "d/";
        up += "../";
    }
    tree.write("repo/conf/a.yaml", "inside\n");
    tree.write("repo/" + deep + "leaf.js", "leaf\n");
    tree.link(deep + up + "conf/a.yaml", "repo/down-and-up");
    tree.link(deep + up + "../x", "repo/down-and-out");
    const auto base = open_directory(tree.path("repo"));
    ASSERT_TRUE(base.has_value());
    std::string long_path;
    // Grown until it has at least PATH_MAX characters, so the walk must refuse it with the
    // file-name-too-long message.
    while (long_path.size() < PATH_MAX) {
        long_path += "d/";
    }
    std::vector<std::string> outcomes;
    {
        // Eight descriptors is far fewer than one per level of the 40-deep walk. Outcomes are
        // compared after this scope, so the check runs with the limit lifted.
        const DescriptorLimit limit(8);
        const auto opened = open_beneath(*base, deep + "leaf.js", Resolution::Walk);
        outcomes.push_back(opened ? "opened" : "error: " + opened.error().message());
        const auto too_long = open_beneath(*base, long_path + "leaf.js", Resolution::Walk);
        outcomes.push_back(too_long ? "opened" : "error: " + too_long.error().message());
        outcomes.push_back(outcome(read_file_inside(tree.path("repo"), "down-and-up", 7)));
        outcomes.push_back(outcome(read_file_inside(tree.path("repo"), "down-and-out", 7)));
    }
    EXPECT_EQ(outcomes, (std::vector<std::string>{"opened", "error: File name too long", "inside\n",
                                                  "error: symbolic link leads outside the repository"}));
}

}  // namespace
}  // namespace trelvane::paths
