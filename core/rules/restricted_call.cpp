#include "rules/restricted_call.hpp"

namespace trelvane::rules::restricted_call {

// Placeholder until the call rules land.
std::vector<Finding> evaluate(Files /*files*/, const config::Config& /*config*/) { return {}; }

}  // namespace trelvane::rules::restricted_call
