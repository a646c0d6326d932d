#include "rules/parameter_count.hpp"

namespace trelvane::rules::parameter_count {

std::uint32_t ParameterCount::value(const facts::FunctionFact& function, const analyzers::SourceFacts& /*file*/,
                               const Section<ParameterCount>& /*section*/) {
    return function.parameters;
}

std::vector<Finding> evaluate(Files files, const config::Config& config) {
    return evaluate_rule<ParameterCount>(config, [files](const Section<ParameterCount>& section) {
        return evaluate_function_limit_rule<ParameterCount>(files, section);
    });
}

}  // namespace trelvane::rules::parameter_count
