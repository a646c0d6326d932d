/*
 * Declares the key table of the top-level document and of each rule's section record. Each table
 * is a `RecordTable` whose second argument is its number of keys, and that number is checked
 * against the 64-key limit in `read_record`. `Section` binds a rule identifier to its table at
 * compile time, and the `Sections` tuple lists 21 sections in registry order, an order that
 * differs from the declarations. Code walking the tuple reaches each rule and its table through
 * the static members alone. `line_limit_rule` serves both FUNCTION_SIZE and FILE_SIZE, so both
 * sections read the same record type.
 */
#pragma once

#include <tuple>

#include "config/config.hpp"
#include "config/record.hpp"
#include "config/values.hpp"

// The key tables of the document and of the rule section records.
namespace trelvane::config::read {

// The top-level keys (defined in parse.cpp).
extern const RecordTable<Config, 5> config_table;

// The required "severity" key that every section record has first.
template <class R>
constexpr Field<R> severity() {
    // The member pointer fixes the record type, so this works for any R whose `severity` member
    // `read_severity` can fill. Marking it required makes a section without "severity" fail with a
    // missing-field error.
    return required<&R::severity, read_severity>("severity");
}

// The key count in each declaration must match the definition's field array, or the two
// declarations name different types.
extern const RecordTable<LineLimitRule, 4> line_limit_rule;
extern const RecordTable<FunctionNestingRule, 2> function_nesting_rule;
extern const RecordTable<EmptyFunctionRule, 2> empty_function_rule;
extern const RecordTable<TodoRequiresReferenceRule, 3> todo_requires_reference_rule;
extern const RecordTable<ParameterCountRule, 2> parameter_count_rule;
extern const RecordTable<DecisionComplexityRule, 2> decision_complexity_rule;
extern const RecordTable<ReturnCountRule, 2> return_count_rule;
extern const RecordTable<FunctionStatementsRule, 2> function_statements_rule;
extern const RecordTable<NoCommentsRule, 2> no_comments_rule;
extern const RecordTable<AccountableSuppressionRule, 3> accountable_suppression_rule;
extern const RecordTable<UnusedSuppressionRule, 1> unused_suppression_rule;
extern const RecordTable<NoDynamicExecutionRule, 1> no_dynamic_execution_rule;
extern const RecordTable<DirectEnvironmentReadRule, 2> direct_environment_read_rule;
extern const RecordTable<ExplicitTimerDelayRule, 1> explicit_timer_delay_rule;
extern const RecordTable<NoProductionLogRule, 2> no_production_log_rule;

extern const RecordTable<RestrictedCallRule, 2> restricted_call_rule;
extern const RecordTable<RestrictedImportRule, 2> restricted_import_rule;
extern const RecordTable<ForbiddenDependencyRule, 2> forbidden_dependency_rule;
extern const RecordTable<DependencyBoundaryRule, 2> dependency_boundary_rule;
extern const RecordTable<FilenameCaseRule, 3> filename_case_rule;

// A rule's section: the rule (its identifier and its field of Rules) and the key table of its record.
template <const auto& Key, const auto& Table>
struct Section {
    // Static constexpr references keep the addresses of the rule and its table. Code given only
    // the tuple element type can therefore read both without making an object.
    static constexpr const auto& KEY = Key;
    static constexpr const auto& TABLE = Table;
};

// Every rule's section, in registry order.
using Sections = std::tuple<
    Section<rule::FUNCTION_SIZE, line_limit_rule>, Section<rule::FUNCTION_NESTING, function_nesting_rule>,
    Section<rule::FILE_SIZE, line_limit_rule>, Section<rule::EMPTY_FUNCTION, empty_function_rule>,
    Section<rule::TODO_REQUIRES_REFERENCE, todo_requires_reference_rule>,
    Section<rule::PARAMETER_COUNT, parameter_count_rule>, Section<rule::DECISION_COMPLEXITY, decision_complexity_rule>,
    Section<rule::RETURN_COUNT, return_count_rule>, Section<rule::FUNCTION_STATEMENTS, function_statements_rule>,
    Section<rule::NO_COMMENTS, no_comments_rule>, Section<rule::ACCOUNTABLE_SUPPRESSION, accountable_suppression_rule>,
    Section<rule::UNUSED_SUPPRESSION, unused_suppression_rule>, Section<rule::RESTRICTED_CALL, restricted_call_rule>,
    Section<rule::NO_DYNAMIC_EXECUTION, no_dynamic_execution_rule>,
    Section<rule::DIRECT_ENVIRONMENT_READ, direct_environment_read_rule>,
    Section<rule::EXPLICIT_TIMER_DELAY, explicit_timer_delay_rule>,
    Section<rule::NO_PRODUCTION_LOG, no_production_log_rule>, Section<rule::RESTRICTED_IMPORT, restricted_import_rule>,
    Section<rule::DEPENDENCY_BOUNDARY, dependency_boundary_rule>,
    Section<rule::FORBIDDEN_DEPENDENCY, forbidden_dependency_rule>, Section<rule::FILENAME_CASE, filename_case_rule>>;

}  // namespace trelvane::config::read
