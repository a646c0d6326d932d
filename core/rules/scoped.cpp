#include "rules/scoped.hpp"

#include "glob/glob.hpp"

namespace trelvane::rules::scoped {

std::optional<std::size_t> specificity(const std::vector<std::string>& patterns, std::string_view path) {
    std::optional<std::size_t> longest;
    for (const auto& pattern : patterns) {
        if ((!longest || pattern.size() > *longest) && glob::matches(pattern, path)) {
            longest = pattern.size();
        }
    }
    return longest;
}

}  // namespace trelvane::rules::scoped
