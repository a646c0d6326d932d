#include "rules/dependency_boundary.hpp"

#include "rules/module_path.hpp"
#include "rules/reference.hpp"
#include "rules/scoped.hpp"

namespace trelvane::rules::dependency_boundary {

std::optional<std::size_t> names(const config::Layer& layer, const facts::ImportFact& import) {
    return scoped::longest(layer.modules, [&import](std::string_view module) {
        return module_path::names(module, import.text(), import.file.language());
    });
}

std::optional<violation::Violation> DependencyBoundary::check(const facts::ImportFact& import,
                                                              const config::DependencyBoundaryRule& section) {
    const auto from = scoped::most_specific(section.layers, import.file);
    if (!from) {
        return std::nullopt;
    }
    const auto to = scoped::greatest(section.layers, [&import](const config::Layer& layer) { return names(layer, import); });
    if (!to || *to >= *from) {
        return std::nullopt;
    }
    return violation::Violation::dependency_boundary(section.layers[*from].name, section.layers[*to].name);
}

std::vector<Finding> evaluate(Files files, const config::Config& config) {
    return evaluate_rule<DependencyBoundary>(config, [&](const config::DependencyBoundaryRule& section) {
        return reference::evaluate_import_rule<DependencyBoundary>(files, section);
    });
}

}  // namespace trelvane::rules::dependency_boundary
