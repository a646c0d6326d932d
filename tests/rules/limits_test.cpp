/*
 * Tests the per-function and per-file limit rules through the whole rule pass, on facts whose
 * function ranges and measures are set by hand. nested_ts() gives one file with an outer function
 * and an inner arrow function. limits() sets all six function limits to one value. The tests show
 * what each limit reports, that a value equal to its limit passes, how the blank and comment flags
 * change line counts, and that off or unset sections report nothing. One test checks function-size
 * and file-size findings against line_count::effective_line_count applied to every function and
 * file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/facts_builder.hpp"
#include "date/date.hpp"
#include "fixture.hpp"
#include "rules/evaluate.hpp"
#include "rules/line_count.hpp"

namespace trelvane::rules {
namespace {

using config::Severity;
using testing::FactsBuilder;
using testing::lines;
using Lines = std::vector<std::string>;

// A fixed date, so the rule pass sees the same day on every run.
const date::Date TODAY{2026, 1, 1};

constexpr const char* NESTED_TS =
    "// helpers\n"
    "export function outer(a, b) {\n"
    "  // check a\n"
    "  if (a) {\n"
    "    const inner = (x) => {\n"
    "      return x;\n"
    "    };\n"
    "  }\n"
    "\n"
    "  return b;\n"
    "}\n";

// Each range is located by its .from and .to text. The measures are given here, not computed from
// the text. The arrow function has no name.
std::vector<analyzers::SourceFacts> nested_ts() {
    std::vector<analyzers::SourceFacts> files;
    files.push_back(
        FactsBuilder("src/nested.ts", NESTED_TS)
            .function({.from = "function outer",
                       .to = "return b;\n}",
                       .name = "outer",
                       .measures = {.parameters = 2, .decisions = 1, .return_paths = 1, .statements = 3, .nesting = 1}})
            .function({.from = "(x) =>", .to = "}", .measures = {.parameters = 1, .return_paths = 1, .statements = 1}})
            .comment("// helpers")
            .comment("// check a"));
    return files;
}

// All six function limits share one value and severity. function_size skips both blank and comment
// lines, so outer counts 8 lines.
config::Config limits(std::uint32_t limit, Severity severity = Severity::Error) {
    config::Config config;
    config.rules.function_size = config::LineLimitRule{severity, limit, true, true};
    config.rules.function_nesting = config::FunctionNestingRule{severity, limit};
    config.rules.parameter_count = config::ParameterCountRule{severity, limit};
    config.rules.decision_complexity = config::DecisionComplexityRule{severity, limit};
    config.rules.return_count = config::ReturnCountRule{severity, limit};
    config.rules.function_statements = config::FunctionStatementsRule{severity, limit};
    return config;
}

// With every limit at 0, each nonzero measure is reported, and each function's findings are sorted
// by rule id. Decision complexity is decisions plus one: outer's 1 decision gives 2, and the
// arrow's 0 gives 1. The arrow has no nesting finding because its nesting is 0.
TEST(LimitRules, EveryLimitOfOneFunctionInIdentifierOrder) {
    EXPECT_EQ(
        lines(evaluate(nested_ts(), limits(0), TODAY)),
        (Lines{
            "src/nested.ts:2:8: error[maintainability/decision-complexity] Function has decision complexity 2 (max 0).",
            "src/nested.ts:2:8: error[maintainability/function-nesting] Function nests blocks 1 levels deep (max 0).",
            "src/nested.ts:2:8: error[maintainability/function-size] Function has 8 effective lines (max 0).",
            "src/nested.ts:2:8: error[maintainability/function-statements] Function has 3 statements (max 0).",
            "src/nested.ts:2:8: error[maintainability/parameter-count] Function has 2 parameters (max 0).",
            "src/nested.ts:2:8: error[maintainability/return-count] Function has 1 return paths (max 0).",
            "src/nested.ts:5:19: error[maintainability/decision-complexity] Function has decision complexity 1 (max 0).",
            "src/nested.ts:5:19: error[maintainability/function-size] Function has 3 effective lines (max 0).",
            "src/nested.ts:5:19: error[maintainability/function-statements] Function has 1 statements (max 0).",
            "src/nested.ts:5:19: error[maintainability/parameter-count] Function has 1 parameters (max 0).",
            "src/nested.ts:5:19: error[maintainability/return-count] Function has 1 return paths (max 0).",
        }));
}

TEST(LimitRules, EqualToTheLimitGivesNothing) {
    // Each value of the outer function equals its limit here, and one more is reported.
    config::Config config;
    // Outer has 8 lines with both flags, 2 parameters, complexity 2, 3 statements, nesting 1 and 1
    // return path, each equal to its limit. The arrow's values are no higher, so nothing is
    // reported.
    config.rules.function_size = config::LineLimitRule{Severity::Warning, 8, true, true};
    config.rules.parameter_count = config::ParameterCountRule{Severity::Warning, 2};
    config.rules.decision_complexity = config::DecisionComplexityRule{Severity::Warning, 2};
    config.rules.function_statements = config::FunctionStatementsRule{Severity::Warning, 3};
    config.rules.function_nesting = config::FunctionNestingRule{Severity::Warning, 1};
    config.rules.return_count = config::ReturnCountRule{Severity::Warning, 1};
    EXPECT_EQ(lines(evaluate(nested_ts(), config, TODAY)), Lines{});

    // Lowering three limits by one reports exactly those three for outer. The arrow's 3 lines, 1
    // parameter and complexity 1 still fit.
    config.rules.function_size->max_lines = 7;
    config.rules.parameter_count->max_parameters = 1;
    config.rules.decision_complexity->max_complexity = 1;
    EXPECT_EQ(
        lines(evaluate(nested_ts(), config, TODAY)),
        (Lines{
            "src/nested.ts:2:8: warning[maintainability/decision-complexity] Function has decision complexity 2 (max 1).",
            "src/nested.ts:2:8: warning[maintainability/function-size] Function has 8 effective lines (max 7).",
            "src/nested.ts:2:8: warning[maintainability/parameter-count] Function has 2 parameters (max 1).",
        }));
}

// With decisions at the uint32 maximum, decisions plus one would pass the top of the type. The
// reported complexity stays at 4294967295, and a limit of that maximum reports nothing. The
// function starts the text, so the finding is at 1:1.
TEST(LimitRules, DecisionComplexityStopsAtTheLargestValue) {
    std::vector<analyzers::SourceFacts> files;
    files.push_back(
        FactsBuilder("src/a.ts", "function f() {}\n")
            .function({.from = "function", .to = "}", .name = "f", .measures = {.decisions = 4294967295U}}));
    config::Config config;
    config.rules.decision_complexity = config::DecisionComplexityRule{Severity::Error, 4294967294U};
    EXPECT_EQ(lines(evaluate(files, config, TODAY)),
              (Lines{"src/a.ts:1:1: error[maintainability/decision-complexity] Function has decision complexity "
                     "4294967295 (max 4294967294)."}));
    config.rules.decision_complexity->max_complexity = 4294967295U;
    EXPECT_EQ(lines(evaluate(files, config, TODAY)), Lines{});
}

TEST(LimitRules, LineFlagsOfFunctionSize) {
    // Outer spans 10 lines: one comment line and one blank line among them.
    const struct {
        bool skip_blank;
        bool skip_comments;
        const char* count;
    } cases[] = {{false, false, "10"}, {true, false, "9"}, {false, true, "9"}, {true, true, "8"}};
    // Each flag removes one line from outer's 10: the blank flag the blank line, the comment flag
    // the comment line.
    for (const auto& c : cases) {
        config::Config config;
        config.rules.function_size = config::LineLimitRule{Severity::Info, 3, c.skip_blank, c.skip_comments};
        const Lines found = lines(evaluate(nested_ts(), config, TODAY));
        ASSERT_EQ(found.size(), 1U);  // the inner function's 3 lines equal the limit
        EXPECT_EQ(found[0], std::string("src/nested.ts:2:8: info[maintainability/function-size] Function has ") +
                                c.count + " effective lines (max 3).");
    }
}

// Functions and files are measured only when they span more lines than the limit; for every
// limit around their sizes and every pair of flags, the findings are those of measuring them all.
TEST(LimitRules, LineLimitsAgreeWithMeasuringEverything) {
    // Adds a file of one code line, one blank line and one comment line, and an empty file. With
    // nested.ts, the file sizes range from 0 to 11.
    std::vector<analyzers::SourceFacts> files = nested_ts();
    files.push_back(FactsBuilder("src/short.ts", "x;\n\n// c\n").comment("// c"));
    files.push_back(FactsBuilder("src/none.ts", ""));
    for (const bool skip_blank : {false, true}) {
        for (const bool skip_comments : {false, true}) {
            // Limits 0 to 12 step past every size here; the largest is nested.ts's 11 lines
            // without flags.
            for (std::uint32_t limit = 0; limit <= 12; ++limit) {
                config::Config config;
                config.rules.function_size = config::LineLimitRule{Severity::Error, limit, skip_blank, skip_comments};
                config.rules.file_size = config::LineLimitRule{Severity::Error, limit, skip_blank, skip_comments};
                Lines expected;
                for (const auto& file : files) {
                    // The reference counts a whole file as the range from offset 0 to the text
                    // size.
                    const std::size_t size = file.file().text().size();
                    const std::uint32_t file_lines = line_count::effective_line_count(file, 0, size, skip_blank,
                                                                                      skip_comments);
                    if (file_lines > limit) {
                        expected.push_back(file.file().display() + ":1:1: error[maintainability/file-size] File has " +
                                           std::to_string(file_lines) + " effective lines (max " +
                                           std::to_string(limit) + ").");
                    }
                    for (const auto& function : file.functions()) {
                        const std::uint32_t function_lines = line_count::effective_line_count(
                            file, function.range.start(), function.range.end(), skip_blank, skip_comments);
                        if (function_lines > limit) {
                            // The expected line and column come from the position of the range's
                            // start offset.
                            const auto at = file.file().position(function.range.start());
                            expected.push_back(file.file().display() + ":" + std::to_string(at.line) + ":" +
                                               std::to_string(at.column) +
                                               ": error[maintainability/function-size] Function has " +
                                               std::to_string(function_lines) + " effective lines (max " +
                                               std::to_string(limit) + ").");
                        }
                    }
                }
                // Both lists are sorted, so only their contents are compared, not the order
                // evaluate gives.
                std::ranges::sort(expected);
                Lines found = lines(evaluate(files, config, TODAY));
                std::ranges::sort(found);
                EXPECT_EQ(found, expected) << limit << " " << skip_blank << skip_comments;
            }
        }
    }
}

// A severity of Off, a default Config with no sections, and an empty file list each give no
// findings.
TEST(LimitRules, OffSectionsAndEmptyInputsGiveNothing) {
    EXPECT_EQ(lines(evaluate(nested_ts(), limits(0, Severity::Off), TODAY)), Lines{});
    EXPECT_EQ(lines(evaluate(nested_ts(), config::Config{}, TODAY)), Lines{});
    EXPECT_EQ(lines(evaluate(std::vector<analyzers::SourceFacts>{}, limits(0), TODAY)), Lines{});
}

// With both flags nested.ts has 8 lines, equal to the limit of 8, so nothing is reported. Without
// flags all 11 lines count, which is above 9.
TEST(FileSize, WholeTextAtLineOneColumnOne) {
    config::Config config;
    config.rules.file_size = config::LineLimitRule{Severity::Error, 8, true, true};
    EXPECT_EQ(lines(evaluate(nested_ts(), config, TODAY)), Lines{});
    config.rules.file_size = config::LineLimitRule{Severity::Error, 9, false, false};
    EXPECT_EQ(lines(evaluate(nested_ts(), config, TODAY)),
              Lines{"src/nested.ts:1:1: error[maintainability/file-size] File has 11 effective lines (max 9)."});
    // An empty file has no lines and never exceeds a limit.
    std::vector<analyzers::SourceFacts> empty;
    empty.push_back(FactsBuilder("empty.py", ""));
    config.rules.file_size->max_lines = 1;
    EXPECT_EQ(lines(evaluate(empty, config, TODAY)), Lines{});
}

// setup, Setup, the lambda and the abstract hook have empty bodies, and run does not. hook alone
// is marked abstract.
std::vector<analyzers::SourceFacts> empty_functions(const std::string& path) {
    std::vector<analyzers::SourceFacts> files;
    files.push_back(
        FactsBuilder(path,
                     "def setup(): pass\n"
                     "def Setup(): pass\n"
                     "def run():\n"
                     "    f = lambda: None\n"
                     "class Base:\n"
                     "    @abstractmethod\n"
                     "    def hook(self): pass\n")
            .function({.from = "def setup", .to = "pass", .name = "setup", .measures = {.body_is_empty = true}})
            .function({.from = "def Setup", .to = "pass", .name = "Setup", .measures = {.body_is_empty = true}})
            .function({.from = "def run", .to = "None", .name = "run"})
            .function({.from = "lambda", .to = "None", .measures = {.body_is_empty = true}})
            .function({.from = "def hook",
                       .to = "pass",
                       .name = "hook",
                       .measures = {.parameters = 1, .body_is_empty = true},
                       .is_abstract = true}));
    return files;
}

// setup is exempt by exact name, but Setup is not, so name matching is case-sensitive. The lambda
// is reported at 4:9 even though lambda and the empty string are both allowed. hook is never
// reported, being abstract. With no allowed names setup is reported too, and the .pyi stub reports
// nothing.
TEST(EmptyFunction, AllowedNamesStubFilesAbstractAndAnonymous) {
    config::Config config;
    config.rules.empty_function = config::EmptyFunctionRule{Severity::Warning, {"setup", "lambda", ""}};
    EXPECT_EQ(lines(evaluate(empty_functions("pkg/mod.py"), config, TODAY)),
              (Lines{
                  "pkg/mod.py:2:1: warning[maintainability/empty-function] Function has an empty body.",
                  "pkg/mod.py:4:9: warning[maintainability/empty-function] Function has an empty body.",
              }));
    config.rules.empty_function->allow_names.clear();
    EXPECT_EQ(lines(evaluate(empty_functions("pkg/mod.py"), config, TODAY)),
              (Lines{
                  "pkg/mod.py:1:1: warning[maintainability/empty-function] Function has an empty body.",
                  "pkg/mod.py:2:1: warning[maintainability/empty-function] Function has an empty body.",
                  "pkg/mod.py:4:9: warning[maintainability/empty-function] Function has an empty body.",
              }));
    EXPECT_EQ(lines(evaluate(empty_functions("pkg/mod.pyi"), config, TODAY)), Lines{});
}

}  // namespace
}  // namespace trelvane::rules
