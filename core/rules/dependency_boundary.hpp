#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/registry.hpp"
#include "rules/violation.hpp"

namespace trelvane::rules::dependency_boundary {

// The byte length of the longest of the layer's modules that names the imported module; none when
// no module of the layer names it.
std::optional<std::size_t> names(const config::Layer& layer, const facts::ImportFact& import);

// architecture/dependency-boundary: a file of one layer imports a module of a layer listed before
// its own. The file's layer is the one whose paths hold it most specifically, the imported layer
// the one whose modules name the import most specifically; ties go to the later layer.
struct DependencyBoundary {
    static constexpr auto SECTION = &config::Rules::dependency_boundary;
    static constexpr std::string_view ID = registry::DEPENDENCY_BOUNDARY;
    static std::optional<violation::Violation> check(const facts::ImportFact& import,
                                                     const config::DependencyBoundaryRule& section);
};

std::vector<Finding> evaluate(Files files, const config::Config& config);

}  // namespace trelvane::rules::dependency_boundary
