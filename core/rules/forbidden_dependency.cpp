#include "rules/forbidden_dependency.hpp"

namespace trelvane::rules::forbidden_dependency {

// Placeholder until the import rules land.
std::vector<Finding> evaluate(Files /*files*/, const config::Config& /*config*/) { return {}; }

}  // namespace trelvane::rules::forbidden_dependency
