#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/text_table.hpp"
#include "rules/violation.hpp"

namespace trelvane::rules::dependency_boundary {

// The byte length of the longest of the layer's modules that names the imported module; none when
// no module of the layer names it.
std::optional<std::size_t> names(const config::Layer& layer, const facts::ImportFact& import);

// architecture/dependency-boundary: a file of one layer imports a module of a layer listed before
// its own. The file's layer is the one whose paths hold it most specifically, the imported layer
// the one whose modules name the import most specifically; ties go to the later layer.
struct DependencyBoundary {
    static constexpr const auto& KEY = config::rule::DEPENDENCY_BOUNDARY;

    // The section's layers with every "modules" entry indexed by its text.
    class Layers {
    public:
        explicit Layers(const config::DependencyBoundaryRule& section);
        // The layer whose modules name the import most specifically, the later one on a tie.
        [[nodiscard]] std::optional<std::size_t> imported(const facts::ImportFact& import) const;
        [[nodiscard]] const config::Layer& at(std::size_t position) const { return section_.layers[position]; }

    private:
        const config::DependencyBoundaryRule& section_;
        // For each module entry, the last layer that lists it.
        TextTable last_layer_;
    };

    // `from` is the layer of the importing file, none when no layer holds it.
    static std::optional<violation::Violation> check(const facts::ImportFact& import, const Layers& layers,
                                                     std::optional<std::size_t> from);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::dependency_boundary
