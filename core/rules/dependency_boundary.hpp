#pragma once

#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::dependency_boundary {

struct DependencyBoundary {
    static constexpr std::string_view ID = registry::DEPENDENCY_BOUNDARY;
    static constexpr auto SECTION = &config::Rules::dependency_boundary;
};

std::vector<Finding> evaluate(Files files, const config::Config& config);

}  // namespace trelvane::rules::dependency_boundary
