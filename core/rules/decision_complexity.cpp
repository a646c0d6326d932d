/*
 * Computes a function's decision complexity and feeds it, with the section, to the shared
 * function-limit driver.
 */
#include "rules/decision_complexity.hpp"

namespace trelvane::rules::decision_complexity {

std::uint32_t DecisionComplexity::value(const facts::FunctionFact& function, const analyzers::SourceFacts& /*file*/,
                               const Section<DecisionComplexity>& /*section*/) {
    // The plus one saturates. A count already at UINT32_MAX stays there instead of wrapping to 0,
    // and 4 decisions give 5.
    return function.decisions == UINT32_MAX ? UINT32_MAX : function.decisions + 1;
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<DecisionComplexity>(config, std::move(found), [files](const Section<DecisionComplexity>& section, Report& report) {
        evaluate_function_limit_rule<DecisionComplexity>(files, section, report);
    });
}

}  // namespace trelvane::rules::decision_complexity
