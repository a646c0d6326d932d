#include "rules/allow_in.hpp"

#include <algorithm>

#include "glob/glob.hpp"

namespace trelvane::rules {

bool allows(const std::vector<std::string>& patterns, std::string_view path) {
    return std::ranges::any_of(patterns, [path](const std::string& pattern) { return glob::matches(pattern, path); });
}

}  // namespace trelvane::rules
