/*
 * Tests the rules that judge call, macro and member-access facts: restricted_call,
 * no_dynamic_execution, explicit_timer_delay, no_production_log and direct_environment_read. Each
 * test declares facts with FactsBuilder, giving the callee text and sometimes the argument count,
 * runs one rule's evaluate directly and compares formatted lines. Which names count depends on
 * each file's language, as its extension shows. Allow lists of glob patterns exempt whole files by
 * path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/facts_builder.hpp"
#include "rules/direct_environment_read.hpp"
#include "rules/explicit_timer_delay.hpp"
#include "rules/fixture.hpp"
#include "rules/no_dynamic_execution.hpp"
#include "rules/no_production_log.hpp"
#include "rules/restricted_call.hpp"

namespace trelvane::rules {
namespace {

using config::Severity;
using testing::FactsBuilder;
using Lines = std::vector<std::string>;

// Enables restricted_call alone through testing::with, with the given entries, at Error unless
// told otherwise.
config::Config with_restricted_calls(std::vector<config::RestrictedCall> calls, Severity severity = Severity::Error) {
    return testing::with<&config::Rules::restricted_call>(config::RestrictedCallRule{severity, std::move(calls)});
}

// With no entries, Python's built-in sys.exit is restricted as soon as the section exists and is
// not Off. The default configuration has no section.
TEST(RestrictedCall, BuiltinNamesNeedOnlyAnEnabledSection) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("app/main.py", "import sys\nif failed:\n    sys.exit(1)\n").call("sys.exit")};
    EXPECT_EQ(testing::lines(restricted_call::evaluate(files, config::Config{})), Lines{});
    // Severity Off gives the same empty result as a missing section.
    EXPECT_EQ(testing::lines(restricted_call::evaluate(files, with_restricted_calls({}, Severity::Off))), Lines{});
    EXPECT_EQ(
        testing::lines(restricted_call::evaluate(files, with_restricted_calls({}, Severity::Warning))),
        Lines{"app/main.py:3:5: warning[architecture/restricted-call] sys.exit is restricted by project policy."});
}

// Built-in names count only in their own language and only as whole, case-exact callee texts.
// process.exit in Python, Sys.exit and Rust's bare process::exit all pass, and the sys.exit entry
// does not make a.js's sys.exit count. Column 13 in c.rs is just past "fn main() { ".
TEST(RestrictedCall, BuiltinNamesCountOnlyInTheirOwnLanguage) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("a.js", "sys.exit(1);\nprocess.exit(1);\n").call("sys.exit").call("process.exit"),
        FactsBuilder("b.py", "process.exit(1)\nos._exit(0)\nSys.exit(1)\n")
            .call("process.exit")
            .call("os._exit")
            .call("Sys.exit"),
        FactsBuilder("c.rs", "fn main() { std::process::exit(1); process::exit(2); }\n")
            .call("std::process::exit")
            .call("process::exit"),
        FactsBuilder("d.tsx", "const A = () => { process.exit(2); return <div/>; };\n").call("process.exit"),
    };
    // d.tsx is checked like TypeScript, so process.exit inside the JSX component is reported at
    // 1:19, just past "const A = () => { ".
    EXPECT_EQ(testing::lines(restricted_call::evaluate(files, with_restricted_calls({{"sys.exit", {}}}))),
              (Lines{
                  "a.js:2:1: error[architecture/restricted-call] process.exit is restricted by project policy.",
                  "b.py:2:1: error[architecture/restricted-call] os._exit is restricted by project policy.",
                  "c.rs:1:13: error[architecture/restricted-call] std::process::exit is restricted by project policy.",
                  "d.tsx:1:19: error[architecture/restricted-call] process.exit is restricted by project policy.",
              }));
}

// Entries add restricted names with globs where each is allowed: sys.exit passes under tools/ and
// fetch only in .rs files. Every other fetch is reported, in file order.
TEST(RestrictedCall, EntriesAddNamesAndAllowances) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("tools/run.py", "sys.exit(0)\nfetch(url)\n").call("sys.exit").call("fetch"),
        FactsBuilder("app/run.py", "sys.exit(0)\nfetch(url)\n").call("sys.exit").call("fetch"),
        FactsBuilder("app/net.ts", "await fetch(url);\n").call("fetch"),
        FactsBuilder("src/lib.rs", "fetch(url);\n").call("fetch"),
    };
    const auto config = with_restricted_calls({{"sys.exit", {"tools/**"}}, {"fetch", {"*.rs"}}});
    // app/net.ts reports fetch at 1:7, past "await ", so the position is the callee's, not the
    // statement's.
    EXPECT_EQ(testing::lines(restricted_call::evaluate(files, config)),
              (Lines{
                  "tools/run.py:2:1: error[architecture/restricted-call] fetch is restricted by project policy.",
                  "app/run.py:1:1: error[architecture/restricted-call] sys.exit is restricted by project policy.",
                  "app/run.py:2:1: error[architecture/restricted-call] fetch is restricted by project policy.",
                  "app/net.ts:1:7: error[architecture/restricted-call] fetch is restricted by project policy.",
              }));
}

// A macro fact matches only an entry ending in "!", and a plain call matches only an entry without
// it, so println! and println are told apart.
TEST(RestrictedCall, MacroEntriesNeedTheBang) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("src/main.rs", "fn main() {\n    println!(\"a\");\n    println(1);\n    log::trace!(\"b\");\n}\n")
            .macro("println")
            .call("println")
            .macro("log::trace"),
    };
    // Both reports sit at column 5, after the four-space indent, and log::trace! matches with its
    // path included.
    EXPECT_EQ(testing::lines(
                  restricted_call::evaluate(files, with_restricted_calls({{"println!", {}}, {"log::trace!", {}}}))),
              (Lines{
                  "src/main.rs:2:5: error[architecture/restricted-call] println! is restricted by project policy.",
                  "src/main.rs:4:5: error[architecture/restricted-call] log::trace! is restricted by project policy.",
              }));
    EXPECT_EQ(testing::lines(restricted_call::evaluate(files, with_restricted_calls({{"println", {}}}))),
              Lines{"src/main.rs:3:5: error[architecture/restricted-call] println is restricted by project policy."});
}

TEST(RestrictedCall, TheFirstEntryOfANameDecides) {
    const std::vector<analyzers::SourceFacts> files{FactsBuilder("app/a.js", "spawn(x);\n").call("spawn")};
    // Only whether the call is reported matters here, so the count is enough.
    EXPECT_EQ(
        testing::lines(restricted_call::evaluate(files, with_restricted_calls({{"spawn", {}}, {"spawn", {"app/**"}}})))
            .size(),
        1U);
    EXPECT_EQ(
        testing::lines(restricted_call::evaluate(files, with_restricted_calls({{"spawn", {"app/**"}}, {"spawn", {}}}))),
        Lines{});
}

// Three rules at three severities, so each expected line shows which rule produced it.
// no_production_log starts with no allowed paths.
config::Config enabled_calls() {
    config::Config config;
    config.rules.no_dynamic_execution = config::NoDynamicExecutionRule{Severity::Error};
    config.rules.explicit_timer_delay = config::ExplicitTimerDelayRule{Severity::Warning};
    config.rules.no_production_log = config::NoProductionLogRule{Severity::Info, {}};
    return config;
}

// Only whole callee texts listed for the file's language count, so window.eval, obj.eval and
// builtins.exec pass. eval counts in JavaScript and Python but not Rust, exec only in Python, and
// Function in JavaScript and TypeScript but not Python. The new Function call is placed at 2:15,
// on Function rather than on new.
TEST(NoDynamicExecution, WholeCalleeTextsOfTheFileLanguage) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("a.js", "eval(code);\nconst f = new Function('a', body);\nwindow.eval(code);\nobj.eval(x);\n")
            .call("eval")
            .call("Function", 2)
            .call("window.eval")
            .call("obj.eval"),
        FactsBuilder("b.py", "exec(src)\neval(src)\nFunction(x)\nbuiltins.exec(src)\n")
            .call("exec")
            .call("eval")
            .call("Function")
            .call("builtins.exec"),
        FactsBuilder("c.rs", "fn main() { eval(x); }\n").call("eval"),
        FactsBuilder("d.ts", "exec(cmd);\nFunction(body);\n").call("exec").call("Function"),
    };
    EXPECT_EQ(testing::lines(no_dynamic_execution::evaluate(files, enabled_calls())),
              (Lines{
                  "a.js:1:1: error[security/no-dynamic-execution] eval executes dynamically generated code; use an "
                  "explicit, reviewed boundary instead.",
                  "a.js:2:15: error[security/no-dynamic-execution] Function executes dynamically generated code; use "
                  "an explicit, reviewed boundary instead.",
                  "b.py:1:1: error[security/no-dynamic-execution] exec executes dynamically generated code; use an "
                  "explicit, reviewed boundary instead.",
                  "b.py:2:1: error[security/no-dynamic-execution] eval executes dynamically generated code; use an "
                  "explicit, reviewed boundary instead.",
                  "d.ts:2:1: error[security/no-dynamic-execution] Function executes dynamically generated code; use "
                  "an explicit, reviewed boundary instead.",
              }));
    // With the rule absent from the default configuration, nothing is reported.
    EXPECT_EQ(testing::lines(no_dynamic_execution::evaluate(files, config::Config{})), Lines{});
}

// setTimeout and setInterval are reported with fewer than two arguments, whether bare or behind
// exactly one of window, globalThis or self. A second argument, other or doubled receivers, other
// names and another case all pass, and job.py and job.rs give nothing.
TEST(ExplicitTimerDelay, ReceiversAndArgumentCounts) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("ui/poll.ts",
                     "setTimeout(tick);\n"
                     "setInterval();\n"
                     "window.setTimeout(tick);\n"
                     "globalThis.setInterval(tick);\n"
                     "self.setTimeout(tick, 10);\n"
                     "setTimeout(tick, 0);\n"
                     "window.window.setTimeout(tick);\n"
                     "timers.setTimeout(tick);\n"
                     "self.setInterval(tick);\n"
                     "setImmediate(tick);\n"
                     "window(tick);\n"
                     "window.(tick);\n"
                     "window.setTimeoutX(tick);\n"
                     "SetTimeout(tick);\n")
            .call("setTimeout", 1)
            .call("setInterval", 0)
            .call("window.setTimeout", 1)
            .call("globalThis.setInterval", 1)
            .call("self.setTimeout", 2)
            .call("setTimeout", 2)
            .call("window.window.setTimeout", 1)
            .call("timers.setTimeout", 1)
            .call("self.setInterval", 1)
            .call("setImmediate", 1)
            .call("window", 1)
            .call("window.", 1)
            .call("window.setTimeoutX", 1)
            .call("SetTimeout", 1),
        FactsBuilder("ui/App.jsx", "setTimeout(go);\n").call("setTimeout", 1),
        FactsBuilder("job.py", "setTimeout(go)\n").call("setTimeout", 1),
        FactsBuilder("job.rs", "fn f() { setTimeout(go); }\n").call("setTimeout", 1),
    };
    // Messages name the callee as written, receiver included.
    const std::string message = " needs an explicit delay; pass the intended delay in milliseconds.";
    EXPECT_EQ(testing::lines(explicit_timer_delay::evaluate(files, enabled_calls())),
              (Lines{
                  "ui/poll.ts:1:1: warning[reliability/explicit-timer-delay] setTimeout" + message,
                  "ui/poll.ts:2:1: warning[reliability/explicit-timer-delay] setInterval" + message,
                  "ui/poll.ts:3:1: warning[reliability/explicit-timer-delay] window.setTimeout" + message,
                  "ui/poll.ts:4:1: warning[reliability/explicit-timer-delay] globalThis.setInterval" + message,
                  "ui/poll.ts:9:1: warning[reliability/explicit-timer-delay] self.setInterval" + message,
                  "ui/App.jsx:1:1: warning[reliability/explicit-timer-delay] setTimeout" + message,
              }));
}

TEST(NoProductionLog, LogCallsByLanguage) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("web/a.js",
                     "console.log(a);\nconsole.info(a);\nconsole.debug(a);\nconsole.trace();\nconsole.warn(a);\n"
                     "console.error(a);\nlogger.log(a);\n")
            .call("console.log")
            .call("console.info")
            .call("console.debug")
            .call("console.trace", 0)
            .call("console.warn")
            .call("console.error")
            .call("logger.log"),
        FactsBuilder("web/B.tsx", "console.debug(props);\n").call("console.debug"),
        FactsBuilder("web/c.ts", "console.log(a);\nconsole.info(a);\nconsole.trace();\nconsole.error(a);\n")
            .call("console.log")
            .call("console.info")
            .call("console.trace", 0)
            .call("console.error"),
        FactsBuilder("svc/main.py", "print(x)\npprint.pprint(x)\nlogging.info(x)\nconsole.log(x)\n")
            .call("print")
            .call("pprint.pprint")
            .call("logging.info")
            .call("console.log"),
        FactsBuilder("src/main.rs", "fn main() {\n    dbg!(x);\n    std::dbg!(x);\n    dbg(x);\n    print(x);\n}\n")
            .macro("dbg")
            .macro("std::dbg")
            .call("dbg")
            .call("print"),
    };
    const std::string message =
        " logs from production code; route it through the project's logger or an approved path.";
    EXPECT_EQ(testing::lines(no_production_log::evaluate(files, enabled_calls())),
              (Lines{
                  "web/a.js:1:1: info[logging/no-production-log] console.log" + message,
                  "web/a.js:2:1: info[logging/no-production-log] console.info" + message,
                  "web/a.js:3:1: info[logging/no-production-log] console.debug" + message,
                  "web/a.js:4:1: info[logging/no-production-log] console.trace" + message,
                  "web/B.tsx:1:1: info[logging/no-production-log] console.debug" + message,
                  "web/c.ts:1:1: info[logging/no-production-log] console.log" + message,
                  "web/c.ts:2:1: info[logging/no-production-log] console.info" + message,
                  "web/c.ts:3:1: info[logging/no-production-log] console.trace" + message,
                  "svc/main.py:1:1: info[logging/no-production-log] print" + message,
                  "svc/main.py:2:1: info[logging/no-production-log] pprint.pprint" + message,
                  "src/main.rs:2:5: info[logging/no-production-log] dbg!" + message,
              }));
    auto allowed = enabled_calls();
    allowed.rules.no_production_log->allow_in = {"scripts/**", "svc/*.py"};
    EXPECT_EQ(testing::lines(no_production_log::evaluate(std::span(files).subspan(3, 1), allowed)), Lines{});
}

// Enables direct_environment_read alone at Error, with the given allowed globs.
config::Config environment_reads(std::vector<std::string> allow_in) {
    return testing::with<&config::Rules::direct_environment_read>(
        config::DirectEnvironmentReadRule{Severity::Error, std::move(allow_in)});
}

// Access findings for all files come first, then call findings, each pass in file order. Accesses
// count for os.environ in Python and process.env in TypeScript, reported once in b.ts. Calls count
// for os.getenv in Python and std::env::var in Rust, while bare getenv, env::var, std::env::vars
// and process.env() pass.
TEST(DirectEnvironmentRead, AccessesOfAllFilesThenCalls) {
    const std::vector<analyzers::SourceFacts> files{
        FactsBuilder("app/a.py", "home = os.getenv('HOME')\nuser = os.environ['USER']\ngetenv('X')\n")
            .call("os.getenv")
            .access("os.getenv")
            .access("os.environ"),
        FactsBuilder("app/b.ts", "const port = process.env.PORT;\nprocess.exit(0);\nprocess.env();\n")
            .access("process.env.PORT")
            .access("process.env")
            .access("process.exit")
            .call("process.exit")
            .call("process.env"),
        FactsBuilder("app/c.rs",
                     "fn f() { let a = std::env::var(\"A\"); let b = env::var(\"B\"); std::env::vars(); }\n")
            .call("std::env::var")
            .call("env::var")
            .call("std::env::vars"),
        FactsBuilder("app/d.js", "getenv('A'); os.getenv('B');\n").call("getenv").call("os.getenv"),
        FactsBuilder("app/e.py", "getenv('A')\n").call("getenv"),
    };
    const std::string message = " reads environment directly; read configuration through a config boundary instead.";
    EXPECT_EQ(testing::lines(direct_environment_read::evaluate(files, environment_reads({}))),
              (Lines{
                  "app/a.py:2:8: error[security/direct-environment-read] os.environ" + message,
                  "app/b.ts:1:14: error[security/direct-environment-read] process.env" + message,
                  "app/a.py:1:8: error[security/direct-environment-read] os.getenv" + message,
                  "app/c.rs:1:18: error[security/direct-environment-read] std::env::var" + message,
              }));
}

// Each pass judges the files in turn: an allowed file between two others is allowed in both.
TEST(DirectEnvironmentRead, AllowedFilesInBothPasses) {
    // Every file reads os.environ and calls os.getenv, so each pass has one finding for each file
    // that is not allowed.
    const auto in = [](const char* path) {
        return analyzers::SourceFacts(FactsBuilder(path, "x = os.environ\ny = os.getenv('Y')\n")
                                          .access("os.environ")
                                          .call("os.getenv")
                                          .access("os.getenv"));
    };
    const std::vector<analyzers::SourceFacts> files{in("app/a.py"), in("tools/b.py"), in("tools/sub/c.py"),
                                                    in("app/d.py")};
    const std::string message = " reads environment directly; read configuration through a config boundary instead.";
    EXPECT_EQ(testing::lines(direct_environment_read::evaluate(files, environment_reads({"x", "tools/*.py"}))),
              (Lines{
                  "app/a.py:1:5: error[security/direct-environment-read] os.environ" + message,
                  "tools/sub/c.py:1:5: error[security/direct-environment-read] os.environ" + message,
                  "app/d.py:1:5: error[security/direct-environment-read] os.environ" + message,
                  "app/a.py:2:5: error[security/direct-environment-read] os.getenv" + message,
                  "tools/sub/c.py:2:5: error[security/direct-environment-read] os.getenv" + message,
                  "app/d.py:2:5: error[security/direct-environment-read] os.getenv" + message,
              }));
}

// The default configuration paths allow config.py at any depth and files inside a config
// directory, but not configuration.py or a config.d directory, so names must match whole.
TEST(DirectEnvironmentRead, DefaultConfigurationPathsAreAllowed) {
    const auto in = [](const char* path) {
        return analyzers::SourceFacts(FactsBuilder(path, "x = os.environ\n").access("os.environ"));
    };
    const std::vector<analyzers::SourceFacts> files{in("config.py"), in("app/settings/config.py"),
                                                    in("app/config/env.py"), in("app/configuration.py"),
                                                    in("app/config.d/env.py")};
    EXPECT_EQ(testing::lines(
                  direct_environment_read::evaluate(files, environment_reads(config::default_configuration_paths()))),
              (Lines{
                  "app/configuration.py:1:5: error[security/direct-environment-read] os.environ reads environment "
                  "directly; read configuration through a config boundary instead.",
                  "app/config.d/env.py:1:5: error[security/direct-environment-read] os.environ reads environment "
                  "directly; read configuration through a config boundary instead.",
              }));
}

}  // namespace
}  // namespace trelvane::rules
