/*
 * Supplies the parameter count as the metric for the shared function-limit driver, which takes
 * `value` per function and `limit` from the section.
 */
#include "rules/parameter_count.hpp"

namespace trelvane::rules::parameter_count {

std::uint32_t ParameterCount::value(const facts::FunctionFact& function, const analyzers::SourceFacts& /*file*/,
                               const Section<ParameterCount>& /*section*/) {
    // The count comes straight from the function fact; the file and the section play no part.
    return function.parameters;
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<ParameterCount>(config, std::move(found), [files](const Section<ParameterCount>& section, Report& report) {
        evaluate_function_limit_rule<ParameterCount>(files, section, report);
    });
}

}  // namespace trelvane::rules::parameter_count
