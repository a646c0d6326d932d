#include "rules/function_statements.hpp"

namespace trelvane::rules::function_statements {

std::uint32_t FunctionStatements::value(const facts::FunctionFact& function, const analyzers::SourceFacts& /*file*/,
                               const Section<FunctionStatements>& /*section*/) {
    return function.statements;
}

std::vector<Finding> evaluate(Files files, const config::Config& config) {
    return evaluate_rule<FunctionStatements>(config, [files](const Section<FunctionStatements>& section) {
        return evaluate_function_limit_rule<FunctionStatements>(files, section);
    });
}

}  // namespace trelvane::rules::function_statements
