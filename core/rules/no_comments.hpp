#pragma once

#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::no_comments {

struct NoComments {
    static constexpr std::string_view ID = registry::NO_COMMENTS;
    static constexpr auto SECTION = &config::Rules::no_comments;
};

std::vector<Finding> evaluate(Files files, const config::Config& config);

}  // namespace trelvane::rules::no_comments
