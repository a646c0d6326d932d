/*
 * Describes the parameter-count rule as a set of static traits: its identifier, the config section
 * it reads, the metric it reports, and the two hooks that the function-limit driver calls, `value`
 * for each function and `limit` for the section.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::parameter_count {

struct ParameterCount {
    static constexpr std::string_view ID = registry::PARAMETER_COUNT;
    // This is a pointer to the member of `config::Rules` that holds this rule's section.
    static constexpr auto SECTION = &config::Rules::parameter_count;
    static constexpr Metric METRIC = Metric::Parameters;

    // Parameters of the function.
    static std::uint32_t value(const facts::FunctionFact& function, const analyzers::SourceFacts& file,
                               const Section<ParameterCount>& section);
    // One maximum applies to every function in every language.
    static std::uint32_t limit(const Section<ParameterCount>& section) { return section.max_parameters; }
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::parameter_count
