#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    EXPECT_EQ(lines(evaluate(files, config, date::Date{})),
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

}  // namespace
}  // namespace trelvane::rules
