#pragma once

#include <vector>

#include "config/config.hpp"
#include "date/date.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"

namespace trelvane::rules {

// The rule pass: every enabled rule over the facts of the analysed files (in scan order), the
// findings that suppressions cover removed, the suppression accountability findings added, all
// sorted by path, line, column and rule identifier. Pure; never fails.
std::vector<Finding> evaluate(Files files, const config::Config& config, const date::Date& today);

}  // namespace trelvane::rules
