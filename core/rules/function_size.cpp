#include "rules/function_size.hpp"

#include "rules/line_count.hpp"

namespace trelvane::rules::function_size {

std::uint32_t FunctionSize::value(const facts::FunctionFact& function, const analyzers::SourceFacts& file,
                               const Section<FunctionSize>& section) {
    return line_count::effective_line_count(file, function.range.start(), function.range.end(), section.skip_blank_lines,
                                             section.skip_comments);
}

std::vector<Finding> evaluate(Files files, const config::Config& config) {
    return evaluate_rule<FunctionSize>(config, [files](const Section<FunctionSize>& section) {
        return evaluate_function_limit_rule<FunctionSize>(files, section);
    });
}

}  // namespace trelvane::rules::function_size
