/*
 * Provides the "recommended@1" suite: recommended gives each still-unset rule section of a
 * configuration fixed defaults at severity error, one fill call per rule. Sections that are
 * already set stay untouched, so any value a configuration gives wins over the suite.
 */
#include <utility>

#include "suites/suites.hpp"

namespace trelvane::suites {
namespace {

using config::Severity;
namespace rule = config::rule;

// Gives the section of the rule `key` the settings when it is unset.
template <auto Field>
void fill(config::Rules& rules, config::RuleKey<Field> /*key*/, config::SectionOf<Field> settings) {
    // The key argument only lets Field be deduced. A section counts as unset when it tests false,
    // and only then is the whole default moved in.
    if (!(rules.*Field)) {
        rules.*Field = std::move(settings);
    }
}

}  // namespace

void recommended(config::Rules& rules) {
    constexpr Severity kError = Severity::Error;
    // Each brace list builds the rule's section with severity first; its other values go to that
    // section's later fields.
    fill(rules, rule::FUNCTION_SIZE, {kError, 50, true, true});
    fill(rules, rule::FUNCTION_NESTING, {kError, 2});
    fill(rules, rule::FILE_SIZE, {kError, 500, true, true});
    fill(rules, rule::EMPTY_FUNCTION, {kError, {}});
    fill(rules, rule::TODO_REQUIRES_REFERENCE,
         {kError, config::default_markers(), config::default_reference_prefixes()});
    fill(rules, rule::PARAMETER_COUNT, {kError, 4});
    fill(rules, rule::DECISION_COMPLEXITY, {kError, 5});
    fill(rules, rule::RETURN_COUNT, {kError, 6});
    fill(rules, rule::FUNCTION_STATEMENTS, {kError, 14});
    fill(rules, rule::NO_COMMENTS, {kError, false});
    fill(rules, rule::ACCOUNTABLE_SUPPRESSION, {kError, true, true});
    fill(rules, rule::UNUSED_SUPPRESSION, {kError});
    fill(rules, rule::RESTRICTED_CALL, {kError, {}});
    fill(rules, rule::NO_DYNAMIC_EXECUTION, {kError});
    fill(rules, rule::DIRECT_ENVIRONMENT_READ, {kError, config::default_configuration_paths()});
    fill(rules, rule::EXPLICIT_TIMER_DELAY, {kError});
    fill(rules, rule::NO_PRODUCTION_LOG, {kError, {}});
    fill(rules, rule::RESTRICTED_IMPORT, {kError, {}});
    fill(rules, rule::DEPENDENCY_BOUNDARY, {kError, {}});
    fill(rules, rule::FORBIDDEN_DEPENDENCY, {kError, {}});
    fill(rules, rule::FILENAME_CASE, {kError, {}, {}});
}

}  // namespace trelvane::suites
