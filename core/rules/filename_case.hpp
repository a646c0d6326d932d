#pragma once

#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::filename_case {

struct FilenameCase {
    static constexpr std::string_view ID = registry::FILENAME_CASE;
    static constexpr auto SECTION = &config::Rules::filename_case;
};

std::vector<Finding> evaluate(Files files, const config::Config& config);

}  // namespace trelvane::rules::filename_case
