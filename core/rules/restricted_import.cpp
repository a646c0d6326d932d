#include "rules/restricted_import.hpp"

#include <algorithm>

#include "rules/allow_in.hpp"
#include "rules/module_path.hpp"
#include "rules/reference.hpp"

namespace trelvane::rules::restricted_import {

std::optional<violation::Violation> RestrictedImport::check(const facts::ImportFact& import,
                                                            const config::RestrictedImportRule& section) {
    const std::string_view module = import.text();
    const auto entry = std::ranges::find_if(section.modules, [&](const config::RestrictedImport& candidate) {
        return module_path::names(candidate.name, module, import.file.language());
    });
    if (entry == section.modules.end() || allows(entry->allow_in, import.file.display())) {
        return std::nullopt;
    }
    return violation::Violation::restricted_import(std::string(module));
}

std::vector<Finding> evaluate(Files files, const config::Config& config) {
    return evaluate_rule<RestrictedImport>(config, [&](const config::RestrictedImportRule& section) {
        return reference::evaluate_import_rule<RestrictedImport>(files, section);
    });
}

}  // namespace trelvane::rules::restricted_import
