#pragma once

#include <array>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"

namespace trelvane::rules {

// The evaluator of one rule: its findings over all files (none when its section is unset or off),
// appended to the list given and returned with it.
using Evaluator = std::vector<Finding> (*)(Files files, const config::Config& config, std::vector<Finding> found);

// The 19 evaluators of the ordinary rules, in registry order without the two suppression rules.
extern const std::array<Evaluator, 19> RULE_EVALUATORS;

}  // namespace trelvane::rules
