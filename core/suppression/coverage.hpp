#pragma once

// Coverage of a whole list of findings by a whole list of suppressions, found without testing
// every pair: a finding meets only the suppressions of its own file whose target holds it.

#include <span>
#include <vector>

#include "rules/finding.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::suppression {

// The pairs for which `Suppression::covers` holds, seen from both sides.
struct Coverage {
    // Per finding: whether at least one suppression covers it.
    std::vector<bool> covered;
    // Per suppression: whether it covers at least one finding.
    std::vector<bool> used;
};

Coverage coverage(std::span<const rules::Finding> findings, std::span<const Suppression> suppressions);

}  // namespace trelvane::suppression
