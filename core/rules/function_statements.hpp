/*
 * Declares the function-statements rule as a set of static traits: its identifier, its section in
 * config::Rules, the metric it reports, and how its value and limit are read. The evaluate in the
 * source file hands these to evaluate_function_limit_rule.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::function_statements {

struct FunctionStatements {
    static constexpr std::string_view ID = registry::FUNCTION_STATEMENTS;
    // A member pointer that picks this rule's section out of config::Rules.
    static constexpr auto SECTION = &config::Rules::function_statements;
    static constexpr Metric METRIC = Metric::Statements;

    // Statements of the function.
    static std::uint32_t value(const facts::FunctionFact& function, const analyzers::SourceFacts& file,
                               const Section<FunctionStatements>& section);
    // The limit is the section's max_statements.
    static std::uint32_t limit(const Section<FunctionStatements>& section) { return section.max_statements; }
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::function_statements
