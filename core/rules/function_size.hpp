#pragma once

#include <cstdint>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::function_size {

struct FunctionSize {
    static constexpr std::string_view ID = registry::FUNCTION_SIZE;
    static constexpr auto SECTION = &config::Rules::function_size;
    static constexpr Metric METRIC = Metric::FunctionLines;

    // Effective lines of the whole function, signature and nested functions included.
    static std::uint32_t value(const facts::FunctionFact& function, const analyzers::SourceFacts& file,
                               const Section<FunctionSize>& section);
    static std::uint32_t limit(const Section<FunctionSize>& section) { return section.max_lines; }
};

std::vector<Finding> evaluate(Files files, const config::Config& config);

}  // namespace trelvane::rules::function_size
