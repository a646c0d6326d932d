/*
 * Reports imports whose module text is named by a configured entry. The language's separator lets
 * an entry cover its submodules. The earliest such entry in list order decides whether the file is
 * exempt.
 */
#include "rules/restricted_import.hpp"

#include "rules/module_path.hpp"
#include "rules/reference.hpp"

namespace trelvane::rules::restricted_import {

std::optional<violation::Violation> RestrictedImport::check(const facts::ImportFact& import,
                                                            const AllowingIndex<config::RestrictedImport>& modules) {
    const std::string_view module = import.text();
    // The first entry in list order among those whose name names the module.
    std::optional<std::size_t> entry;
    // Names are visited shortest first, not in list order, so the smallest position is kept here.
    // With "app" at 1 and "app/core" at 3 for "app/core/x", entry 1 decides.
    modules.names().each_naming(module, module_path::separator(import.file.language()), [&](std::size_t found) {
        if (!entry || found < *entry) {
            entry = found;
        }
    });
    // A module that no entry names passes, and so does one whose deciding entry allows the file.
    if (!entry || modules.allows(*entry, import.file)) {
        return std::nullopt;
    }
    return violation::Violation::restricted_import(std::string(module));
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<RestrictedImport>(
        config, std::move(found), [&](const config::RestrictedImportRule& section, Report& report) {
            reference::evaluate_import_rule<RestrictedImport>(files, AllowingIndex(section.modules), report);
        });
}

}  // namespace trelvane::rules::restricted_import
