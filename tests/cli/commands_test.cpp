/*
 * Runs the trelvane program as a child process inside a fixture tree and compares its exact
 * stdout, stderr and exit status. A second fixture tree is passed to every run as well. The tests
 * cover file discovery and exclusion, how the check status follows the fail-on severity, listing
 * suppressions, validating configuration from files, links, stdin, pipes and endless streams,
 * escaping of control and line-reordering characters, and the one-line report when an
 * address-space cap runs out. Status 0 means nothing failed, 1 means findings at the failing
 * severity, and 2 means issues or errors.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/run_trelvane.hpp"
#include "common/fixture_tree.hpp"

namespace trelvane {
namespace {

using testing::FixtureTree;
using testing::run_trelvane;
using testing::RunResult;
namespace fs = std::filesystem;

class Commands : public ::testing::Test {
protected:
    // cwd is relative to the fixture root; the empty default runs at the root itself.
    RunResult run(const std::vector<std::string>& arguments, const std::string& cwd = "") {
        return run_trelvane(tree.path(cwd), arguments, scratch.root());
    }

    FixtureTree tree;
    FixtureTree scratch;
};

// An unclosed parameter list. Any .rs file holding it is reported as invalid syntax, which shows
// exactly which files discovery reached.
const char* const kBroken = "fn broken( {\n";

TEST_F(Commands, DiscoveryShowsInScanIssueOrder) {
    tree.write("trelvane.yaml", "version: 1\n");
    tree.write("a/b.rs", kBroken);
    tree.write("a.b/c.rs", kBroken);
    tree.write(".hidden.rs", kBroken);
    tree.write("UPPER.RS", kBroken);
    tree.write("build/x.rs", kBroken);
    tree.write("node_modules/m/m.rs", kBroken);
    tree.write("nested/.git/HEAD", "");
    tree.write("nested/n.rs", kBroken);
    tree.write("nested/inner/.git", "gitdir: elsewhere\n");
    tree.write("nested/inner/i.rs", kBroken);
    tree.link("a/b.rs", "link.rs");
    tree.link("a", "linkdir");
    tree.write("ok.rs", "fn ok() {}\n");
    tree.write("bin.rs", "fn main() { let s = \"\xff\"; }\n");
    tree.write("notes.txt", kBroken);

    // Skipped here: build, node_modules, both nested repositories (one marked by a .git directory,
    // one by a .git file), both links, UPPER.RS and notes.txt. The hidden file is scanned. Issues
    // come out by path component, so "a/b.rs" comes before "a.b/c.rs" even though '.' sorts before
    // '/' byte by byte.
    EXPECT_EQ(run({"check"}), (RunResult{"",
                                         ".hidden.rs: invalid syntax in .hidden.rs\n"
                                         "a/b.rs: invalid syntax in a/b.rs\n"
                                         "a.b/c.rs: invalid syntax in a.b/c.rs\n"
                                         "bin.rs: unable to read: stream did not contain valid UTF-8\n",
                                         2}));
    // Overlapping and repeated scan paths give each file once; a nested repository named explicitly
    // is scanned, its own nested repositories are not.
    EXPECT_EQ(run({"check", "a", "nested", "a/b.rs", "nested"}),
              (RunResult{"",
                         "a/b.rs: invalid syntax in a/b.rs\n"
                         "nested/n.rs: invalid syntax in nested/n.rs\n",
                         2}));
    // Naming built-in excluded paths directly does not scan them, even through "a/../". Combined
    // with the clean ok.rs, this gives no findings and status 0.
    EXPECT_EQ(run({"check", "build", "a/../node_modules/m/m.rs", "ok.rs"}), (RunResult{"No findings.\n", "", 0}));

    // A configured list replaces the built-in patterns.
    tree.write("trelvane.yaml", "version: 1\nexclude:\n  - a\n  - \"*.rs\"\n  - nested/inner\n");
    // With "*.rs" excluding every Rust file, explicit paths under excluded entries are dropped
    // too, including build, which the configured list no longer names.
    EXPECT_EQ(run({"check", "build", "nested/inner", "nested/inner/i.rs"}), (RunResult{"No findings.\n", "", 0}));
    // The configured list replaces the built-ins, so build and node_modules are scanned again.
    // ".*" drops .hidden.rs. "a" matches the whole component only, so a.b/c.rs stays. nested/inner
    // is dropped along with nested.
    tree.write("trelvane.yaml", "version: 1\nexclude:\n  - a\n  - nested\n  - \".*\"\n");
    EXPECT_EQ(run({"check"}), (RunResult{"",
                                         "a.b/c.rs: invalid syntax in a.b/c.rs\n"
                                         "bin.rs: unable to read: stream did not contain valid UTF-8\n"
                                         "build/x.rs: invalid syntax in build/x.rs\n"
                                         "node_modules/m/m.rs: invalid syntax in node_modules/m/m.rs\n",
                                         2}));
}

// The {} placeholder receives the fail-on severity. max-parameters of 1 makes any two-parameter
// function a warning, and an empty body gives an info finding.
const char* const kRulesConfig =
    "version: 1\n"
    "fail-on: {}\n"
    "rules:\n"
    "  maintainability/parameter-count:\n"
    "    severity: warning\n"
    "    max-parameters: 1\n"
    "  maintainability/empty-function:\n"
    "    severity: info\n";

std::string rules_config(const std::string& fail_on) {
    std::string text = kRulesConfig;
    // find must locate the placeholder. With npos, replace would throw out_of_range, and
    // kRulesConfig always holds one.
    text.replace(text.find("{}"), 2, fail_on);
    return text;
}

// f takes two parameters, giving the warning at 1:1, and g is empty, giving the info finding at
// 4:1.
const char* const kLib = "fn f(a: i32, b: i32) -> i32 {\n    a + b\n}\nfn g() {}\n";
const std::string kParameterFinding =
    "src/lib.rs:1:1: warning[maintainability/parameter-count] Function has 2 parameters (max 1).\n";
const std::string kEmptyFinding = "src/lib.rs:4:1: info[maintainability/empty-function] Function has an empty body.\n";

TEST_F(Commands, CheckStatusFollowsTheFailureSeverity) {
    tree.write("src/lib.rs", kLib);
    tree.write("src/only_empty.rs", "fn g() {}\n");
    const std::string empty_only =
        "src/only_empty.rs:1:1: info[maintainability/empty-function] Function has an empty body.\n";
    const struct {
        const char* fail_on;
        std::vector<std::string> paths;
        RunResult expected;
    } cases[] = {
        {"warning", {"src"}, {kParameterFinding + kEmptyFinding + empty_only, "", 1}},
        {"error", {"src"}, {kParameterFinding + kEmptyFinding + empty_only, "", 0}},
        {"info", {"src/only_empty.rs"}, {empty_only, "", 1}},
        {"warning", {"src/only_empty.rs"}, {empty_only, "", 0}},
        {"off", {"src"}, {kParameterFinding + kEmptyFinding + empty_only, "", 0}},
    };
    for (const auto& c : cases) {
        tree.write("trelvane.yaml", rules_config(c.fail_on));
        std::vector<std::string> arguments = c.paths;
        // Paths follow the command, so "check" goes first.
        arguments.insert(arguments.begin(), "check");
        EXPECT_EQ(run(arguments), c.expected) << c.fail_on;
    }
}

TEST_F(Commands, CheckWithFindingsAndIssuesFails) {
    tree.write("trelvane.yaml", rules_config("off"));
    tree.write("src/lib.rs", kLib);
    tree.write("src/bad.rs", kBroken);
    // A file that does not parse raises the status to 2 even with fail-on off, and the findings of
    // the other files are still printed.
    EXPECT_EQ(run({"check"}),
              (RunResult{kParameterFinding + kEmptyFinding, "src/bad.rs: invalid syntax in src/bad.rs\n", 2}));
}

TEST_F(Commands, CheckRunsRecommendedSuite) {
    tree.write("trelvane.yaml", "version: 1\nsuites: [recommended@1]\n");
    tree.write("src/lib.rs", "pub fn add(a: i32, b: i32) -> i32 {\n    a + b\n}\n");
    EXPECT_EQ(run({"check"}, "src"), (RunResult{"No findings.\n", "", 0}));
}

// The listing shows path:line, the directive and its text. A directive without a justification
// shows "(no justification)". bad.rs is left out because it does not parse. The count line says
// "suppressions" even for one.
TEST_F(Commands, SuppressionsListing) {
    tree.write("trelvane.yaml", "version: 1\n");
    tree.write("src/a.rs",
               "// trelvane-ignore-next-line style/no-comments,maintainability/empty-function owner=ann "
               "expires=2099-1-1 -- legacy code\n"
               "fn g() {}\n"
               "fn h() {\n"
               "    // trelvane-ignore-enclosing\n"
               "}\n");
    tree.write("src/b.rs", "// trelvane-ignore-next-line\nfn i() {}\n");
    tree.write("src/bad.rs", "// trelvane-ignore-next-line x -- y\nfn broken( {\n");
    tree.write("src/plain.rs", "fn p() {}\n");
    EXPECT_EQ(run({"suppressions"}),
              (RunResult{"src/a.rs:1 trelvane-ignore-next-line style/no-comments,maintainability/empty-function "
                         "owner=ann expires=2099-1-1 -- legacy code\n"
                         "src/a.rs:4 trelvane-ignore-enclosing  -- (no justification)\n"
                         "src/b.rs:1 trelvane-ignore-next-line  -- (no justification)\n"
                         "\n3 suppressions.\n",
                         "", 0}));
    EXPECT_EQ(run({"suppressions", "src/b.rs"}),
              (RunResult{"src/b.rs:1 trelvane-ignore-next-line  -- (no justification)\n\n1 suppressions.\n", "", 0}));
    // Files with no directive, or ones that fail to parse, give "No suppressions." and status 0.
    EXPECT_EQ(run({"suppressions", "src/plain.rs", "src/bad.rs"}), (RunResult{"No suppressions.\n", "", 0}));
    // A missing scan path fails discovery with status 2, and the message holds the absolute path.
    EXPECT_EQ(run({"suppressions", "missing"}),
              (RunResult{"",
                         "Unable to scan source files: unable to discover files: " + tree.path("missing").string() +
                             ": No such file or directory\n",
                         2}));
}

TEST_F(Commands, ConfigValidate) {
    tree.write("trelvane.yaml", "version: 1\n");
    tree.write("conf/other.yaml", "version: 3\n");
    tree.write("conf/good.yaml", "version: 1\nsuites: [recommended@1]\n");
    tree.write("sub/.keep");
    EXPECT_EQ(run({"config", "validate"}), (RunResult{"Configuration is valid: trelvane.yaml\n", "", 0}));
    // The path is echoed exactly as given, "./" included.
    EXPECT_EQ(run({"config", "validate", "--config", "conf/./good.yaml"}),
              (RunResult{"Configuration is valid: conf/./good.yaml\n", "", 0}));
    // --config is resolved from the working directory, and version 3 is rejected.
    EXPECT_EQ(run({"config", "validate", "--config", "../conf/other.yaml"}, "sub"),
              (RunResult{"", "Configuration is invalid: unsupported configuration version: 3\n", 2}));
    // No upward search: the file is looked for in the current directory only.
    EXPECT_EQ(run({"config", "validate"}, "sub"),
              (RunResult{"", "Configuration is invalid: trelvane.yaml: No such file or directory\n", 2}));
    // The current directory's own file is read as a repository's is: a link out of the directory is
    // refused unread, one inside it is followed. Named with --config, the file is the user's choice.
    tree.link("../conf/other.yaml", "sub/trelvane.yaml");
    // The implicit file in sub links out to conf, so it is refused without being read.
    EXPECT_EQ(
        run({"config", "validate"}, "sub"),
        (RunResult{"", "Configuration is invalid: trelvane.yaml: symbolic link leads outside the repository\n", 2}));
    // Named with --config, the same link is followed, and the target's version 3 is what gets
    // reported.
    EXPECT_EQ(run({"config", "validate", "--config", "trelvane.yaml"}, "sub"),
              (RunResult{"", "Configuration is invalid: unsupported configuration version: 3\n", 2}));
    // A link that stays inside the directory is followed when the file is looked up implicitly.
    tree.link("good.yaml", "conf/trelvane.yaml");
    EXPECT_EQ(run({"config", "validate"}, "conf"), (RunResult{"Configuration is valid: trelvane.yaml\n", "", 0}));
}

TEST_F(Commands, ConfigValidateReadsStreamsWithABound) {
    const auto through_stdin = [&](const std::string& text) {
        // RLIM_INFINITY leaves the address space uncapped; the given text is fed to the child's
        // stdin.
        return run_trelvane(tree.root(), {"config", "validate", "--config", "/dev/stdin"}, scratch.root(),
                            testing::Stdout::File, {.input = text, .address_space = RLIM_INFINITY});
    };
    EXPECT_EQ(through_stdin("version: 1\nsuites: [recommended@1]\n"),
              (RunResult{"Configuration is valid: /dev/stdin\n", "", 0}));
    EXPECT_EQ(through_stdin("version: 3\n"),
              (RunResult{"", "Configuration is invalid: unsupported configuration version: 3\n", 2}));

    // A named pipe is read like a file, its writer running alongside.
    const fs::path fifo = tree.path("pipe.yaml");
    // Opening a FIFO for writing blocks until a reader opens it, so the forked writer waits for
    // trelvane to open the pipe. Its exit code tells whether the whole text was written.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        const char text[] = "version: 1\n";
        const bool written = fd >= 0 && ::write(fd, text, sizeof text - 1) == sizeof text - 1;
        ::_exit(written ? 0 : 1);
    }
    // The read ends at end of file, which comes when the writer exits and closes its end.
    EXPECT_EQ(run({"config", "validate", "--config", "pipe.yaml"}),
              (RunResult{"Configuration is valid: pipe.yaml\n", "", 0}));
    // Releases the writer should the pipe not have been opened.
    ::close(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
    ::waitpid(writer, nullptr, 0);

    // An endless input ends at the bound with one line.
    EXPECT_EQ(
        run({"config", "validate", "--config", "/dev/zero"}),
        (RunResult{"", "Configuration is invalid: /dev/zero: file size exceeds the limit of 4194304 bytes\n", 2}));
}

// Paths, directive texts and arguments holding control characters are printed escaped, each line
// staying one line; texts without them print as they are, undecodable bytes of a name as U+FFFD.
TEST_F(Commands, TextsWithControlCharactersStayOnOneLine) {
    // empty-function gives info findings, and accountable-suppression turns a directive naming an
    // unknown rule into an error.
    tree.write("trelvane.yaml",
               "version: 1\n"
               "rules:\n"
               "  maintainability/empty-function:\n"
               "    severity: info\n"
               "  policy/accountable-suppression:\n"
               "    severity: error\n");
    // File names holding a line feed and a terminal escape sequence.
    tree.write("a\n\x1b[2Jb.rs", "fn g() {}\n");
    tree.write("back\\slash.rs", "fn g() {}\n");
    tree.write("bad\xff.rs", "fn g() {}\n");
    // A line feed in the name plus invalid UTF-8 content, which is reported as a read issue.
    tree.write("c\nd.rs", "\xff");
    tree.write("t\ty.rs", kBroken);
    // The directive's rule "x" is unknown, so the empty function k below it stays reported at 2:1.
    tree.write("dir.rs", "// trelvane-ignore-next-line \x1b[31mx owner=\x1b]0;t\x07 -- why \x1b[0m\nfn k() {}\n");
    // Each of the three files with escaped or odd names shows this finding after its printed path.
    const std::string empty = ":1:1: info[maintainability/empty-function] Function has an empty body.\n";
    EXPECT_EQ(run({"check"}),
              (RunResult{"a\\n\\u{1b}[2Jb.rs" + empty + "back\\slash.rs" + empty + "bad\uFFFD.rs" + empty +
                             "dir.rs:1:4: error[policy/accountable-suppression] Suppression names unknown rule "
                             "\\u{1b}[31mx.\n"
                             "dir.rs:2:1: info[maintainability/empty-function] Function has an empty body.\n",
                         "c\\nd.rs: unable to read: stream did not contain valid UTF-8\n"
                         "t\\ty.rs: invalid syntax in t\\ty.rs\n",
                         2}));
    EXPECT_EQ(run({"suppressions"}),
              (RunResult{"dir.rs:1 trelvane-ignore-next-line \\u{1b}[31mx owner=\\u{1b}]0;t\\u{7} -- why "
                         "\\u{1b}[0m\n\n1 suppressions.\n",
                         "", 0}));

    tree.write("c\tfg.yaml", "version: 1\n");
    const struct {
        std::vector<std::string> arguments;
        RunResult expected;
    } failures[] = {
        {{"check", "gone\nfile.rs"},
         {"",
          "Unable to scan source files: unable to discover files: " + tree.root().string() +
              "/gone\\nfile.rs: No such file or directory\n",
          2}},
        {{"suppressions", "/../\x01"}, {"", "Invalid scan path: /../\\u{1} escapes the filesystem root\n", 2}},
        {{"config", "validate", "--config", "a\nb"},
         {"", "Configuration is invalid: a\\nb: No such file or directory\n", 2}},
        {{"config", "validate", "--config", "c\tfg.yaml"}, {"Configuration is valid: c\\tfg.yaml\n", "", 0}},
        {{"\x1b[2J", "a\\b", "\u0085"},
         {"",
          "Unknown command or arguments: \\u{1b}[2J a\\b \\u{85}\n\nUsage:\n"
          "  trelvane check [paths...]\n"
          "  trelvane config validate [--config <path>]\n"
          "  trelvane suppressions [paths...]\n"
          "  trelvane [--help] [--version]\n\n"
          "Trelvane is a deterministic code-policy engine for polyglot repositories.\n",
          2}},
    };
    // Each failure is printed with escaped text. An unknown command also prints the usage and
    // gives status 2.
    for (const auto& c : failures) {
        EXPECT_EQ(run(c.arguments), c.expected) << ::testing::PrintToString(c.arguments);
    }
}

// Characters that reorder a line or break it (bidirectional formatting characters, line and
// paragraph separators) are printed escaped, in paths, directive texts, arguments and configuration
// texts alike.
TEST_F(Commands, TextsThatReorderOrBreakALineAreEscaped) {
    // With info severity, the findings below do not fail the run, so check ends with status 0.
    tree.write("trelvane.yaml",
               "version: 1\n"
               "rules:\n"
               "  maintainability/empty-function:\n"
               "    severity: info\n");
    // U+202E, a right-to-left override, in a file name prints escaped, so the displayed name
    // cannot appear reordered.
    tree.write("evil\u202e.sj.rs", "fn g() {}\n");
    tree.write("d.rs", "// trelvane-ignore-next-line maintainability/empty-function -- one\u2028two\nfn k() {}\n");
    EXPECT_EQ(run({"check"}),
              (RunResult{"evil\\u{202e}.sj.rs:1:1: info[maintainability/empty-function] Function has an empty body.\n",
                         "", 0}));
    EXPECT_EQ(run({"suppressions"}),
              (RunResult{"d.rs:1 trelvane-ignore-next-line maintainability/empty-function -- one\\u{2028}two\n\n"
                         "1 suppressions.\n",
                         "", 0}));
    // An isolate character in a missing scan path is escaped in the discovery error.
    EXPECT_EQ(run({"check", "x\u2066.rs"}),
              (RunResult{"",
                         "Unable to scan source files: unable to discover files: " + tree.root().string() +
                             "/x\\u{2066}.rs: No such file or directory\n",
                         2}));
    // Configuration text, here a suite name, is escaped when it is quoted back in an error.
    tree.write("c.yaml", "version: 1\nsuites: [\"a\u2067b\"]\n");
    EXPECT_EQ(run({"config", "validate", "--config", "c.yaml"}),
              (RunResult{
                  "", "Configuration is invalid: unknown suite a\\u{2067}b; available suites are recommended@1\n", 2}));
    const RunResult unknown = run({"\u2066x"});
    // Only the first line is compared, since the usage text follows it.
    EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')), "Unknown command or arguments: \\u{2066}x");
}

TEST_F(Commands, MemoryExhaustionIsOneLine) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The test skips itself under these sanitizers rather than run with a capped address space.
    GTEST_SKIP() << "the sanitizer runtime needs an unlimited address space";
#endif
    // The cap is given in MiB and shifted by 20 to bytes; for example, 16 becomes 16777216.
    const auto capped = [&](rlim_t mib) {
        return run_trelvane(tree.root(), {"check"}, scratch.root(), testing::Stdout::File,
                            {.input = std::nullopt, .address_space = mib << 20});
    };
    const RunResult out_of_memory{"", "Out of memory.\n", 2};
    tree.write("trelvane.yaml", "version: 1\n");
    // The least cap, in steps of 4 MiB, in which the program starts and checks an empty repository.
    rlim_t start = 16;
    // Probes 16, 20, 24 and so on until an empty repository checks cleanly. The assert stops the
    // test if no cap below 256 MiB is enough.
    while (start < 256 && capped(start) != RunResult{"No findings.\n", "", 0}) {
        start += 4;
    }
    ASSERT_LT(start, 256U);

    // Discovery holds the names of a large directory: runs that exhaust memory while walking it end
    // in the one line, the others find nothing to scan.
    for (int i = 0; i < 20'000; ++i) {
        // Each name is 6 digits, 240 letters and ".txt", 250 bytes in all, about 5 MB for 20000
        // names. As .txt files they are walked but never scanned.
        tree.write("names/" + std::to_string(100'000 + i) + std::string(240, 'n') + ".txt");
    }
    std::vector<RunResult> walks;
    // Eleven caps from start to start + 40. The smallest must run out while walking, and the
    // largest must finish with nothing to scan.
    for (rlim_t mib = start; mib <= start + 40; mib += 4) {
        walks.push_back(capped(mib));
        EXPECT_TRUE(walks.back() == out_of_memory || walks.back() == (RunResult{"No findings.\n", "", 0}))
            << mib << " MiB: " << walks.back();
    }
    EXPECT_EQ(walks.front(), out_of_memory);
    EXPECT_EQ(walks.back(), (RunResult{"No findings.\n", "", 0}));
    fs::remove_all(tree.path("names"));

    // The parser needs about a hundred bytes per byte of source: a file of 3 MB exhausts 256 MiB there.
    std::string statements;
    // 1000000 statements of 3 bytes make a 3000000-byte file. At about a hundred bytes per byte
    // that is near 300 MB, over the 256 MiB cap.
    for (int i = 0; i < 1'000'000; ++i) {
        statements += "1;\n";
    }
    tree.write("statements.js", statements);
    EXPECT_EQ(capped(256), out_of_memory);
    fs::remove(tree.path("statements.js"));

    // A file of 3 GiB, sparse, which the scan cannot hold within 512 MiB.
    fs::resize_file(tree.write("big.js"), std::uintmax_t{3} << 30);
    EXPECT_EQ(capped(512), out_of_memory);
}

}  // namespace
}  // namespace trelvane
