/*
 * Finds a rule's registry row by identifier text, through RuleId's row, which equals its registry
 * row.
 */
#include "rules/registry.hpp"

namespace trelvane::rules::registry {

std::optional<Registration> registration(std::string_view id) {
    const auto rule = RuleId::find(id);
    if (!rule) {
        return std::nullopt;
    }
    return RULE_REGISTRY[rule->row()];
}

}  // namespace trelvane::rules::registry
