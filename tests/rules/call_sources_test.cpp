// The call and access rules over facts that the analyzer gives for real sources, through the whole
// rule pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/facts_builder.hpp"
#include "rules/evaluate.hpp"
#include "rules/fixture.hpp"

namespace trelvane::rules {
namespace {

using config::Severity;
using testing::analyzed;
using Lines = std::vector<std::string>;

config::Config call_rules() {
    config::Config config;
    // Only println! and fetch are listed, each with an empty second member; both are reported
    // below as restricted calls, with println! in Rust and fetch inside TSX.
    config.rules.restricted_call = config::RestrictedCallRule{Severity::Error, {{"println!", {}}, {"fetch", {}}}};
    config.rules.no_dynamic_execution = config::NoDynamicExecutionRule{Severity::Error};
    // With the default configuration paths, web/config/env.ts and app/config.py read the
    // environment without a finding, while web/app.js, web/Panel.tsx and app/configuration.py are
    // reported.
    config.rules.direct_environment_read = config::DirectEnvironmentReadRule{Severity::Warning,
                                                                             config::default_configuration_paths()};
    config.rules.explicit_timer_delay = config::ExplicitTimerDelayRule{Severity::Warning};
    config.rules.no_production_log = config::NoProductionLogRule{Severity::Info, {"scripts/**"}};
    return config;
}

// Runs the whole rule pass with a fixed date, so results do not depend on the current day, and
// renders each finding as "path:line:column: severity[rule] message" for whole-list comparison.
std::vector<std::string> check(const std::vector<analyzers::SourceFacts>& files) {
    return testing::lines(evaluate(files, call_rules(), date::Date{2026, 1, 1}));
}

TEST(CallRulesOnSources, JavaScript) {
    const std::vector<analyzers::SourceFacts> files{analyzed("web/app.js",
                                                             "const home = process.env.HOME;\n"
                                                             "eval(code);\n"
                                                             "const f = new Function('a', body);\n"
                                                             "widget.eval(code);\n"
                                                             "console.log(home);\n"
                                                             "console.warn(home);\n"
                                                             "console.error(home);\n"
                                                             "setTimeout(tick);\n"
                                                             "window.setTimeout(tick, 5);\n"
                                                             "sys.exit(1);\n"
                                                             "process.exit(1);\n")};
    EXPECT_EQ(check(files),
              (Lines{
                  "web/app.js:1:14: warning[security/direct-environment-read] process.env reads environment directly; "
                  "read configuration through a config boundary instead.",
                  "web/app.js:2:1: error[security/no-dynamic-execution] eval executes dynamically generated code; use "
                  "an explicit, reviewed boundary instead.",
                  "web/app.js:3:15: error[security/no-dynamic-execution] Function executes dynamically generated code; "
                  "use an explicit, reviewed boundary instead.",
                  "web/app.js:5:1: info[logging/no-production-log] console.log logs from production code; route it "
                  "through the project's logger or an approved path.",
                  "web/app.js:8:1: warning[reliability/explicit-timer-delay] setTimeout needs an explicit delay; pass "
                  "the intended delay in milliseconds.",
                  "web/app.js:11:1: error[architecture/restricted-call] process.exit is restricted by project policy.",
              }));
}

// Calls nested in JSX are still found: process.exit inside the onClick arrow is at 5:30 and fetch
// inside the braces is at 5:48. globalThis.setInterval passes because it has a delay, and
// process.env inside console.debug gets its own finding at column 17.
TEST(CallRulesOnSources, TypeScriptAndTsx) {
    const std::vector<analyzers::SourceFacts> files{
        analyzed("web/Panel.tsx",
                 "export const Panel = () => {\n"
                 "  window.setTimeout(refresh);\n"
                 "  globalThis.setInterval(poll, 1000);\n"
                 "  console.debug(process.env.API_URL);\n"
                 "  return <div onClick={() => process.exit(0)}>{fetch(url)}</div>;\n"
                 "};\n"),
        analyzed("scripts/build.ts", "console.info('done');\nsetInterval();\n"),
        analyzed("web/config/env.ts", "export const port = process.env.PORT;\n"),
    };
    // The output is ordered by path, then line, then column, not by input order, so
    // scripts/build.ts comes before web/Panel.tsx.
    EXPECT_EQ(
        check(files),
        (Lines{
            "scripts/build.ts:2:1: warning[reliability/explicit-timer-delay] setInterval needs an explicit delay; "
            "pass the intended delay in milliseconds.",
            "web/Panel.tsx:2:3: warning[reliability/explicit-timer-delay] window.setTimeout needs an explicit "
            "delay; pass the intended delay in milliseconds.",
            "web/Panel.tsx:4:3: info[logging/no-production-log] console.debug logs from production code; route "
            "it through the project's logger or an approved path.",
            "web/Panel.tsx:4:17: warning[security/direct-environment-read] process.env reads environment "
            "directly; read configuration through a config boundary instead.",
            "web/Panel.tsx:5:30: error[architecture/restricted-call] process.exit is restricted by project "
            "policy.",
            "web/Panel.tsx:5:48: error[architecture/restricted-call] fetch is restricted by project policy.",
        }));
}

// Both the subscript form os.environ[...] (2:9, after the eight characters of "token = ") and the
// call os.getenv (3:8) count as environment reads. exec is reported but runner.eval is not, and
// setTimeout and process.exit produce nothing in Python.
TEST(CallRulesOnSources, Python) {
    const std::vector<analyzers::SourceFacts> files{
        analyzed("app/configuration.py",
                 "import os, sys\n"
                 "token = os.environ['TOKEN']\n"
                 "home = os.getenv('HOME')\n"
                 "exec(source)\n"
                 "runner.eval(source)\n"
                 "print(token)\n"
                 "pprint.pprint(home)\n"
                 "setTimeout(run)\n"
                 "process.exit(1)\n"
                 "sys.exit(2)\n"),
        analyzed("app/config.py", "home = os.getenv('HOME')\n"),
    };
    EXPECT_EQ(check(files),
              (Lines{
                  "app/configuration.py:2:9: warning[security/direct-environment-read] os.environ reads environment "
                  "directly; read configuration through a config boundary instead.",
                  "app/configuration.py:3:8: warning[security/direct-environment-read] os.getenv reads environment "
                  "directly; read configuration through a config boundary instead.",
                  "app/configuration.py:4:1: error[security/no-dynamic-execution] exec executes dynamically generated "
                  "code; use an explicit, reviewed boundary instead.",
                  "app/configuration.py:6:1: info[logging/no-production-log] print logs from production code; route it "
                  "through the project's logger or an approved path.",
                  "app/configuration.py:7:1: info[logging/no-production-log] pprint.pprint logs from production code; "
                  "route it through the project's logger or an approved path.",
                  "app/configuration.py:10:1: error[architecture/restricted-call] sys.exit is restricted by project "
                  "policy.",
              }));
}

TEST(CallRulesOnSources, Rust) {
    const std::vector<analyzers::SourceFacts> files{analyzed("src/main.rs",
                                                             "fn main() {\n"
                                                             "    let home = std::env::var(\"HOME\");\n"
                                                             "    let user = env::var(\"USER\");\n"
                                                             "    dbg!(&home);\n"
                                                             "    std::dbg!(&user);\n"
                                                             "    println!(\"{:?}\", home);\n"
                                                             "    eval(x);\n"
                                                             "    std::process::exit(1);\n"
                                                             "}\n")};
    EXPECT_EQ(check(files),
              (Lines{
                  "src/main.rs:2:16: warning[security/direct-environment-read] std::env::var reads environment "
                  "directly; read configuration through a config boundary instead.",
                  "src/main.rs:4:5: info[logging/no-production-log] dbg! logs from production code; route it through "
                  "the project's logger or an approved path.",
                  "src/main.rs:6:5: error[architecture/restricted-call] println! is restricted by project policy.",
                  "src/main.rs:8:5: error[architecture/restricted-call] std::process::exit is restricted by project "
                  "policy.",
              }));
}

}  // namespace
}  // namespace trelvane::rules
