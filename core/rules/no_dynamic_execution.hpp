#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/language_names.hpp"
#include "rules/violation.hpp"

namespace trelvane::rules::no_dynamic_execution {

inline constexpr std::array<std::string_view, 2> ECMASCRIPT_DYNAMIC_EXECUTION_CALLS{"eval", "Function"};
inline constexpr std::array<std::string_view, 2> PYTHON_DYNAMIC_EXECUTION_CALLS{"eval", "exec"};

// Callees that run code built at run time, compared with the whole callee text.
inline constexpr NameTable DYNAMIC_EXECUTION_CALLS{{
    {source::Language::JavaScript, ECMASCRIPT_DYNAMIC_EXECUTION_CALLS},
    {source::Language::Python, PYTHON_DYNAMIC_EXECUTION_CALLS},
    {source::Language::Rust, {}},
    {source::Language::TypeScript, ECMASCRIPT_DYNAMIC_EXECUTION_CALLS},
}};

// security/no-dynamic-execution: a callee text that the file language's table lists.
struct NoDynamicExecution {
    static constexpr const auto& KEY = config::rule::NO_DYNAMIC_EXECUTION;
    static std::optional<violation::Violation> check(const facts::CallFact& call,
                                                     const config::NoDynamicExecutionRule& section);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::no_dynamic_execution
