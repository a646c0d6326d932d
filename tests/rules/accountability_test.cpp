/*
 * Tests suppression directives: accountable_suppression judges each directive's form,
 * unused_suppression reports directives that silence nothing, and suppression::collect, covers and
 * apply decide which findings a directive removes. Each fixture is a FactsBuilder holding source
 * text plus the comments and function spans the rules read. A fixed TODAY keeps expiry checks
 * repeatable. Each configuration enables only the rules a test observes, so unrelated rules add no
 * lines.
 */
#include <gtest/gtest.h>

#include "common/facts_builder.hpp"
#include "config/config.hpp"
#include "date/date.hpp"
#include "rules/accountable_suppression.hpp"
#include "rules/evaluate.hpp"
#include "rules/fixture.hpp"
#include "rules/no_comments.hpp"
#include "rules/unused_suppression.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::rules {
namespace {

using facts::CommentKind;
using testing::FactsBuilder;
using testing::lines;

// Expiry cases are written relative to this fixed day, so results never depend on the clock.
const date::Date TODAY{2025, 6, 15};

// Enables only accountable_suppression, at Error. A missing owner or expiry is a defect only when
// its flag is true.
config::Config accountable(bool require_owner = false, bool require_expiry = false) {
    config::Config config;
    config.rules.accountable_suppression = config::AccountableSuppressionRule{config::Severity::Error, require_owner,
                                                                              require_expiry};
    return config;
}

// The messages of the accountability findings for one line comment "// {directive}" above a
// line of code.
std::vector<std::string> defects(const std::string& directive, const config::Config& config = accountable()) {
    const std::string comment = "// " + directive;
    // The directive line is followed by a line of code, so a next-line directive has something to
    // apply to.
    const analyzers::SourceFacts files[] = {FactsBuilder("a.ts", comment + "\nx();\n").comment(comment)};
    std::vector<std::string> out;
    // Only the collected suppressions are evaluated, with no other rule's findings, so every
    // message comes from the directive's own form.
    for (const auto& finding : accountable_suppression::evaluate(suppression::collect(files), config, TODAY)) {
        out.push_back(finding.message());
    }
    return out;
}

const std::string NO_RULES = "Suppression names no rule; list the rule IDs it applies to.";
const std::string NO_JUSTIFICATION = "Suppression has no justification; state the reason after `--`.";
const std::string NO_OWNER = "Suppression has no owner; name one with `owner=<name>`.";
const std::string NO_EXPIRY = "Suppression has no expiry; set one with `expires=YYYY-MM-DD`.";

// Defects follow a fixed order (rules, justification, owner, expiry), and bad rule names are
// reported in the order they appear.
TEST(AccountableSuppression, ReportsEveryDefectInOrder) {
    EXPECT_EQ(defects("trelvane-ignore-next-line"), (std::vector<std::string>{NO_RULES, NO_JUSTIFICATION}));
    EXPECT_EQ(defects("trelvane-ignore-next-line", accountable(true, true)),
              (std::vector<std::string>{NO_RULES, NO_JUSTIFICATION, NO_OWNER, NO_EXPIRY}));
    // Rule IDs match case-sensitively, so Style/no-comments is unknown. The two rules that judge
    // suppressions cannot be named, while the valid style/no-comments adds nothing.
    EXPECT_EQ(defects("trelvane-ignore-next-line x/y,policy/unused-suppression,style/no-comments,"
                      "policy/accountable-suppression,Style/no-comments -- why"),
              (std::vector<std::string>{
                  "Suppression names unknown rule x/y.",
                  "policy/unused-suppression cannot be suppressed; it is what holds suppressions to account.",
                  "policy/accountable-suppression cannot be suppressed; it is what holds suppressions to account.",
                  "Suppression names unknown rule Style/no-comments."}));
    // An unrecognised option and a repeated owner each add a defect, and the unknown option is
    // reported first although owner comes earlier in the text.
    EXPECT_EQ(defects("trelvane-ignore-next-line style/no-comments owner=a owner=b why=1 -- ok"),
              (std::vector<std::string>{"Suppression option why is not recognised.",
                                        "Suppression sets owner more than once; only one value can be accountable."}));
    // An empty expires= counts as no expiry, not as a malformed date, so only the missing-expiry
    // defect appears.
    EXPECT_EQ(defects("trelvane-ignore-next-line style/no-comments owner=a expires= -- ok", accountable(true, true)),
              std::vector<std::string>{NO_EXPIRY});
    // A rule named twice is no defect, and an expiry on TODAY itself has not yet passed.
    EXPECT_TRUE(
        defects("trelvane-ignore-next-line style/no-comments,style/no-comments owner=a expires=2025-06-15 -- ok",
                accountable(true, true))
            .empty());
}

// Expiry must be a real date written zero-padded: century years keep February 29 only when
// divisible by 400, months run 1 to 12, and days run up to the month's length. A valid date before
// TODAY is expired and TODAY is not. Year 0 parses and is simply expired.
TEST(AccountableSuppression, ReadsExpiryDates) {
    struct Case {
        const char* expires;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"2028-02-29", {}},
        {"2400-02-29", {}},
        {"2100-02-29", {"Suppression expiry 2100-02-29 must be written YYYY-MM-DD."}},
        {"2030-1-01", {"Suppression expiry 2030-1-01 must be written YYYY-MM-DD."}},
        {"2030/01/01", {"Suppression expiry 2030/01/01 must be written YYYY-MM-DD."}},
        {"2030-00-01", {"Suppression expiry 2030-00-01 must be written YYYY-MM-DD."}},
        {"2030-13-01", {"Suppression expiry 2030-13-01 must be written YYYY-MM-DD."}},
        {"2030-01-00", {"Suppression expiry 2030-01-00 must be written YYYY-MM-DD."}},
        {"2030-04-31", {"Suppression expiry 2030-04-31 must be written YYYY-MM-DD."}},
        {"2025-06-15", {}},
        {"2025-06-14", {"Suppression expired on 2025-06-14."}},
        {"0000-01-01", {"Suppression expired on 0000-01-01."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(defects(std::string("trelvane-ignore-next-line style/no-comments expires=") + c.expires + " -- ok"),
                  c.expected)
            << c.expires;
    }
}

// An enclosing directive outside every function draws this one accountability defect, and the
// unused and no-comments rules, though enabled, add no line. Column 4 is just past "// ", where
// the directive starts.
TEST(AccountableSuppression, EnclosingOutsideEveryFunction) {
    const std::string comment = "// trelvane-ignore-enclosing style/no-comments -- ok";
    const analyzers::SourceFacts files[] = {FactsBuilder("src/b.ts", comment + "\n").comment(comment)};
    auto config = accountable();
    config.rules.unused_suppression = config::UnusedSuppressionRule{config::Severity::Warning};
    config.rules.no_comments = config::NoCommentsRule{config::Severity::Warning, false};
    EXPECT_EQ(lines(evaluate(files, config, TODAY)),
              std::vector<std::string>{"src/b.ts:1:4: error[policy/accountable-suppression] Suppression has no "
                                       "enclosing declaration; place it inside the declaration it applies to."});
}

// Three rules at three severities, so each expected line shows which rule produced it.
config::Config with_comment_rules() {
    config::Config config;
    config.rules.no_comments = config::NoCommentsRule{config::Severity::Warning, false};
    config.rules.todo_requires_reference = config::TodoRequiresReferenceRule{
        config::Severity::Error, config::default_markers(), config::default_reference_prefixes()};
    config.rules.unused_suppression = config::UnusedSuppressionRule{config::Severity::Info};
    return config;
}

TEST(UnusedSuppression, CountsFindingsThatOtherSuppressionsRemoved) {
    const std::string text =
        "// trelvane-ignore-next-line style/no-comments -- both cover line 3\n"
        "// trelvane-ignore-next-line style/no-comments,policy/todo-requires-reference -- so\n"
        "/* TODO */\n"
        "// trelvane-ignore-next-line style/no-comments -- nothing on line 5\n"
        "x();\n"
        "// trelvane-ignore-next-line maintainability/function-size -- rule is off\n"
        "y();\n"
        "// trelvane-ignore-next-line policy/unused-suppression -- never counts\n"
        "z();\n";
    const analyzers::SourceFacts files[] = {
        FactsBuilder("a.ts", text)
            .comment("// trelvane-ignore-next-line style/no-comments -- both cover line 3")
            .comment("// trelvane-ignore-next-line style/no-comments,policy/todo-requires-reference -- so")
            .comment("/* TODO */", CommentKind::Block)
            .comment("// trelvane-ignore-next-line style/no-comments -- nothing on line 5")
            .comment("// trelvane-ignore-next-line maintainability/function-size -- rule is off")
            .comment("// trelvane-ignore-next-line policy/unused-suppression -- never counts")};
    EXPECT_EQ(lines(evaluate(files, with_comment_rules(), TODAY)),
              std::vector<std::string>{"a.ts:4:4: info[policy/unused-suppression] Suppression does not silence an "
                                       "enabled finding; remove it or narrow the rule."});
}

// The enclosing directive belongs to outer, not to the arrow function, so it cannot remove inner's
// empty-body finding at 3:17, where "(" starts. The directive is itself reported as unused.
TEST(UnusedSuppression, EnclosingCoverageRespectsNestedFunctions) {
    const std::string text =
        "function outer() {\n"
        "  // trelvane-ignore-enclosing maintainability/empty-function -- inner is empty, outer is not\n"
        "  const inner = () => {};\n"
        "  return inner;\n"
        "}\n";
    auto config = with_comment_rules();
    // no_comments is reset so the output holds only the two lines this test is about.
    config.rules.no_comments.reset();
    config.rules.empty_function = config::EmptyFunctionRule{config::Severity::Warning, {}};
    const analyzers::SourceFacts files[] = {
        FactsBuilder("a.js", text)
            .function({.from = "function outer", .to = "\n}"})
            .function({.from = "() => {}", .to = "}", .measures = {.body_is_empty = true}})
            .comment("// trelvane-ignore-enclosing maintainability/empty-function -- inner is empty, outer is not")};
    EXPECT_EQ(lines(evaluate(files, config, TODAY)),
              (std::vector<std::string>{
                  "a.js:2:6: info[policy/unused-suppression] Suppression does not silence an enabled finding; "
                  "remove it or narrow the rule.",
                  "a.js:3:17: warning[maintainability/empty-function] Function has an empty body."}));
}

TEST(Evaluate, SuppressionsRemoveCoveredFindingsOnly) {
    const std::string text =
        "class C {\n"
        "  m() {\n"
        "    // TODO one\n"
        "    run(() => {\n"
        "      // trelvane-ignore-enclosing policy/todo-requires-reference -- closure only\n"
        "      // TODO two\n"
        "    });\n"
        "  }\n"
        "}\n";
    auto config = with_comment_rules();
    config.rules.no_comments.reset();
    const analyzers::SourceFacts files[] = {FactsBuilder("src/c.ts", text)
                                                .function({.from = "m()", .to = "\n  }"})
                                                .function({.from = "() => {", .to = "}"})
                                                .line_comments()};
    EXPECT_EQ(lines(evaluate(files, config, TODAY)),
              std::vector<std::string>{
                  "src/c.ts:3:8: error[policy/todo-requires-reference] TODO comment requires an issue reference."});
}

TEST(Apply, KeepsUncoveredFindingsInOrderAcrossFiles) {
    const std::string a_text = "// trelvane-ignore-next-line style/no-comments -- a\n// one\n// two\n";
    const analyzers::SourceFacts files[] = {
        FactsBuilder("a/x.ts", a_text).line_comments(),
        FactsBuilder("a.b/x.ts", "// three\n").line_comments(),
    };
    const auto suppressions = suppression::collect(files);
    config::Config config;
    config.rules.no_comments = config::NoCommentsRule{config::Severity::Warning, false};
    const auto unfiltered = no_comments::evaluate(files, config);
    // Three findings for four comments: the directive's own comment is not one of them, and the
    // directive covers only the next line, "// one".
    ASSERT_EQ(unfiltered.size(), 3U);
    EXPECT_TRUE(suppressions[0].covers(unfiltered[0]));
    EXPECT_FALSE(suppressions[0].covers(unfiltered[1]));
    EXPECT_FALSE(suppressions[0].covers(unfiltered[2]));
    // apply drops the covered finding and keeps the rest in the order given, across both files.
    const auto kept = suppression::apply(unfiltered, suppressions);
    EXPECT_EQ(kept, (std::vector<Finding>{unfiltered[1], unfiltered[2]}));
}

// Builds a Warning finding of the named rule over bytes start to end, taking line and column from
// start, so covers can be probed with spans that no analysis produced.
Finding finding_at(const analyzers::SourceFacts& facts, std::string_view rule, std::size_t start, std::size_t end) {
    const auto position = facts.file().position(start);
    return Finding{FindingPath(facts.file()),
                   violation::Violation::comment(),
                   RuleId::find(rule).value(),
                   narrow(start),
                   narrow(end),
                   narrow(position.line),
                   narrow(position.column),
                   config::Severity::Warning};
}

TEST(Covers, EnclosingTargetsAdmitOnlyFindingsInsideTheFunctionAndOutsideNestedOnes) {
    const std::string text =
        "function f() {\n"
        "  // trelvane-ignore-enclosing style/no-comments -- why\n"
        "  g(() => 1);\n"
        "}\n";
    const analyzers::SourceFacts facts = FactsBuilder("a.js", text)
                                             .function({.from = "function f", .to = "\n}"})
                                             .function({.from = "() => 1", .to = "1"})
                                             .line_comments();
    const analyzers::SourceFacts files[] = {facts};
    const auto suppressions = suppression::collect(files);
    ASSERT_EQ(suppressions.size(), 1U);
    const auto& s = suppressions[0];
    // fn_end is just past f's closing brace, the end of its span, so a span one byte longer
    // reaches outside f.
    const std::size_t fn_end = text.find("\n}") + 2;
    const std::size_t closure = text.find("() => 1");
    EXPECT_TRUE(s.covers(finding_at(facts, "style/no-comments", 0, fn_end)));
    // The span closure - 2 to closure - 1 covers the g of the call, inside f and outside the
    // nested function, so it is covered.
    EXPECT_TRUE(s.covers(finding_at(facts, "style/no-comments", closure - 2, closure - 1)));
    EXPECT_FALSE(s.covers(finding_at(facts, "maintainability/function-size", 0, fn_end)));
    // Spans starting at the arrow function, or lying wholly inside it, belong to the nested
    // function and are not covered.
    EXPECT_FALSE(s.covers(finding_at(facts, "style/no-comments", closure, closure + 7)));
    EXPECT_FALSE(s.covers(finding_at(facts, "style/no-comments", closure + 3, closure + 5)));
    EXPECT_FALSE(s.covers(finding_at(facts, "style/no-comments", 0, fn_end + 1)));
    auto renamed = s;
    renamed.rules = {"Style/no-comments"};
    // Rule names compare exactly, so a changed case breaks coverage. The same span in b.js fails
    // because the file differs.
    EXPECT_FALSE(renamed.covers(finding_at(facts, "style/no-comments", 0, fn_end)));
    const analyzers::SourceFacts other = FactsBuilder("b.js", text);
    EXPECT_FALSE(s.covers(finding_at(other, "style/no-comments", 0, fn_end)));

    const std::vector<Finding> findings{
        finding_at(facts, "style/no-comments", closure, closure + 7), finding_at(other, "style/no-comments", 0, fn_end),
        finding_at(facts, "style/no-comments", 0, fn_end), finding_at(facts, "style/no-comments", 0, fn_end + 1)};
    // Only the third finding is covered, so apply keeps the other three in their order.
    EXPECT_EQ(suppression::apply(findings, suppressions),
              (std::vector<Finding>{findings[0], findings[1], findings[3]}));
}

}  // namespace
}  // namespace trelvane::rules
