#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <ranges>
#include <string_view>

#include "config/config.hpp"
#include "rules/dependency_boundary.hpp"
#include "rules/direct_environment_read.hpp"
#include "rules/drivers.hpp"
#include "rules/empty_function.hpp"
#include "rules/explicit_timer_delay.hpp"
#include "rules/file_size.hpp"
#include "rules/filename_case.hpp"
#include "rules/finding.hpp"
#include "rules/forbidden_dependency.hpp"
#include "rules/function_size.hpp"
#include "rules/metric_limits.hpp"
#include "rules/no_comments.hpp"
#include "rules/no_dynamic_execution.hpp"
#include "rules/no_production_log.hpp"
#include "rules/restricted_call.hpp"
#include "rules/restricted_import.hpp"
#include "rules/rule_id.hpp"
#include "rules/todo_requires_reference.hpp"

namespace trelvane::rules::registry {

// The severity of the section that `Field` points at in `config::Rules`: off when it is unset.
template <auto Field>
config::Severity section_severity(const config::Config& config) {
    const auto& section = config.rules.*Field;
    return section ? section->severity : config::Severity::Off;
}

// One registry row: a rule's identity, the severity of its section, whether a suppression directive
// may name it, and its evaluator.
struct Registration {
    std::string_view id;
    config::Severity (*severity)(const config::Config&);
    bool suppressible;
    // None for the two accountability rules, which the rule pass runs in steps of their own after the
    // findings are filtered.
    std::optional<Evaluator> evaluator;
};

// An ordinary rule: suppressible, run by its evaluator.
template <auto Field>
constexpr Registration evaluated(config::RuleKey<Field> key, Evaluator evaluator) {
    return {key.id, &section_severity<Field>, true, evaluator};
}

// An accountability rule: what holds suppressions to account can be neither suppressed nor run
// before the suppressions are applied.
template <auto Field>
constexpr Registration accountability(config::RuleKey<Field> key) {
    return {key.id, &section_severity<Field>, false, std::nullopt};
}

inline constexpr std::array<Registration, config::RULE_IDS.size()> RULE_REGISTRY = {{
    evaluated(config::rule::FUNCTION_SIZE, function_size::evaluate),
    evaluated(config::rule::FUNCTION_NESTING, function_nesting::evaluate),
    evaluated(config::rule::FILE_SIZE, file_size::evaluate),
    evaluated(config::rule::EMPTY_FUNCTION, empty_function::evaluate),
    evaluated(config::rule::TODO_REQUIRES_REFERENCE, todo_requires_reference::evaluate),
    evaluated(config::rule::PARAMETER_COUNT, parameter_count::evaluate),
    evaluated(config::rule::DECISION_COMPLEXITY, decision_complexity::evaluate),
    evaluated(config::rule::RETURN_COUNT, return_count::evaluate),
    evaluated(config::rule::FUNCTION_STATEMENTS, function_statements::evaluate),
    evaluated(config::rule::NO_COMMENTS, no_comments::evaluate),
    accountability(config::rule::ACCOUNTABLE_SUPPRESSION),
    accountability(config::rule::UNUSED_SUPPRESSION),
    evaluated(config::rule::RESTRICTED_CALL, restricted_call::evaluate),
    evaluated(config::rule::NO_DYNAMIC_EXECUTION, no_dynamic_execution::evaluate),
    evaluated(config::rule::DIRECT_ENVIRONMENT_READ, direct_environment_read::evaluate),
    evaluated(config::rule::EXPLICIT_TIMER_DELAY, explicit_timer_delay::evaluate),
    evaluated(config::rule::NO_PRODUCTION_LOG, no_production_log::evaluate),
    evaluated(config::rule::RESTRICTED_IMPORT, restricted_import::evaluate),
    evaluated(config::rule::DEPENDENCY_BOUNDARY, dependency_boundary::evaluate),
    evaluated(config::rule::FORBIDDEN_DEPENDENCY, forbidden_dependency::evaluate),
    evaluated(config::rule::FILENAME_CASE, filename_case::evaluate),
}};

static_assert(std::ranges::equal(RULE_REGISTRY, config::RULE_IDS, {}, &Registration::id),
              "the registry holds every configured rule, in the configuration's order, so that a "
              "RuleId's row is its registry row");
static_assert(std::ranges::all_of(RULE_REGISTRY,
                                  [](const Registration& row) {
                                      return row.evaluator.has_value() == row.suppressible;
                                  }),
              "the rules without an evaluator are exactly those that cannot be suppressed");

// The row whose identifier equals `id` byte for byte, or none.
std::optional<Registration> registration(std::string_view id);

}  // namespace trelvane::rules::registry

namespace trelvane::rules {

// The evaluators of the ordinary rules, in registry order: every row's but the accountability rules'.
inline constexpr auto RULE_EVALUATORS = [] {
    constexpr auto evaluated = [](const registry::Registration& row) { return row.evaluator.has_value(); };
    std::array<Evaluator, std::ranges::count_if(registry::RULE_REGISTRY, evaluated)> evaluators{};
    std::ranges::copy(registry::RULE_REGISTRY | std::views::filter(evaluated) |
                          std::views::transform([](const registry::Registration& row) { return *row.evaluator; }),
                      evaluators.begin());
    return evaluators;
}();

}  // namespace trelvane::rules
