#pragma once

#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::restricted_import {

struct RestrictedImport {
    static constexpr std::string_view ID = registry::RESTRICTED_IMPORT;
    static constexpr auto SECTION = &config::Rules::restricted_import;
};

std::vector<Finding> evaluate(Files files, const config::Config& config);

}  // namespace trelvane::rules::restricted_import
