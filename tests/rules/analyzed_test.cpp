/*
 * Runs Rust, Python and TypeScript source text through the analyzed fixture and evaluate, then
 * compares the formatted finding lines. Limits are set low so each function crosses them. The
 * expected numbers show how effective lines, decisions, return paths, parameters and empty bodies
 * are counted in each language.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/facts_builder.hpp"
#include "date/date.hpp"
#include "fixture.hpp"
#include "rules/evaluate.hpp"

namespace trelvane::rules {
namespace {

using config::Severity;
using testing::analyzed;
using testing::lines;
using Lines = std::vector<std::string>;

constexpr const char* RUST =
    "// Module helpers.\n"
    "fn outer(a: i32, b: i32) -> i32 {\n"
    "    // Check a.\n"
    "    if a > 0 {\n"
    "        let f = |x: i32| {\n"
    "            x + 1\n"
    "        };\n"
    "        return f(b);\n"
    "    }\n"
    "\n"
    "    b\n"
    "}\n"
    "\n"
    "fn empty() {}\n"
    "fn allowed() {}\n";

TEST(AnalyzedRust, LimitAndEmptyFunctionFindings) {
    std::vector<analyzers::SourceFacts> files;
    files.push_back(analyzed("src/lib.rs", RUST));
    config::Config config;
    config.rules.function_size = config::LineLimitRule{Severity::Error, 2, true, true};
    config.rules.file_size = config::LineLimitRule{Severity::Warning, 10, true, true};
    config.rules.function_nesting = config::FunctionNestingRule{Severity::Info, 0};
    config.rules.parameter_count = config::ParameterCountRule{Severity::Error, 1};
    config.rules.decision_complexity = config::DecisionComplexityRule{Severity::Error, 1};
    config.rules.return_count = config::ReturnCountRule{Severity::Error, 1};
    config.rules.function_statements = config::FunctionStatementsRule{Severity::Error, 1};
    config.rules.empty_function = config::EmptyFunctionRule{Severity::Warning, {"allowed", "Empty"}};
    EXPECT_EQ(
        lines(evaluate(files, config, date::Date{})),
        (Lines{
            "src/lib.rs:1:1: warning[maintainability/file-size] File has 11 effective lines (max 10).",
            "src/lib.rs:2:1: error[maintainability/decision-complexity] Function has decision complexity 2 (max 1).",
            "src/lib.rs:2:1: info[maintainability/function-nesting] Function nests blocks 1 levels deep (max 0).",
            "src/lib.rs:2:1: error[maintainability/function-size] Function has 9 effective lines (max 2).",
            "src/lib.rs:2:1: error[maintainability/function-statements] Function has 4 statements (max 1).",
            "src/lib.rs:2:1: error[maintainability/parameter-count] Function has 2 parameters (max 1).",
            "src/lib.rs:2:1: error[maintainability/return-count] Function has 2 return paths (max 1).",
            "src/lib.rs:5:17: error[maintainability/function-size] Function has 3 effective lines (max 2).",
            "src/lib.rs:14:1: warning[maintainability/empty-function] Function has an empty body.",
        }));
}

constexpr const char* PYTHON =
    "#!/usr/bin/env python\n"
    "from abc import abstractmethod\n"
    "\n"
    "\n"
    "def handler(event):\n"
    "    \"\"\"Handle one event.\"\"\"\n"
    "    # Nothing else.\n"
    "    return event  # as is\n"
    "\n"
    "\n"
    "class Base:\n"
    "    @abstractmethod\n"
    "    def hook(self):\n"
    "        pass\n"
    "\n"
    "    def noop(self):\n"
    "        pass\n";

// handler's docstring and comment are not counted, leaving def and return: 2 lines. hook's finding
// starts at its def, not its decorator, and hook, marked abstract, is not reported as empty. noop
// is reported as empty except in the .pyi stub, and the allowed Noop does not match it by case.
TEST(AnalyzedPython, DocstringsAndCommentsAreNotLinesAndStubFilesHaveNoEmptyFunctions) {
    config::Config config;
    // A limit of 1 puts every two-line function over it.
    config.rules.function_size = config::LineLimitRule{Severity::Error, 1, true, true};
    config.rules.empty_function = config::EmptyFunctionRule{Severity::Warning, {"Noop"}};
    std::vector<analyzers::SourceFacts> files;
    files.push_back(analyzed("pkg/a.py", PYTHON));
    files.push_back(analyzed("pkg/a.pyi", PYTHON));
    EXPECT_EQ(lines(evaluate(files, config, date::Date{})),
              (Lines{
                  "pkg/a.py:5:1: error[maintainability/function-size] Function has 2 effective lines (max 1).",
                  "pkg/a.py:13:5: error[maintainability/function-size] Function has 2 effective lines (max 1).",
                  "pkg/a.py:16:5: warning[maintainability/empty-function] Function has an empty body.",
                  "pkg/a.py:16:5: error[maintainability/function-size] Function has 2 effective lines (max 1).",
                  "pkg/a.pyi:5:1: error[maintainability/function-size] Function has 2 effective lines (max 1).",
                  "pkg/a.pyi:13:5: error[maintainability/function-size] Function has 2 effective lines (max 1).",
                  "pkg/a.pyi:16:5: error[maintainability/function-size] Function has 2 effective lines (max 1).",
              }));
}

// The anonymous arrow function is reported whatever names are allowed, at 2:22 where its "("
// starts. Noop is reported because only the lower-case noop is allowed, at 3:8, just past "export
// ".
TEST(AnalyzedTypeScript, AnonymousEmptyFunctionsAreReportedWhateverTheAllowedNames) {
    config::Config config;
    config.rules.empty_function = config::EmptyFunctionRule{Severity::Error, {"noop", "", "anonymous"}};
    std::vector<analyzers::SourceFacts> files;
    files.push_back(analyzed("web/app.tsx",
                             "export function noop() {}\n"
                             "export const later = () => {};\n"
                             "export function Noop() {}\n"));
    EXPECT_EQ(lines(evaluate(files, config, date::Date{})),
              (Lines{
                  "web/app.tsx:2:22: error[maintainability/empty-function] Function has an empty body.",
                  "web/app.tsx:3:8: error[maintainability/empty-function] Function has an empty body.",
              }));
}

}  // namespace
}  // namespace trelvane::rules
