#include "rules/empty_function.hpp"

#include <algorithm>

namespace trelvane::rules::empty_function {

std::optional<violation::Violation> EmptyFunction::check(const facts::FunctionFact& function,
                                                         const analyzers::SourceFacts& /*file*/,
                                                         const Section<EmptyFunction>& section) {
    if (source::extension_of(function.file.path()) == "pyi" || function.is_abstract || !function.body_is_empty) {
        return std::nullopt;
    }
    if (function.name && std::ranges::find(section.allow_names, *function.name) != section.allow_names.end()) {
        return std::nullopt;
    }
    return violation::Violation::empty_function();
}

std::vector<Finding> evaluate(Files files, const config::Config& config) {
    return evaluate_rule<EmptyFunction>(config, [files](const Section<EmptyFunction>& section) {
        return evaluate_function_rule<EmptyFunction>(files, section);
    });
}

}  // namespace trelvane::rules::empty_function
