/*
 * Declares the function-nesting rule as a set of static traits: its identifier, its section in
 * config::Rules, the metric it reports, and how its value and limit are read. The evaluate in the
 * source file passes these to evaluate_function_limit_rule.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::function_nesting {

struct FunctionNesting {
    static constexpr std::string_view ID = registry::FUNCTION_NESTING;
    // A member pointer that selects this rule's section from config::Rules.
    static constexpr auto SECTION = &config::Rules::function_nesting;
    static constexpr Metric METRIC = Metric::Nesting;

    // Deepest block nesting of the function.
    static std::uint32_t value(const facts::FunctionFact& function, const analyzers::SourceFacts& file,
                               const Section<FunctionNesting>& section);
    // The limit is the section's max_depth.
    static std::uint32_t limit(const Section<FunctionNesting>& section) { return section.max_depth; }
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::function_nesting
