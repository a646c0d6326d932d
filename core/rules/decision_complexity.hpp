/*
 * Declares the decision-complexity rule as a policy type for the generic drivers. Its ID, SECTION,
 * METRIC, `value` and `limit` are what evaluate_function_limit_rule is instantiated with to judge
 * each function against the configured maximum.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::decision_complexity {

struct DecisionComplexity {
    static constexpr std::string_view ID = registry::DECISION_COMPLEXITY;
    static constexpr auto SECTION = &config::Rules::decision_complexity;
    static constexpr Metric METRIC = Metric::DecisionComplexity;

    // Decision points plus one.
    static std::uint32_t value(const facts::FunctionFact& function, const analyzers::SourceFacts& file,
                               const Section<DecisionComplexity>& section);
    // The limit is read straight from the section's max_complexity.
    static std::uint32_t limit(const Section<DecisionComplexity>& section) { return section.max_complexity; }
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::decision_complexity
