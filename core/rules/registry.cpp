#include "rules/registry.hpp"

#include <algorithm>

namespace trelvane::rules::registry {

std::optional<Registration> registration(std::string_view id) {
    const auto row = std::ranges::find(RULE_REGISTRY, id, &Registration::id);
    if (row == RULE_REGISTRY.end()) {
        return std::nullopt;
    }
    return *row;
}

}  // namespace trelvane::rules::registry
