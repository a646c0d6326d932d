/*
 * Reports a call whose whole callee text is listed for the file's language in the
 * dynamic-execution table. The call driver passes each call fact to `check`, which ignores the
 * section's settings.
 */
#include "rules/no_dynamic_execution.hpp"

#include "rules/reference.hpp"

namespace trelvane::rules::no_dynamic_execution {

std::optional<violation::Violation> NoDynamicExecution::check(const facts::CallFact& call,
                                                              const config::NoDynamicExecutionRule& /*section*/) {
    // Rust's list is empty, so a Rust call never matches here.
    if (!lists(DYNAMIC_EXECUTION_CALLS, call.text(), call.file.language())) {
        return std::nullopt;
    }
    // The violation holds its own copy of the callee text, not a view into the file.
    return violation::Violation::dynamic_execution(std::string(call.text()));
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<NoDynamicExecution>(
        config, std::move(found), [&](const config::NoDynamicExecutionRule& section, Report& report) {
            reference::evaluate_call_rule<NoDynamicExecution>(files, section, report);
        });
}

}  // namespace trelvane::rules::no_dynamic_execution
