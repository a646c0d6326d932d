#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trelvane::rules {

// Whether any of the path patterns, tried in order, matches the repository-relative path; an empty
// list allows nothing.
bool allows(const std::vector<std::string>& patterns, std::string_view path);

}  // namespace trelvane::rules
