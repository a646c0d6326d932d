#include "rules/function_size.hpp"

#include <optional>

namespace trelvane::rules::function_size {

// The function-limit walk, with one line counter per file so that nested functions cost no rescan;
// it is built only for a file with a function longer than the limit.
std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<FunctionSize>(
        config, std::move(found), [files](const Section<FunctionSize>& section, Report& report) {
            std::optional<line_count::RangeCounter> lines;
            collect_findings(
                files, &analyzers::SourceFacts::functions,
                [&](const facts::FunctionFact& function, const analyzers::SourceFacts& file) -> std::optional<Ranged> {
                    // A function of no more lines than the limit is not counted, and a file none of
                    // whose functions is longer gets no counter.
                    if (line_count::line_span(file.file(), function.range.start(), function.range.end()) <=
                        FunctionSize::limit(section)) {
                        return std::nullopt;
                    }
                    if (!lines || !lines->of(file)) {
                        lines.emplace(file, section.skip_blank_lines, section.skip_comments);
                    }
                    return collect_ranged(function, exceeds(FunctionSize::METRIC, FunctionSize::value(function, *lines),
                                                            FunctionSize::limit(section)));
                },
                report);
        });
}

}  // namespace trelvane::rules::function_size
