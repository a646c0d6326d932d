/*
 * Holds the evaluator of every ordinary rule in one fixed array, which the rule pass calls in
 * order, each appending to the list the previous one returned.
 */
#include "rules/evaluators.hpp"

#include "rules/decision_complexity.hpp"
#include "rules/dependency_boundary.hpp"
#include "rules/direct_environment_read.hpp"
#include "rules/empty_function.hpp"
#include "rules/explicit_timer_delay.hpp"
#include "rules/file_size.hpp"
#include "rules/filename_case.hpp"
#include "rules/forbidden_dependency.hpp"
#include "rules/function_nesting.hpp"
#include "rules/function_size.hpp"
#include "rules/function_statements.hpp"
#include "rules/no_comments.hpp"
#include "rules/no_dynamic_execution.hpp"
#include "rules/no_production_log.hpp"
#include "rules/parameter_count.hpp"
#include "rules/restricted_call.hpp"
#include "rules/restricted_import.hpp"
#include "rules/return_count.hpp"
#include "rules/todo_requires_reference.hpp"

namespace trelvane::rules {

// This order is the order in which findings are appended before suppression filtering, and the
// final sort is stable, so it decides how findings equal on every sort key are ordered. The size
// is part of the type declared in the header, so adding a rule changes both.
const std::array<Evaluator, 19> RULE_EVALUATORS = {
    &function_size::evaluate,
    &function_nesting::evaluate,
    &file_size::evaluate,
    &empty_function::evaluate,
    &todo_requires_reference::evaluate,
    &parameter_count::evaluate,
    &decision_complexity::evaluate,
    &return_count::evaluate,
    &function_statements::evaluate,
    &no_comments::evaluate,
    &restricted_call::evaluate,
    &no_dynamic_execution::evaluate,
    &direct_environment_read::evaluate,
    &explicit_timer_delay::evaluate,
    &no_production_log::evaluate,
    &restricted_import::evaluate,
    &dependency_boundary::evaluate,
    &forbidden_dependency::evaluate,
    &filename_case::evaluate,
};

}  // namespace trelvane::rules
