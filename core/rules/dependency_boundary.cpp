#include "rules/dependency_boundary.hpp"

namespace trelvane::rules::dependency_boundary {

// Placeholder until the import rules land.
std::vector<Finding> evaluate(Files /*files*/, const config::Config& /*config*/) { return {}; }

}  // namespace trelvane::rules::dependency_boundary
