#include "rules/restricted_import.hpp"

namespace trelvane::rules::restricted_import {

// Placeholder until the import rules land.
std::vector<Finding> evaluate(Files /*files*/, const config::Config& /*config*/) { return {}; }

}  // namespace trelvane::rules::restricted_import
