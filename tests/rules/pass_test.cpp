#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "date/date.hpp"
#include "fixture.hpp"
#include "rules/evaluate.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules {
namespace {

using config::Severity;
using testing::FunctionSpec;
using testing::lines;
using testing::make_facts;
using Lines = std::vector<std::string>;

TEST(Registry, RowsInOrder) {
    const char* ids[] = {
        "maintainability/function-size",       "maintainability/function-nesting",
        "maintainability/file-size",           "maintainability/empty-function",
        "policy/todo-requires-reference",      "maintainability/parameter-count",
        "maintainability/decision-complexity", "maintainability/return-count",
        "maintainability/function-statements", "style/no-comments",
        "policy/accountable-suppression",      "policy/unused-suppression",
        "architecture/restricted-call",        "security/no-dynamic-execution",
        "security/direct-environment-read",    "reliability/explicit-timer-delay",
        "logging/no-production-log",           "architecture/restricted-import",
        "architecture/dependency-boundary",    "security/forbidden-dependency",
        "architecture/filename-case",
    };
    ASSERT_EQ(registry::RULE_REGISTRY.size(), std::size(ids));
    for (std::size_t row = 0; row < std::size(ids); ++row) {
        EXPECT_EQ(registry::RULE_REGISTRY[row].id, ids[row]);
        EXPECT_EQ(registry::RULE_REGISTRY[row].suppressible, row != 10 && row != 11) << ids[row];
    }
}

TEST(Registry, NoEvaluatorServesTwoRows) {
    // A row holding another rule's evaluator would run that rule twice and its own never.
    std::vector<Evaluator> evaluators(RULE_EVALUATORS.begin(), RULE_EVALUATORS.end());
    std::ranges::sort(evaluators, std::less{});
    EXPECT_EQ(std::ranges::adjacent_find(evaluators), evaluators.end());
    EXPECT_EQ(evaluators.size(), 19U);
}

TEST(Registry, SeverityReadsOnlyTheRowsOwnSection) {
    config::Config config;
    config.rules.file_size = config::LineLimitRule{Severity::Warning, 10, true, true};
    config.rules.function_size = config::LineLimitRule{Severity::Off, 10, true, true};
    config.rules.unused_suppression = config::UnusedSuppressionRule{Severity::Info};
    for (const registry::Registration& row : registry::RULE_REGISTRY) {
        const Severity expected = row.id == "maintainability/file-size"   ? Severity::Warning
                                  : row.id == "policy/unused-suppression" ? Severity::Info
                                                                          : Severity::Off;
        EXPECT_EQ(row.severity(config), expected) << row.id;
    }
}

TEST(Registry, LookupIsExact) {
    ASSERT_TRUE(registry::registration("style/no-comments").has_value());
    EXPECT_EQ(registry::registration("style/no-comments")->id, "style/no-comments");
    EXPECT_FALSE(registry::registration("policy/unused-suppression")->suppressible);
    for (const char* id : {"Style/No-Comments", " style/no-comments", "style/no-comments ", "", "style"}) {
        EXPECT_FALSE(registry::registration(id).has_value()) << id;
    }
}

Finding at(std::string path, std::size_t line, std::size_t column, std::string_view rule, std::uint32_t tag) {
    return Finding{.path = FindingPath(source::SourceFile::create(std::move(path), "").value()),
                   .violation = violation::Violation::metric(Metric::Statements, 0, 0),
                   .rule = rule,
                   .start = tag,
                   .line = narrow(line),
                   .column = narrow(column)};
}

TEST(FindingOrder, PathComponentsLineColumnRuleAndStability) {
    std::vector<Finding> findings = {
        at("src/a.b.ts", 1, 1, "z/z", 0),
        at("src/a/b.ts", 2, 1, "a/a", 1),
        at("src/a/b.ts", 1, 2, "a/a", 2),
        at("src/a/b.ts", 1, 1, "maintainability/file-size", 3),
        at("src/a/b.ts", 1, 1, "architecture/filename-case", 4),
        at("src/a/b.ts", 1, 1, "policy/accountable-suppression", 5),
        at("src/a/b.ts", 1, 1, "policy/accountable-suppression", 6),
        at("src/a/b.ts", 1, 1, "policy/accountable", 7),
        at("src/a/b.ts", 10, 1, "a/a", 8),
        at("src//a/./b.ts", 1, 1, "maintainability/file-size", 9),
    };
    sort_findings(findings);
    std::vector<std::uint32_t> order;
    for (const Finding& finding : findings) {
        order.push_back(finding.start);
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{4, 3, 9, 7, 5, 6, 2, 1, 8, 0}));
}

