#include "rules/scoped.hpp"

#include "glob/glob.hpp"

namespace trelvane::rules::scoped {

std::optional<std::size_t> specificity(const std::vector<std::string>& patterns, std::string_view path) {
    return longest(patterns, [path](std::string_view pattern) { return glob::matches(pattern, path); });
}

}  // namespace trelvane::rules::scoped
