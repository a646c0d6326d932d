#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"

// The function limit rules that compare one metric carried by the function fact with one limit of
// their section: one template, and each rule's module its instance.
namespace trelvane::rules {

// The rule `Key` reports the metric `Measured` of a function whose fact field `Value`, plus
// `Base`, exceeds the section's field `Limit`.
template <const auto& Key, Metric::Value Measured, auto Value, auto Limit, std::uint32_t Base = 0>
struct FunctionMetricLimit {
    static constexpr const auto& KEY = Key;
    static constexpr Metric METRIC = Measured;

    // The fact's value plus `Base`, saturating at the largest 32-bit value.
    static std::uint32_t value(const facts::FunctionFact& function) {
        const std::uint32_t measured = function.*Value;
        constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
        return measured > kMax - Base ? kMax : measured + Base;
    }
    static std::uint32_t limit(const Section<FunctionMetricLimit>& section) { return section.*Limit; }

    static std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {}) {
        return evaluate_rule<FunctionMetricLimit>(
            config, std::move(found), [files](const Section<FunctionMetricLimit>& section, Report& report) {
                evaluate_function_limit_rule<FunctionMetricLimit>(files, section, report);
            });
    }
};

namespace function_nesting {

// Deepest block nesting of the function.
using FunctionNesting = FunctionMetricLimit<config::rule::FUNCTION_NESTING, Metric::Nesting,
                                            &facts::FunctionFact::nesting, &config::FunctionNestingRule::max_depth>;
inline constexpr Evaluator evaluate = &FunctionNesting::evaluate;

}  // namespace function_nesting

namespace parameter_count {

using ParameterCount =
    FunctionMetricLimit<config::rule::PARAMETER_COUNT, Metric::Parameters, &facts::FunctionFact::parameters,
                        &config::ParameterCountRule::max_parameters>;
inline constexpr Evaluator evaluate = &ParameterCount::evaluate;

}  // namespace parameter_count

namespace decision_complexity {

// Decision points plus one: a function without decisions has complexity 1.
using DecisionComplexity =
    FunctionMetricLimit<config::rule::DECISION_COMPLEXITY, Metric::DecisionComplexity, &facts::FunctionFact::decisions,
                        &config::DecisionComplexityRule::max_complexity, 1>;
inline constexpr Evaluator evaluate = &DecisionComplexity::evaluate;

}  // namespace decision_complexity

namespace return_count {

using ReturnCount = FunctionMetricLimit<config::rule::RETURN_COUNT, Metric::ReturnPaths,
                                        &facts::FunctionFact::return_paths, &config::ReturnCountRule::max_returns>;
inline constexpr Evaluator evaluate = &ReturnCount::evaluate;

}  // namespace return_count

namespace function_statements {

using FunctionStatements =
    FunctionMetricLimit<config::rule::FUNCTION_STATEMENTS, Metric::Statements, &facts::FunctionFact::statements,
                        &config::FunctionStatementsRule::max_statements>;
inline constexpr Evaluator evaluate = &FunctionStatements::evaluate;

}  // namespace function_statements

}  // namespace trelvane::rules
