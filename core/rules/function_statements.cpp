/*
 * Gives the function-statements rule its value from the function fact's statement count and runs
 * it through the shared function-limit driver for the configured section.
 */
#include "rules/function_statements.hpp"

namespace trelvane::rules::function_statements {

// The file and the section are unused; the count is read straight from the fact.
std::uint32_t FunctionStatements::value(const facts::FunctionFact& function, const analyzers::SourceFacts& /*file*/,
                               const Section<FunctionStatements>& /*section*/) {
    return function.statements;
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<FunctionStatements>(config, std::move(found), [files](const Section<FunctionStatements>& section, Report& report) {
        evaluate_function_limit_rule<FunctionStatements>(files, section, report);
    });
}

}  // namespace trelvane::rules::function_statements
