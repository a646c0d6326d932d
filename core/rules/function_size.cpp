#include "rules/function_size.hpp"

#include <optional>

namespace trelvane::rules::function_size {

// The function-limit walk, with one line counter per file so that nested functions cost no rescan.
std::vector<Finding> evaluate(Files files, const config::Config& config) {
    return evaluate_rule<FunctionSize>(config, [files](const Section<FunctionSize>& section) {
        std::optional<line_count::RangeCounter> lines;
        return collect_findings(
            files, &analyzers::SourceFacts::functions,
            [&](const facts::FunctionFact& function, const analyzers::SourceFacts& file) {
                if (!lines || !lines->of(file)) {
                    lines.emplace(file, section.skip_blank_lines, section.skip_comments);
                }
                return collect_ranged(function, exceeds(FunctionSize::METRIC, FunctionSize::value(function, *lines),
                                                        FunctionSize::limit(section)));
            });
    });
}

}  // namespace trelvane::rules::function_size
