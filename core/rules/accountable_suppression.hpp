#pragma once

#include <span>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "date/date.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/violation.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::rules::accountable_suppression {

struct AccountableSuppression {
    static constexpr const auto& KEY = config::rule::ACCOUNTABLE_SUPPRESSION;

    // Every defect of the directive, in defect order; empty for a sound one.
    static std::vector<violation::Violation> check(const suppression::Suppression& suppression,
                                                   const config::AccountableSuppressionRule& section,
                                                   const date::Date& today);
};

// The defects of the named identifiers in written order: unknown ones and those that cannot be
// suppressed.
std::vector<SuppressionDefect> named_rules(const std::vector<std::string>& rules);

// The findings of every suppression in collection order, at each suppression's own range.
std::vector<Finding> evaluate(std::span<const suppression::Suppression> suppressions, const config::Config& config,
                              const date::Date& today, std::vector<Finding> found = {});

}  // namespace trelvane::rules::accountable_suppression
