#include "rules/no_dynamic_execution.hpp"

#include "rules/reference.hpp"

namespace trelvane::rules::no_dynamic_execution {

std::optional<violation::Violation> NoDynamicExecution::check(const facts::CallFact& call,
                                                              const config::NoDynamicExecutionRule&) {
    if (!lists(DYNAMIC_EXECUTION_CALLS, call.text(), call.file.language())) {
        return std::nullopt;
    }
    return violation::Violation::dynamic_execution(std::string(call.text()));
}

std::vector<Finding> evaluate(Files files, const config::Config& config) {
    return evaluate_rule<NoDynamicExecution>(config, [&](const config::NoDynamicExecutionRule& section) {
        return reference::evaluate_call_rule<NoDynamicExecution>(files, section);
    });
}

}  // namespace trelvane::rules::no_dynamic_execution
