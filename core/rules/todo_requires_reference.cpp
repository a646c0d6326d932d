#include "rules/todo_requires_reference.hpp"

namespace trelvane::rules::todo_requires_reference {

// Placeholder until the comment rules land.
std::vector<Finding> evaluate(Files /*files*/, const config::Config& /*config*/) { return {}; }

}  // namespace trelvane::rules::todo_requires_reference
