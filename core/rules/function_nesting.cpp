#include "rules/function_nesting.hpp"

namespace trelvane::rules::function_nesting {

std::uint32_t FunctionNesting::value(const facts::FunctionFact& function, const analyzers::SourceFacts& /*file*/,
                               const Section<FunctionNesting>& /*section*/) {
    return function.nesting;
}

std::vector<Finding> evaluate(Files files, const config::Config& config) {
    return evaluate_rule<FunctionNesting>(config, [files](const Section<FunctionNesting>& section) {
        return evaluate_function_limit_rule<FunctionNesting>(files, section);
    });
}

}  // namespace trelvane::rules::function_nesting
