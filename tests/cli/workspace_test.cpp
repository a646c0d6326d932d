/*
 * Builds directory trees in a FixtureTree and runs check from chosen directories. Tests cover how
 * the binary finds trelvane.yaml, where that search stops, and which scan paths and symbolic links
 * it refuses. They pin the exact message and status 2 of each failure. The last test forks by hand
 * so the binary starts in a directory removed after entering it.
 */
#include <gtest/gtest.h>

#include "cli/run_trelvane.hpp"
#include "common/fixture_tree.hpp"

namespace trelvane {
namespace {

using testing::FixtureTree;
using testing::run_trelvane;
using testing::RunResult;

// The smallest configuration, used wherever only its presence matters.
const char* const kConfig = "version: 1\n";

class Workspace : public ::testing::Test {
protected:
    // Runs check with the given scan paths from tree.path(cwd), capturing the output in scratch.
    RunResult check(const std::string& cwd, std::vector<std::string> paths) {
        paths.insert(paths.begin(), "check");
        return run_trelvane(tree.path(cwd), paths, scratch.root());
    }
    // Every failure here prints nothing on stdout, the message and a newline on stderr, and exits
    // 2.
    static RunResult failure(const std::string& message) { return {"", message + "\n", 2}; }
    std::string at(const std::string& relative) const { return tree.path(relative).string(); }

