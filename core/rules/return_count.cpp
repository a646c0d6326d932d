#include "rules/return_count.hpp"

namespace trelvane::rules::return_count {

std::uint32_t ReturnCount::value(const facts::FunctionFact& function, const analyzers::SourceFacts& /*file*/,
                               const Section<ReturnCount>& /*section*/) {
    return function.return_paths;
}

std::vector<Finding> evaluate(Files files, const config::Config& config) {
    return evaluate_rule<ReturnCount>(config, [files](const Section<ReturnCount>& section) {
        return evaluate_function_limit_rule<ReturnCount>(files, section);
    });
}

}  // namespace trelvane::rules::return_count
