#include "rules/forbidden_dependency.hpp"

#include <algorithm>

#include "rules/allow_in.hpp"
#include "rules/module_path.hpp"
#include "rules/reference.hpp"

namespace trelvane::rules::forbidden_dependency {

std::optional<violation::Violation> ForbiddenDependency::check(const facts::ImportFact& import,
                                                               const config::ForbiddenDependencyRule& section) {
    const auto package = module_path::package(import.text(), import.file.language());
    if (!package) {
        return std::nullopt;
    }
    const auto entry = std::ranges::find(section.packages, *package, &config::ForbiddenDependency::name);
    if (entry == section.packages.end() || allows(entry->allow_in, import.file.display())) {
        return std::nullopt;
    }
    return violation::Violation::forbidden_dependency(std::string(*package));
}

std::vector<Finding> evaluate(Files files, const config::Config& config) {
    return evaluate_rule<ForbiddenDependency>(config, [&](const config::ForbiddenDependencyRule& section) {
        return reference::evaluate_import_rule<ForbiddenDependency>(files, section);
    });
}

}  // namespace trelvane::rules::forbidden_dependency
