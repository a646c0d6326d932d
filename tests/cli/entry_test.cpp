/*
 * Drives the built binary through run_trelvane and compares its whole stdout, stderr and exit
 * status. One table covers help, version and rejected argument shapes. Two more tests check output
 * that cannot be written: a closed stdout, a broken pipe, or a file-size cap. Each of these must
 * end the run with status 2 and nothing on stderr.
 */
#include <gtest/gtest.h>

#include "cli/run_trelvane.hpp"
#include "common/fixture_tree.hpp"

namespace trelvane {
namespace {

using testing::FixtureTree;
using testing::run_trelvane;
using testing::RunResult;
using testing::Stdout;

// The exact help text. It is the success output of help requests and also the tail of every
// unknown-command error, so it has to match the binary byte for byte.
const std::string kUsage =
    "Usage:\n"
    "  trelvane check [paths...]\n"
    "  trelvane config validate [--config <path>]\n"
    "  trelvane suppressions [paths...]\n"
    "  trelvane [--help] [--version]\n"
    "\n"
    "Trelvane is a deterministic code-policy engine for polyglot repositories.\n";

// Expected result for rejected arguments: empty stdout, then on stderr the arguments joined by
// single spaces, a blank line and the usage, and status 2. An empty argument joins as an empty
// word, so {"", "x"} gives " x".
RunResult unknown(const std::string& joined) {
    return {"", "Unknown command or arguments: " + joined + "\n\n" + kUsage, 2};
}

TEST(Entry, UsageVersionAndUnknownCommands) {
    FixtureTree scratch;
    // Help and version are accepted only as the sole argument, and command words are
    // case-sensitive. config validate takes --config only as a separate word followed by exactly
    // one path.
    const struct {
        std::vector<std::string> arguments;
        RunResult expected;
    } cases[] = {
        {{}, {kUsage, "", 0}},
        {{"-h"}, {kUsage, "", 0}},
        {{"--help"}, {kUsage, "", 0}},
        {{"-V"}, {"trelvane 0.1.6\n", "", 0}},
        {{"--version"}, {"trelvane 0.1.6\n", "", 0}},
        {{"--help", "check"}, unknown("--help check")},
        {{"-V", "-V"}, unknown("-V -V")},
        {{"CHECK"}, unknown("CHECK")},
        {{"config"}, unknown("config")},
        {{"config", "validate", "extra"}, unknown("config validate extra")},
        {{"config", "validate", "--config"}, unknown("config validate --config")},
        {{"config", "validate", "--config=x.yaml"}, unknown("config validate --config=x.yaml")},
        {{"config", "validate", "--config", "a", "b"}, unknown("config validate --config a b")},
        {{"", "x"}, unknown(" x")},
        {{"check", "\xff"}, {"", "Argument 2 is not valid UTF-8.\n", 2}},
    };
    // The printed argument vector names the failing row, since all rows share one test.
    for (const auto& c : cases) {
        EXPECT_EQ(run_trelvane(scratch.root(), c.arguments, scratch.root()), c.expected)
            << ::testing::PrintToString(c.arguments);
    }
}

// With stdout closed, or its pipe's read end gone, the version write fails, and the run must not
// report that on stderr.
TEST(Entry, ClosedOutputEndsQuietlyWithFailure) {
    FixtureTree scratch;
    for (const Stdout mode : {Stdout::Closed, Stdout::BrokenPipe}) {
        const RunResult result = run_trelvane(scratch.root(), {"--version"}, scratch.root(), mode);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.status, 2);
    }
}

// Output that reaches the file-size limit fails like any write, without a signal ending the run.
TEST(Entry, FileSizeLimitEndsQuietlyWithFailure) {
    FixtureTree scratch;
    // Expected stdout is the first `limit` bytes of the version line: 0 keeps nothing and 9 keeps
    // 9 bytes. Status 2 means a normal exit, since a signal would show as 128 plus its number.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{9}}) {
        const RunResult result = run_trelvane(scratch.root(), {"--version"}, scratch.root(), Stdout::File,
                                              {.input = std::nullopt, .file_size = limit});
        EXPECT_EQ(result, (RunResult{std::string("trelvane 0.1.6\n").substr(0, limit), "", 2})) << limit;
    }
}

}  // namespace
}  // namespace trelvane
