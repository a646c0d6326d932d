/*
 * Enforces layer order on imports. The importing file is placed in a layer by its path, and the
 * imported module by the layers' module lists. An import into a layer listed earlier than the
 * importer's own becomes a violation. `Layers` indexes every module entry once per section in a
 * TextTable. `evaluate` resolves the importing file's layer once per file through LastFile before
 * calling `check` for each import.
 */
#include "rules/dependency_boundary.hpp"

#include "rules/last_file.hpp"
#include "rules/module_path.hpp"
#include "rules/scoped.hpp"

namespace trelvane::rules::dependency_boundary {

std::optional<std::size_t> names(const config::Layer& layer, const facts::ImportFact& import) {
    // The module test is language-aware through module_path::names, and scoped::longest keeps the
    // longest module that passes it.
    return scoped::longest(layer.modules, [&import](std::string_view module) {
        return module_path::names(module, import.text(), import.file.language());
    });
}

DependencyBoundary::Layers::Layers(const config::DependencyBoundaryRule& section) : section_(section) {
    for (std::size_t i = 0; i < section.layers.size(); ++i) {
        for (const std::string& module : section.layers[i].modules) {
            // Layers are inserted in list order and the stored value is overwritten each time. A
            // module listed by several layers therefore ends up mapped to the last of them.
            last_layer_.insert(module, i) = i;
        }
    }
}

std::optional<std::size_t> DependencyBoundary::Layers::imported(const facts::ImportFact& import) const {
    // The longest entry that names the module decides; of the layers that list it, the last.
    std::optional<std::size_t> layer;
    last_layer_.each_naming(import.text(), module_path::separator(import.file.language()),
                            [&](std::size_t found) { layer = found; });
    return layer;
}

std::optional<violation::Violation> DependencyBoundary::check(const facts::ImportFact& import, const Layers& layers,
                                                              std::optional<std::size_t> from) {
    if (!from) {
        return std::nullopt;
    }
    const auto to = layers.imported(import);
    // Only a strictly earlier layer is a breach. An import from the importer's own layer (to ==
    // from), from a later layer, or of a module no layer names passes. For example, from 2 to 0 is
    // reported, and from 0 to 2 is not.
    if (!to || *to >= *from) {
        return std::nullopt;
    }
    return violation::Violation::dependency_boundary(layers.at(*from).name, layers.at(*to).name);
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<DependencyBoundary>(
        config, std::move(found), [&](const config::DependencyBoundaryRule& section, Report& report) {
            const DependencyBoundary::Layers layers(section);
            const scoped::MostSpecific layer_paths(section.layers);
            // The importing file's layer, resolved once per file.
            const LastFile<std::optional<std::size_t>> layer_of;
            collect_findings(
                files, &analyzers::SourceFacts::imports,
                [&](const facts::ImportFact& import, const analyzers::SourceFacts& file) {
                    const std::optional<std::size_t> from = layer_of.get(
                        file.file(), [&](const source::SourceFile& f) { return layer_paths.of(f); });
                    return collect_ranged(import, DependencyBoundary::check(import, layers, from));
                },
                report);
        });
}

}  // namespace trelvane::rules::dependency_boundary
