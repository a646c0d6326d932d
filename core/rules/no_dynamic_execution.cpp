#include "rules/no_dynamic_execution.hpp"

namespace trelvane::rules::no_dynamic_execution {

// Placeholder until the call rules land.
std::vector<Finding> evaluate(Files /*files*/, const config::Config& /*config*/) { return {}; }

}  // namespace trelvane::rules::no_dynamic_execution
