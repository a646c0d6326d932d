/*
 * Describes the return-count rule as a set of static traits: its identifier, the config section it
 * reads, the metric it reports, and the hooks that the function-limit driver calls for a
 * function's value and the section's limit.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::return_count {

struct ReturnCount {
    static constexpr std::string_view ID = registry::RETURN_COUNT;
    // This is a pointer to the member of `config::Rules` that holds this rule's section.
    static constexpr auto SECTION = &config::Rules::return_count;
    static constexpr Metric METRIC = Metric::ReturnPaths;

    // Return paths of the function.
    static std::uint32_t value(const facts::FunctionFact& function, const analyzers::SourceFacts& file,
                               const Section<ReturnCount>& section);
    // One maximum applies to every function in every language.
    static std::uint32_t limit(const Section<ReturnCount>& section) { return section.max_returns; }
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::return_count
