#pragma once

#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::forbidden_dependency {

struct ForbiddenDependency {
    static constexpr std::string_view ID = registry::FORBIDDEN_DEPENDENCY;
    static constexpr auto SECTION = &config::Rules::forbidden_dependency;
};

std::vector<Finding> evaluate(Files files, const config::Config& config);

}  // namespace trelvane::rules::forbidden_dependency
