/*
 * Reports an import whose package has an entry in the forbidden-dependency section, unless that
 * entry allows the importing file. evaluate runs the shared import driver over the files with the
 * section's packages indexed by name.
 */
#include "rules/forbidden_dependency.hpp"

#include "rules/module_path.hpp"
#include "rules/reference.hpp"

namespace trelvane::rules::forbidden_dependency {

std::optional<violation::Violation> ForbiddenDependency::check(
    const facts::ImportFact& import, const AllowingIndex<config::ForbiddenDependency>& packages) {
    // Relative or local imports yield no package and are never reported.
    const auto package = module_path::package(import.text(), import.file.language());
    if (!package) {
        return std::nullopt;
    }
    const std::optional<std::size_t> entry = packages.names().position(*package);
    // Only an indexed name counts; the entry's own allowance can exempt the file.
    if (!entry || packages.allows(*entry, import.file)) {
        return std::nullopt;
    }
    // Copied, because the package is a view into the import's text.
    return violation::Violation::forbidden_dependency(std::string(*package));
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<ForbiddenDependency>(
        config, std::move(found), [&](const config::ForbiddenDependencyRule& section, Report& report) {
            reference::evaluate_import_rule<ForbiddenDependency>(files, AllowingIndex(section.packages), report);
        });
}

}  // namespace trelvane::rules::forbidden_dependency
