#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/allow_in.hpp"
#include "rules/drivers.hpp"
#include "rules/violation.hpp"

namespace trelvane::rules::forbidden_dependency {

// security/forbidden-dependency: the package that an import names, when the first entry of that
// exact name does not allow the file.
struct ForbiddenDependency {
    static constexpr const auto& KEY = config::rule::FORBIDDEN_DEPENDENCY;
    // Checked against the section's entries indexed by name.
    static std::optional<violation::Violation> check(const facts::ImportFact& import,
                                                     const AllowingIndex<config::ForbiddenDependency>& packages);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::forbidden_dependency
