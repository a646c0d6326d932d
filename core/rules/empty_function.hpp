#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/name_index.hpp"

namespace trelvane::rules::empty_function {

struct EmptyFunction {
    static constexpr const auto& KEY = config::rule::EMPTY_FUNCTION;

    // An empty, non-abstract function outside a stub file whose name is not allowed (an anonymous
    // function never is); checked against the section's "allow-names" indexed.
    static std::optional<violation::Violation> check(const facts::FunctionFact& function,
                                                     const analyzers::SourceFacts& file,
                                                     const NameIndex<std::string>& allowed);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::empty_function
