/*
 * Reports each suppression directive that names an enabled, suppressible rule yet silences none of
 * the unfiltered findings. `evaluate` asks `suppression::coverage` which suppressions are used,
 * then walks the suppressions in order and adds one finding per unused one through a `Report` that
 * appends to the returned vector.
 */
#include "rules/unused_suppression.hpp"

#include <algorithm>

#include "rules/registry.hpp"
#include "suppression/coverage.hpp"

namespace trelvane::rules::unused_suppression {

namespace {

// Whether one of the named rules is registered, suppressible and enabled.
bool names_enabled_rule(const suppression::Suppression& suppression, const config::Config& config) {
    // An empty rule list, or one naming only unknown, unsuppressible or disabled rules, yields
    // false, so such a suppression is never reported as unused here.
    return std::ranges::any_of(suppression.rules, [&](const std::string& rule) {
        const auto row = registry::registration(rule);
        return row && row->suppressible && row->severity(config) != config::Severity::Off;
    });
}

}  // namespace

std::vector<Finding> evaluate(std::span<const suppression::Suppression> suppressions,
                              const std::vector<Finding>& unfiltered, const config::Config& config) {
    const auto& section = config.rules.unused_suppression;
    std::vector<Finding> found;
    if (!section || section->severity == config::Severity::Off || suppressions.empty()) {
        return found;
    }
    // `used` runs parallel to `suppressions`: entry i tells whether suppression i covers at least
    // one finding of `unfiltered`.
    const std::vector<bool> used = suppression::coverage(unfiltered, suppressions).used;
    Report report(found, RuleInfo{RuleId::of(config::rule::UNUSED_SUPPRESSION.id), section->severity});
    for (std::size_t i = 0; i < suppressions.size(); ++i) {
        const auto& suppression = suppressions[i];
        // Suppressions whose target is marked as having no enclosing declaration are passed over
        // here as well as used ones.
        if (!names_enabled_rule(suppression, config) || suppression.target.is_no_enclosing() || used[i]) {
            continue;
        }
        report.add(suppression.file, static_cast<std::size_t>(suppression.start),
                   static_cast<std::size_t>(suppression.end), violation::Violation::unused_suppression());
    }
    return found;
}

}  // namespace trelvane::rules::unused_suppression
