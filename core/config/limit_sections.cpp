/*
 * Describes, as compile-time tables, the keys each rule section accepts. Each table names its
 * record and lists its fields in order, with the severity field first in every table. A required
 * field fails when its key is absent. A defaulted field takes a constant or the result of a
 * default function. An optional field leaves the record's member as constructed. The count
 * argument of each RecordTable equals the number of fields listed.
 */
#include "config/sections.hpp"

namespace trelvane::config::read {
// max-lines goes through read_nonzero_u32, so a zero limit is refused while reading. The limits in
// the tables below use read_u32, which lets zero through. Both skip flags default to true.
constexpr RecordTable<LineLimitRule, 4> line_limit_rule{
    "struct LineLimitRule",
    {{severity<LineLimitRule>(), required<&LineLimitRule::max_lines, read_nonzero_u32>("max-lines"),
      defaulted<&LineLimitRule::skip_blank_lines, read_bool, true>("skip-blank-lines"),
      defaulted<&LineLimitRule::skip_comments, read_bool, true>("skip-comments")}}};

constexpr RecordTable<FunctionNestingRule, 2> function_nesting_rule{
    "struct FunctionNestingRule",
    {{severity<FunctionNestingRule>(), required<&FunctionNestingRule::max_depth, read_u32>("max-depth")}}};

constexpr RecordTable<EmptyFunctionRule, 2> empty_function_rule{
    "struct EmptyFunctionRule",
    {{severity<EmptyFunctionRule>(), optional<&EmptyFunctionRule::allow_names, read_texts>("allow-names")}}};

constexpr RecordTable<TodoRequiresReferenceRule, 3> todo_requires_reference_rule{
    "struct TodoRequiresReferenceRule",
    {{severity<TodoRequiresReferenceRule>(),
      defaulted<&TodoRequiresReferenceRule::markers, read_texts, default_markers>("markers"),
      defaulted<&TodoRequiresReferenceRule::reference_prefixes, read_texts, default_reference_prefixes>(
          "reference-prefixes")}}};

constexpr RecordTable<ParameterCountRule, 2> parameter_count_rule{
    "struct ParameterCountRule",
    {{severity<ParameterCountRule>(), required<&ParameterCountRule::max_parameters, read_u32>("max-parameters")}}};

// read_u32 accepts 0 here; the bound of at least 1 is the one stated by the InvalidMaxComplexity
// error text.
constexpr RecordTable<DecisionComplexityRule, 2> decision_complexity_rule{
    "struct DecisionComplexityRule",
    {{severity<DecisionComplexityRule>(),
      required<&DecisionComplexityRule::max_complexity, read_u32>("max-complexity")}}};

constexpr RecordTable<ReturnCountRule, 2> return_count_rule{
    "struct ReturnCountRule",
    {{severity<ReturnCountRule>(), required<&ReturnCountRule::max_returns, read_u32>("max-returns")}}};

constexpr RecordTable<FunctionStatementsRule, 2> function_statements_rule{
    "struct FunctionStatementsRule",
    {{severity<FunctionStatementsRule>(),
      required<&FunctionStatementsRule::max_statements, read_u32>("max-statements")}}};

constexpr RecordTable<NoCommentsRule, 2> no_comments_rule{
    "struct NoCommentsRule",
    {{severity<NoCommentsRule>(),
      defaulted<&NoCommentsRule::allow_doc_comments, read_bool, true>("allow-doc-comments")}}};

// Both flags default to false, so a suppression needs neither an owner nor an expiry unless the
// document turns them on.
constexpr RecordTable<AccountableSuppressionRule, 3> accountable_suppression_rule{
    "struct AccountableSuppressionRule",
    {{severity<AccountableSuppressionRule>(),
      defaulted<&AccountableSuppressionRule::require_owner, read_bool, false>("require-owner"),
      defaulted<&AccountableSuppressionRule::require_expiry, read_bool, false>("require-expiry")}}};

// This table and the two like it below have only the severity key, so any other key in their
// sections is an unknown field.
constexpr RecordTable<UnusedSuppressionRule, 1> unused_suppression_rule{"struct UnusedSuppressionRule",
                                                                        {{severity<UnusedSuppressionRule>()}}};

constexpr RecordTable<NoDynamicExecutionRule, 1> no_dynamic_execution_rule{"struct NoDynamicExecutionRule",
                                                                           {{severity<NoDynamicExecutionRule>()}}};

constexpr RecordTable<DirectEnvironmentReadRule, 2> direct_environment_read_rule{
    "struct DirectEnvironmentReadRule",
    {{severity<DirectEnvironmentReadRule>(),
      defaulted<&DirectEnvironmentReadRule::allow_in, read_texts, default_configuration_paths>("allow-in")}}};

constexpr RecordTable<ExplicitTimerDelayRule, 1> explicit_timer_delay_rule{"struct ExplicitTimerDelayRule",
                                                                           {{severity<ExplicitTimerDelayRule>()}}};

constexpr RecordTable<NoProductionLogRule, 2> no_production_log_rule{
    "struct NoProductionLogRule",
    {{severity<NoProductionLogRule>(), optional<&NoProductionLogRule::allow_in, read_texts>("allow-in")}}};

}  // namespace trelvane::config::read
