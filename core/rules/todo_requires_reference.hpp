#pragma once

#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::todo_requires_reference {

struct TodoRequiresReference {
    static constexpr std::string_view ID = registry::TODO_REQUIRES_REFERENCE;
    static constexpr auto SECTION = &config::Rules::todo_requires_reference;
};

std::vector<Finding> evaluate(Files files, const config::Config& config);

}  // namespace trelvane::rules::todo_requires_reference
