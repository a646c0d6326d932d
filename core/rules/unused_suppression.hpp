#pragma once

#include <span>
#include <vector>

#include "config/config.hpp"
#include "rules/finding.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::rules::unused_suppression {

// The suppressions, in collection order, that name an enabled suppressible rule and cover no
// finding of the unfiltered list; each at the suppression's own range.
std::vector<Finding> evaluate(std::span<const suppression::Suppression> suppressions,
                              const std::vector<Finding>& unfiltered, const config::Config& config);

}  // namespace trelvane::rules::unused_suppression
