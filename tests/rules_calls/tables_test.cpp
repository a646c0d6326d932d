/*
 * Checks the built-in name tables that the call rules consult, and the two lookup functions for
 * environment reads and timers. Each test asks whether a callee text is listed, optionally for one
 * language. The expectations pin down three things: matching takes the whole text and is
 * case-sensitive; a listed name does not match a prefix or suffix of itself; and a language
 * argument restricts a name to the languages its row names.
 */
#include <gtest/gtest.h>

#include "rules/direct_environment_read.hpp"
#include "rules/explicit_timer_delay.hpp"
#include "rules/no_dynamic_execution.hpp"
#include "rules/no_production_log.hpp"
#include "rules/restricted_call.hpp"

namespace trelvane::rules {
namespace {

using source::Language;

TEST(BuiltinNames, RestrictedCallsByLanguage) {
    const auto& table = restricted_call::BUILTIN_RESTRICTED_CALLS;
    EXPECT_TRUE(lists(table, "sys.exit", Language::Python));
    EXPECT_TRUE(lists(table, "os._exit", Language::Python));
    EXPECT_FALSE(lists(table, "sys.exit", Language::JavaScript));
    // With no language argument, lists asks whether any row holds the name, so sys.exit, listed
    // only for Python above, is still found here.
    EXPECT_TRUE(lists(table, "sys.exit"));
    EXPECT_TRUE(lists(table, "process.exit", Language::TypeScript));
    EXPECT_TRUE(lists(table, "process.exit", Language::JavaScript));
    EXPECT_FALSE(lists(table, "process.exit", Language::Python));
    EXPECT_TRUE(lists(table, "std::process::exit", Language::Rust));
    // Matching takes the whole text: process::exit is a suffix of the listed std::process::exit
    // but does not match, and Sys.exit shows that case matters.
    EXPECT_FALSE(lists(table, "process::exit"));
    EXPECT_FALSE(lists(table, "Sys.exit"));
}

TEST(BuiltinNames, DynamicExecutionAndLogging) {
    EXPECT_TRUE(lists(no_dynamic_execution::DYNAMIC_EXECUTION_CALLS, "Function", Language::TypeScript));
    EXPECT_TRUE(lists(no_dynamic_execution::DYNAMIC_EXECUTION_CALLS, "exec", Language::Python));
    EXPECT_FALSE(lists(no_dynamic_execution::DYNAMIC_EXECUTION_CALLS, "exec", Language::JavaScript));
    EXPECT_FALSE(lists(no_dynamic_execution::DYNAMIC_EXECUTION_CALLS, "eval", Language::Rust));
    const auto& logs = no_production_log::PRODUCTION_LOG_CALLS;
    for (const char* name : {"console.log", "console.info", "console.debug", "console.trace"}) {
        EXPECT_TRUE(lists(logs, name, Language::JavaScript)) << name;
        EXPECT_TRUE(lists(logs, name, Language::TypeScript)) << name;
    }
    // Only the debug-style console methods are listed; warn and error are not listed for either
    // language.
    EXPECT_FALSE(lists(logs, "console.warn", Language::JavaScript));
    EXPECT_FALSE(lists(logs, "console.error", Language::TypeScript));
    EXPECT_TRUE(lists(logs, "pprint.pprint", Language::Python));
    EXPECT_TRUE(lists(logs, "dbg!", Language::Rust));
    // The Rust macro is listed with its exclamation mark, so dbg without it does not match, and
    // neither does a plain print name.
    EXPECT_FALSE(lists(logs, "dbg", Language::Rust));
    EXPECT_FALSE(lists(logs, "print", Language::Rust));
}

TEST(BuiltinNames, EnvironmentReads) {
    using direct_environment_read::ReadKind;
    using direct_environment_read::reads_environment;
    // The read kind separates a property access from a call: process.env is listed only as an
    // access, and os.getenv only as a call.
    EXPECT_TRUE(reads_environment("process.env", Language::TypeScript, ReadKind::Access));
    EXPECT_FALSE(reads_environment("process.env", Language::TypeScript, ReadKind::Call));
    // A deeper access such as process.env.HOME is not itself listed; only the bare object is.
    EXPECT_FALSE(reads_environment("process.env.HOME", Language::JavaScript, ReadKind::Access));
    EXPECT_TRUE(reads_environment("os.environ", Language::Python, ReadKind::Access));
    EXPECT_TRUE(reads_environment("os.getenv", Language::Python, ReadKind::Call));
    EXPECT_FALSE(reads_environment("os.getenv", Language::Python, ReadKind::Access));
    // Unqualified getenv and the shorter env::var do not match, so only the fully qualified forms
    // count; std::env::vars differs from var by one letter and is not listed.
    EXPECT_FALSE(reads_environment("getenv", Language::Python, ReadKind::Call));
    EXPECT_TRUE(reads_environment("std::env::var", Language::Rust, ReadKind::Call));
    EXPECT_FALSE(reads_environment("env::var", Language::Rust, ReadKind::Call));
    EXPECT_FALSE(reads_environment("std::env::vars", Language::Rust, ReadKind::Call));
}

TEST(BuiltinNames, TimerCalls) {
    using explicit_timer_delay::is_timer_call;
    // A timer name counts either bare or behind exactly one of the receivers window, self or
    // globalThis, in both JavaScript and TypeScript.
    for (const char* callee : {"setTimeout", "setInterval", "window.setTimeout", "self.setInterval",
                               "globalThis.setTimeout"}) {
        EXPECT_TRUE(is_timer_call(callee, Language::TypeScript)) << callee;
        EXPECT_TRUE(is_timer_call(callee, Language::JavaScript)) << callee;
    }
    // None of these match: two receivers, another module, a different timer, a bare receiver, a
    // trailing dot, an extra suffix or a capital letter.
    for (const char* callee : {"window.window.setTimeout", "timers.setTimeout", "setImmediate", "window",
                               "window.", "window.setTimeoutX", "SetTimeout"}) {
        EXPECT_FALSE(is_timer_call(callee, Language::TypeScript)) << callee;
    }
    // Timer calls are recognised only for the two ECMAScript languages.
    EXPECT_FALSE(is_timer_call("setTimeout", Language::Python));
    EXPECT_FALSE(is_timer_call("setTimeout", Language::Rust));
}

}  // namespace
}  // namespace trelvane::rules
