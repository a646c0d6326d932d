#include "rules/no_comments.hpp"

namespace trelvane::rules::no_comments {

// Placeholder until the comment rules land.
std::vector<Finding> evaluate(Files /*files*/, const config::Config& /*config*/) { return {}; }

}  // namespace trelvane::rules::no_comments