TEST(RulePass, SortsAcrossFilesByPathComponents) {
    std::vector<analyzers::SourceFacts> files;
    for (const char* path : {"src/a.b.ts", "src/a/b.ts", "src/a/a.ts"}) {
        files.push_back(make_facts(path, "x;\nfunction f(a) {}\n",
                                   {FunctionSpec{.from = "function", .to = "}", .name = "f", .parameters = 1}}));
    }
    config::Config config;
    config.rules.parameter_count = config::ParameterCountRule{Severity::Error, 0};
    config.rules.file_size = config::LineLimitRule{Severity::Info, 1, true, true};
    EXPECT_EQ(lines(evaluate(files, config, date::Date{})),
              (Lines{
                  "src/a/a.ts:1:1: info[maintainability/file-size] File has 2 effective lines (max 1).",
                  "src/a/a.ts:2:1: error[maintainability/parameter-count] Function has 1 parameters (max 0).",
                  "src/a/b.ts:1:1: info[maintainability/file-size] File has 2 effective lines (max 1).",
                  "src/a/b.ts:2:1: error[maintainability/parameter-count] Function has 1 parameters (max 0).",
                  "src/a.b.ts:1:1: info[maintainability/file-size] File has 2 effective lines (max 1).",
                  "src/a.b.ts:2:1: error[maintainability/parameter-count] Function has 1 parameters (max 0).",
              }));
}

TEST(RulePass, FileLevelFindingsShareLineOneColumnOne) {
    std::vector<analyzers::SourceFacts> files;
    files.push_back(make_facts("src/BadName.ts", "a;\nb;\n"));
    config::Config config;
    config.rules.file_size = config::LineLimitRule{Severity::Warning, 1, true, true};
    config.rules.filename_case = config::FilenameCaseRule{Severity::Error, {}, {}};
    EXPECT_EQ(lines(evaluate(files, config, date::Date{})),
              (Lines{
                  "src/BadName.ts:1:1: error[architecture/filename-case] BadName is not kebab-case; rename the file to match.",
                  "src/BadName.ts:1:1: warning[maintainability/file-size] File has 2 effective lines (max 1).",
              }));
}

TEST(RulePass, FindingRecordsRangeAndColumnInCodePoints) {
    std::vector<analyzers::SourceFacts> files;
    files.push_back(make_facts("src/x.ts", "/* \xc3\xa9\xe2\x82\xac */ const f = (a) => {};\n",
                               {FunctionSpec{.from = "(a)", .to = "{}", .parameters = 1}}));
    config::Config config;
    config.rules.parameter_count = config::ParameterCountRule{Severity::Warning, 0};
    const std::vector<Finding> findings = evaluate(files, config, date::Date{});
    ASSERT_EQ(findings.size(), 1U);
    const std::size_t start = files[0].file().text().find("(a)");
    EXPECT_EQ(findings[0].start, start);
    EXPECT_EQ(findings[0].end, start + 9);
    EXPECT_EQ(findings[0].line, 1U);
    EXPECT_EQ(findings[0].column, 20U);
    EXPECT_EQ(findings[0].path.display(), "src/x.ts");
    EXPECT_EQ(findings[0].rule, "maintainability/parameter-count");
}

}  // namespace
}  // namespace trelvane::rules
