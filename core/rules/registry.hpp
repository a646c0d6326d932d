#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "config/config.hpp"

namespace trelvane::rules::registry {

// The 21 rule identifiers, in registry order.
inline constexpr std::string_view FUNCTION_SIZE = "maintainability/function-size";
inline constexpr std::string_view FUNCTION_NESTING = "maintainability/function-nesting";
inline constexpr std::string_view FILE_SIZE = "maintainability/file-size";
inline constexpr std::string_view EMPTY_FUNCTION = "maintainability/empty-function";
inline constexpr std::string_view TODO_REQUIRES_REFERENCE = "policy/todo-requires-reference";
inline constexpr std::string_view PARAMETER_COUNT = "maintainability/parameter-count";
inline constexpr std::string_view DECISION_COMPLEXITY = "maintainability/decision-complexity";
inline constexpr std::string_view RETURN_COUNT = "maintainability/return-count";
inline constexpr std::string_view FUNCTION_STATEMENTS = "maintainability/function-statements";
inline constexpr std::string_view NO_COMMENTS = "style/no-comments";
inline constexpr std::string_view ACCOUNTABLE_SUPPRESSION = "policy/accountable-suppression";
inline constexpr std::string_view UNUSED_SUPPRESSION = "policy/unused-suppression";
inline constexpr std::string_view RESTRICTED_CALL = "architecture/restricted-call";
inline constexpr std::string_view NO_DYNAMIC_EXECUTION = "security/no-dynamic-execution";
inline constexpr std::string_view DIRECT_ENVIRONMENT_READ = "security/direct-environment-read";
inline constexpr std::string_view EXPLICIT_TIMER_DELAY = "reliability/explicit-timer-delay";
inline constexpr std::string_view NO_PRODUCTION_LOG = "logging/no-production-log";
inline constexpr std::string_view RESTRICTED_IMPORT = "architecture/restricted-import";
inline constexpr std::string_view DEPENDENCY_BOUNDARY = "architecture/dependency-boundary";
inline constexpr std::string_view FORBIDDEN_DEPENDENCY = "security/forbidden-dependency";
inline constexpr std::string_view FILENAME_CASE = "architecture/filename-case";

// The severity of the section that `Section` points at in `config::Rules`: off when it is unset.
template <auto Section>
config::Severity section_severity(const config::Config& config) {
    const auto& section = config.rules.*Section;
    return section ? section->severity : config::Severity::Off;
}

// One registry row.
struct Registration {
    std::string_view id;
    config::Severity (*severity)(const config::Config&);
    // Whether a suppression directive may name the rule.
    bool suppressible;
};

inline constexpr std::array<Registration, 21> RULE_REGISTRY = {{
    {FUNCTION_SIZE, &section_severity<&config::Rules::function_size>, true},
    {FUNCTION_NESTING, &section_severity<&config::Rules::function_nesting>, true},
    {FILE_SIZE, &section_severity<&config::Rules::file_size>, true},
    {EMPTY_FUNCTION, &section_severity<&config::Rules::empty_function>, true},
    {TODO_REQUIRES_REFERENCE, &section_severity<&config::Rules::todo_requires_reference>, true},
    {PARAMETER_COUNT, &section_severity<&config::Rules::parameter_count>, true},
    {DECISION_COMPLEXITY, &section_severity<&config::Rules::decision_complexity>, true},
    {RETURN_COUNT, &section_severity<&config::Rules::return_count>, true},
    {FUNCTION_STATEMENTS, &section_severity<&config::Rules::function_statements>, true},
    {NO_COMMENTS, &section_severity<&config::Rules::no_comments>, true},
    {ACCOUNTABLE_SUPPRESSION, &section_severity<&config::Rules::accountable_suppression>, false},
    {UNUSED_SUPPRESSION, &section_severity<&config::Rules::unused_suppression>, false},
    {RESTRICTED_CALL, &section_severity<&config::Rules::restricted_call>, true},
    {NO_DYNAMIC_EXECUTION, &section_severity<&config::Rules::no_dynamic_execution>, true},
    {DIRECT_ENVIRONMENT_READ, &section_severity<&config::Rules::direct_environment_read>, true},
    {EXPLICIT_TIMER_DELAY, &section_severity<&config::Rules::explicit_timer_delay>, true},
    {NO_PRODUCTION_LOG, &section_severity<&config::Rules::no_production_log>, true},
    {RESTRICTED_IMPORT, &section_severity<&config::Rules::restricted_import>, true},
    {DEPENDENCY_BOUNDARY, &section_severity<&config::Rules::dependency_boundary>, true},
    {FORBIDDEN_DEPENDENCY, &section_severity<&config::Rules::forbidden_dependency>, true},
    {FILENAME_CASE, &section_severity<&config::Rules::filename_case>, true},
}};

// The row whose identifier equals `id` byte for byte, or none.
std::optional<Registration> registration(std::string_view id);

}  // namespace trelvane::rules::registry
