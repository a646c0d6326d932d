/*
 * Pins the exact text that each Violation and SuppressionDefect factory produces. Each table pairs
 * a constructed value with its full expected message, one row per metric and per other finding
 * kind shown. Every suppression defect is also checked after wrapping in Violation::suppression,
 * which must give the same text. Further tests check that payloads are inserted verbatim, with
 * braces and quotes left alone. They also check that a payload holding control characters is
 * escaped on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "rules/violation.hpp"

namespace trelvane::rules {
namespace {

using violation::Violation;

TEST(Messages, EveryViolation) {
    const struct {
        Violation violation;
        const char* message;
    } cases[] = {
        {Violation::metric(Metric::FunctionLines, 12, 10), "Function has 12 effective lines (max 10)."},
        {Violation::metric(Metric::FileLines, 501, 500), "File has 501 effective lines (max 500)."},
        {Violation::metric(Metric::Nesting, 5, 4), "Function nests blocks 5 levels deep (max 4)."},
        {Violation::metric(Metric::Parameters, 6, 5), "Function has 6 parameters (max 5)."},
        {Violation::metric(Metric::DecisionComplexity, 2, 1), "Function has decision complexity 2 (max 1)."},
        {Violation::metric(Metric::ReturnPaths, 4294967295U, 0), "Function has 4294967295 return paths (max 0)."},
        {Violation::metric(Metric::Statements, 31, 30), "Function has 31 statements (max 30)."},
        {Violation::empty_function(), "Function has an empty body."},
        {Violation::missing_reference("TODO"), "TODO comment requires an issue reference."},
        {Violation::comment(), "Comment is not permitted; express the intent in the code."},
        {Violation::unused_suppression(),
         "Suppression does not silence an enabled finding; remove it or narrow the rule."},
        {Violation::restricted_call("dbg!"), "dbg! is restricted by project policy."},
        {Violation::dynamic_execution("eval"),
         "eval executes dynamically generated code; use an explicit, reviewed boundary instead."},
        {Violation::environment_read("process.env"),
         "process.env reads environment directly; read configuration through a config boundary instead."},
        {Violation::missing_timer_delay("window.setTimeout"),
         "window.setTimeout needs an explicit delay; pass the intended delay in milliseconds."},
        {Violation::production_log("console.log"),
         "console.log logs from production code; route it through the project's logger or an approved path."},
        {Violation::restricted_import("app/secret/keys"),
         "app/secret/keys is restricted by project policy; import it through an approved boundary."},
        {Violation::dependency_boundary("domain", "ui"),
         "domain must not depend on ui; the dependency runs against the declared layer order."},
        {Violation::forbidden_dependency("@org/toolkit"),
         "@org/toolkit is a forbidden dependency; the policy that names it decides where it may be used."},
        {Violation::filename_case("useThing", "kebab-case"), "useThing is not kebab-case; rename the file to match."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.violation.message(), c.message);
    }
}

TEST(Messages, EverySuppressionDefect) {
    const struct {
        SuppressionDefect defect;
        const char* message;
    } cases[] = {
        {SuppressionDefect::no_rules(), "Suppression names no rule; list the rule IDs it applies to."},
        {SuppressionDefect::unknown_rule("style/No-Comments"), "Suppression names unknown rule style/No-Comments."},
        {SuppressionDefect::not_suppressible("policy/unused-suppression"),
         "policy/unused-suppression cannot be suppressed; it is what holds suppressions to account."},
        {SuppressionDefect::unknown_option("reason"), "Suppression option reason is not recognised."},
        {SuppressionDefect::duplicate_option("owner"),
         "Suppression sets owner more than once; only one value can be accountable."},
        {SuppressionDefect::missing_justification(), "Suppression has no justification; state the reason after `--`."},
        {SuppressionDefect::missing_owner(), "Suppression has no owner; name one with `owner=<name>`."},
        {SuppressionDefect::missing_expiry(), "Suppression has no expiry; set one with `expires=YYYY-MM-DD`."},
        {SuppressionDefect::invalid_expiry("2025/01/01"), "Suppression expiry 2025/01/01 must be written YYYY-MM-DD."},
        {SuppressionDefect::expired("0999-03-04"), "Suppression expired on 0999-03-04."},
        {SuppressionDefect::no_enclosing_declaration(),
         "Suppression has no enclosing declaration; place it inside the declaration it applies to."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.defect.message(), c.message);
        // Wrapping a defect in a Violation must leave its message unchanged.
        EXPECT_EQ(Violation::suppression(c.defect).message(), c.message);
    }
}

TEST(Messages, PayloadsAreInsertedUnchanged) {
    // Braces in a payload stay literal and are not treated as format placeholders.
    EXPECT_EQ(Violation::restricted_call("{}").message(), "{} is restricted by project policy.");
    EXPECT_EQ(Violation::dependency_boundary("{a}", "{}{}").message(),
              "{a} must not depend on {}{}; the dependency runs against the declared layer order.");
    // An empty payload leaves nothing between "is not" and the semicolon.
    EXPECT_EQ(Violation::filename_case("x{}", "").message(), "x{} is not ; rename the file to match.");
    // A double quote is not escaped when nothing else in the payload needs escaping.
    EXPECT_EQ(SuppressionDefect::unknown_rule("a\"b{}").message(), "Suppression names unknown rule a\"b{}.");
}

// Each payload is escaped on its own, and only when it holds a character that needs escaping.
TEST(Messages, PayloadsWithControlCharactersAreEscaped) {
    // The first payload holds a line feed, so it is escaped as a whole and its backslash doubles.
    // The second holds only a backslash, so it stays as given.
    EXPECT_EQ(Violation::dependency_boundary("x\ny\\", "a\\b").message(),
              "x\\ny\\\\ must not depend on a\\b; the dependency runs against the declared layer order.");
    EXPECT_EQ(Violation::missing_reference("TODO\u0085").message(), "TODO\\u{85} comment requires an issue reference.");
    // Only the control byte is rewritten; the printable text after it stays as given.
    EXPECT_EQ(SuppressionDefect::unknown_rule("\x1b[31mx").message(), "Suppression names unknown rule \\u{1b}[31mx.");
    // The same escaping applies through the Violation::suppression wrapper.
    EXPECT_EQ(Violation::suppression(SuppressionDefect::unknown_option("\x1b]0;t\x07")).message(),
              "Suppression option \\u{1b}]0;t\\u{7} is not recognised.");
}

}  // namespace
}  // namespace trelvane::rules
