#include <optional>
#include <utility>

#include "suites/suites.hpp"

namespace trelvane::suites {
namespace {

using config::Severity;

template <typename Section>
void fill(std::optional<Section>& section, Section settings) {
    if (!section) {
        section = std::move(settings);
    }
}

}  // namespace

void recommended(config::Rules& rules) {
    constexpr Severity kError = Severity::Error;
    fill(rules.function_size, config::LineLimitRule{kError, 50, true, true});
    fill(rules.function_nesting, config::FunctionNestingRule{kError, 2});
    fill(rules.file_size, config::LineLimitRule{kError, 500, true, true});
    fill(rules.empty_function, config::EmptyFunctionRule{kError, {}});
    fill(rules.todo_requires_reference,
         config::TodoRequiresReferenceRule{kError, config::default_markers(), config::default_reference_prefixes()});
    fill(rules.parameter_count, config::ParameterCountRule{kError, 4});
    fill(rules.decision_complexity, config::DecisionComplexityRule{kError, 5});
    fill(rules.return_count, config::ReturnCountRule{kError, 6});
    fill(rules.function_statements, config::FunctionStatementsRule{kError, 14});
    fill(rules.no_comments, config::NoCommentsRule{kError, false});
    fill(rules.accountable_suppression, config::AccountableSuppressionRule{kError, true, true});
    fill(rules.unused_suppression, config::UnusedSuppressionRule{kError});
    fill(rules.restricted_call, config::RestrictedCallRule{kError, {}});
    fill(rules.no_dynamic_execution, config::NoDynamicExecutionRule{kError});
    fill(rules.direct_environment_read,
         config::DirectEnvironmentReadRule{kError, config::default_configuration_paths()});
    fill(rules.explicit_timer_delay, config::ExplicitTimerDelayRule{kError});
    fill(rules.no_production_log, config::NoProductionLogRule{kError, {}});
    fill(rules.restricted_import, config::RestrictedImportRule{kError, {}});
    fill(rules.dependency_boundary, config::DependencyBoundaryRule{kError, {}});
    fill(rules.forbidden_dependency, config::ForbiddenDependencyRule{kError, {}});
    fill(rules.filename_case, config::FilenameCaseRule{kError, {}, {}});
}

}  // namespace trelvane::suites
