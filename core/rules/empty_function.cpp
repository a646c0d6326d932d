/*
 * Flags functions with empty bodies: each function fact goes through EmptyFunction::check, which
 * evaluate wires to the generic function driver with the section's allowed names indexed once per
 * run.
 */
#include "rules/empty_function.hpp"

namespace trelvane::rules::empty_function {

std::optional<violation::Violation> EmptyFunction::check(const facts::FunctionFact& function,
                                                         const analyzers::SourceFacts& /*file*/,
                                                         const NameIndex<std::string>& allowed) {
    // Stub-dialect files, abstract functions and non-empty bodies never report.
    if (function.file.dialect() == source::Dialect::Stub || function.is_abstract || !function.body_is_empty) {
        return std::nullopt;
    }
    // An anonymous function has no name, so the allow list cannot exempt it.
    if (function.name && allowed.first(*function.name) != nullptr) {
        return std::nullopt;
    }
    return violation::Violation::empty_function();
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<EmptyFunction>(
        config, std::move(found), [files](const Section<EmptyFunction>& section, Report& report) {
            evaluate_function_rule<EmptyFunction>(files, NameIndex(section.allow_names), report);
        });
}

}  // namespace trelvane::rules::empty_function
