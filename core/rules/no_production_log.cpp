#include "rules/no_production_log.hpp"

namespace trelvane::rules::no_production_log {

// Placeholder until the call rules land.
std::vector<Finding> evaluate(Files /*files*/, const config::Config& /*config*/) { return {}; }

}  // namespace trelvane::rules::no_production_log
