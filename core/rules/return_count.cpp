/*
 * Supplies each function's return-path count as the metric for the shared function-limit driver,
 * which compares it through `value` and `limit`.
 */
#include "rules/return_count.hpp"

namespace trelvane::rules::return_count {

std::uint32_t ReturnCount::value(const facts::FunctionFact& function, const analyzers::SourceFacts& /*file*/,
                               const Section<ReturnCount>& /*section*/) {
    // The count comes straight from the function fact; the file and the section are unused.
    return function.return_paths;
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<ReturnCount>(config, std::move(found), [files](const Section<ReturnCount>& section, Report& report) {
        evaluate_function_limit_rule<ReturnCount>(files, section, report);
    });
}

}  // namespace trelvane::rules::return_count