    FixtureTree tree;
    FixtureTree scratch;
};

TEST_F(Workspace, FindsTheRootAboveTheCurrentDirectory) {
    tree.write("repo/trelvane.yaml", kConfig);
    tree.mkdir("repo/src/deep");
    EXPECT_EQ(check("repo/src/deep", {}), (RunResult{"No findings.\n", "", 0}));
    // An empty scan path and a path through ".." both still lead to repo's configuration.
    EXPECT_EQ(check("repo/src", {""}), (RunResult{"No findings.\n", "", 0}));
    EXPECT_EQ(check("repo", {"src/../src/deep"}), (RunResult{"No findings.\n", "", 0}));
}

TEST_F(Workspace, NoConfigurationFound) {
    // This configuration sits above the repository top, so a search that stops at .git never
    // reaches it.
    tree.write("trelvane.yaml", kConfig);
    tree.mkdir("repo/.git");
    tree.mkdir("repo/src");
    tree.write("repo/src/a.rs", "fn a() {}\n");
    const std::string tail = " or any parent directory within the repository.";
    // The search stops at the directory holding ".git".
    EXPECT_EQ(check("repo/src", {}), failure("No trelvane.yaml found in " + at("repo/src") + tail));
    // A first argument naming a file starts the search in its directory.
    EXPECT_EQ(check("repo", {"src/a.rs"}), failure("No trelvane.yaml found in " + at("repo/src") + tail));
    // A directory named trelvane.yaml does not count, so the search ends at other's .git and
    // fails.
    tree.mkdir("other/trelvane.yaml/");
    tree.mkdir("other/.git");
    EXPECT_EQ(check("other", {}), failure("No trelvane.yaml found in " + at("other") + tail));
}

TEST_F(Workspace, ConfigurationLinkedToAFileInsideCounts) {
    tree.write("repo/conf/shared.yaml", kConfig);
    // The relative link target resolves from repo. Both this link and the absolute one below point
    // at files inside their own trees and are accepted.
    tree.link("conf/shared.yaml", "repo/trelvane.yaml");
    tree.write("absolute/conf/shared.yaml", kConfig);
    tree.link(at("absolute/conf/shared.yaml"), "absolute/trelvane.yaml");
    EXPECT_EQ(check("repo", {}), (RunResult{"No findings.\n", "", 0}));
    EXPECT_EQ(check("absolute", {}), (RunResult{"No findings.\n", "", 0}));
}

TEST_F(Workspace, ConfigurationLinkedOutsideIsNeverRead) {
    // The link target lies outside the repository, and the error names only the link's own path.
    tree.write("home/.env", "SECRET_KEY=hunter2 API_TOKEN=abc123\n");
    tree.mkdir("repo/.git");
    tree.link("../home/.env", "repo/trelvane.yaml");
    EXPECT_EQ(check("repo", {}), failure("Configuration is invalid: " + at("repo/trelvane.yaml") +
                                         ": symbolic link leads outside the repository"));
}

TEST_F(Workspace, RefusesPathsOutsideTheRootOrThroughLinks) {
    tree.write("repo/trelvane.yaml", kConfig);
    tree.mkdir("repo/src");
    tree.mkdir("repo2");
    // alias is a relative link inside repo, and linked is an absolute link to repo itself.
    tree.link("src", "repo/alias");
    tree.link(at("repo"), "linked");
    EXPECT_EQ(check("repo", {".", "../repo2"}),
              failure("Invalid scan path: " + at("repo2") + " is outside " + at("repo")));
    EXPECT_EQ(check("repo", {"alias"}),
              failure("Invalid scan path: " + at("repo/alias") + " contains a symbolic link"));
    EXPECT_EQ(check("repo", {"alias/x"}),
              failure("Invalid scan path: " + at("repo/alias/x") + " contains a symbolic link"));
    EXPECT_EQ(check("", {"linked"}), failure("Invalid scan path: " + at("linked") + " is a symbolic link"));
    // Climbing above / fails both from / directly and with more ".." steps than the tree is deep.
    // The message echoes the path as given.
    EXPECT_EQ(check("repo", {"/.."}), failure("Invalid scan path: /.. escapes the filesystem root"));
    EXPECT_EQ(check("repo", {".", "../../../../../../../../../../../../../../../../../../../../.."}),
              failure("Invalid scan path: ../../../../../../../../../../../../../../../../../../../../.. escapes "
                      "the filesystem root"));
}

TEST_F(Workspace, RootReachedThroughALinkedAncestorIsAccepted) {
    // Only the link lies above the root it reaches, and such a path is accepted, unlike links
    // inside the root.
    tree.write("real/repo/trelvane.yaml", kConfig);
    tree.link("real", "via");
    EXPECT_EQ(check("", {"via/repo"}), (RunResult{"No findings.\n", "", 0}));
}

TEST_F(Workspace, MissingScanPathFailsTheScan) {
    tree.write("repo/trelvane.yaml", kConfig);
    // The message carries the path joined under repo, followed by the system error text.
    EXPECT_EQ(check("repo", {"missing/deeper"}), failure("Unable to scan source files: unable to discover files: " +
                                                         at("repo/missing/deeper") + ": No such file or directory"));
    // Options after the command word are scan paths like any other.
    EXPECT_EQ(check("repo", {"--help"}), failure("Unable to scan source files: unable to discover files: " +
                                                 at("repo/--help") + ": No such file or directory"));
}

TEST_F(Workspace, InvalidConfiguration) {
    // version 2 fails with the version echoed in the message.
    tree.write("repo/trelvane.yaml", "version: 2\n");
    EXPECT_EQ(check("repo", {}), failure("Configuration is invalid: unsupported configuration version: 2"));
}

TEST_F(Workspace, DeletedCurrentDirectory) {
    tree.mkdir("gone");
    const std::filesystem::path gone = tree.path("gone");
    // run_trelvane offers no step between chdir and exec, so this test forks itself: the child
    // enters gone, removes it, and then execs.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Run from inside a directory that no longer exists.
        if (::chdir(gone.c_str()) != 0 || ::rmdir(gone.c_str()) != 0) {
            ::_exit(120);
        }
        const std::string err = (scratch.root() / "stderr").string();
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
        ::execl(TRELVANE_EXE, TRELVANE_EXE, "check", static_cast<char*>(nullptr));
        ::_exit(121);
    }
    // Only the first stderr line and the exit status are checked. Exit 120 or 121 would mean the
    // child's own setup or exec failed, not the binary.
    int status = 0;
    ::waitpid(pid, &status, 0);
    std::ifstream in(scratch.root() / "stderr");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "Unable to determine the scan root: No such file or directory");
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace trelvane
