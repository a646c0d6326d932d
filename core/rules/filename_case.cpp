#include "rules/filename_case.hpp"

namespace trelvane::rules::filename_case {

// Placeholder until the file-name rule land.
std::vector<Finding> evaluate(Files /*files*/, const config::Config& /*config*/) { return {}; }

}  // namespace trelvane::rules::filename_case
