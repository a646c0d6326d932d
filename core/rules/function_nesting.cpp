/*
 * Gives the function-nesting rule its value from the function fact and runs it through the shared
 * function-limit driver for the configured section.
 */
#include "rules/function_nesting.hpp"

namespace trelvane::rules::function_nesting {

// The file and the section are not needed; the value is stored on the fact.
std::uint32_t FunctionNesting::value(const facts::FunctionFact& function, const analyzers::SourceFacts& /*file*/,
                               const Section<FunctionNesting>& /*section*/) {
    return function.nesting;
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<FunctionNesting>(config, std::move(found), [files](const Section<FunctionNesting>& section, Report& report) {
        evaluate_function_limit_rule<FunctionNesting>(files, section, report);
    });
}

}  // namespace trelvane::rules::function_nesting
