#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/allow_in.hpp"
#include "rules/drivers.hpp"
#include "rules/violation.hpp"

namespace trelvane::rules::restricted_import {

// architecture/restricted-import: the first entry that names the imported module decides; it is
// reported unless that entry allows the file.
struct RestrictedImport {
    static constexpr const auto& KEY = config::rule::RESTRICTED_IMPORT;
    // Checked against the section's entries indexed by name.
    static std::optional<violation::Violation> check(const facts::ImportFact& import,
                                                     const AllowingIndex<config::RestrictedImport>& modules);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::restricted_import
