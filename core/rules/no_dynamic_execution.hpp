#pragma once

#include <array>
#include <optional>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/language_names.hpp"
#include "rules/violation.hpp"

namespace trelvane::rules::no_dynamic_execution {

// Callees that run code built at run time, compared with the whole callee text.
inline constexpr std::array<LanguageName, 6> DYNAMIC_EXECUTION_CALLS{{
    {"eval", source::Language::JavaScript},
    {"Function", source::Language::JavaScript},
    {"eval", source::Language::TypeScript},
    {"Function", source::Language::TypeScript},
    {"eval", source::Language::Python},
    {"exec", source::Language::Python},
}};

// security/no-dynamic-execution: a callee text that the file language's table lists.
struct NoDynamicExecution {
    static constexpr const auto& KEY = config::rule::NO_DYNAMIC_EXECUTION;
    static std::optional<violation::Violation> check(const facts::CallFact& call,
                                                     const config::NoDynamicExecutionRule& section);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::no_dynamic_execution
