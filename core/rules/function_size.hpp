#pragma once

#include <cstdint>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/line_count.hpp"

namespace trelvane::rules::function_size {

struct FunctionSize {
    static constexpr const auto& KEY = config::rule::FUNCTION_SIZE;
    static constexpr Metric METRIC = Metric::FunctionLines;

    // Effective lines of the whole function, signature and nested functions included, counted by
    // the counter of the function's file.
    static std::uint32_t value(const facts::FunctionFact& function, const line_count::RangeCounter& lines) {
        return lines.count(function.range.start(), function.range.end());
    }
    static std::uint32_t limit(const Section<FunctionSize>& section) { return section.max_lines; }
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::function_size
