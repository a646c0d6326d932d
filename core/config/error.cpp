/*
 * Turns each configuration load failure into one line of text. ConfigError::message visits the
 * payload variant with one lambda per kind. Most lambdas lead with the identifier of the rule
 * whose setting failed. Read and parse failures lead with the displayed file path instead. Names
 * taken from the document pass through text::escape, so control characters in them cannot break
 * the line. Helpers in the unnamed namespace supply the shared wording for duplicate list entries
 * and the list of known suite names.
 */
#include "config/error.hpp"

#include "paths/paths.hpp"
#include "suites/suites.hpp"
#include "text/escape.hpp"

namespace trelvane::config::error {
namespace {

// The separator goes before every name but the first, so names {"a", "b"} give "a, b" and an empty
// NAMES gives "".
std::string available_suites() {
    std::string joined;
    for (const std::string_view name : suites::NAMES) {
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += name;
    }
    return joined;
}

// Shared by DuplicatePackage, DuplicateModule and DuplicateCall, so the three kinds keep one
// wording and differ only in the rule identifier passed in.
std::string duplicate_entry(std::string_view rule, const std::string& name) {
    return std::string(rule) + " lists " + text::escape(name) +
           " more than once; one entry decides its allow-in boundary";
}

}  // namespace

// Unlike the bare escape used for names, this also escapes quotes and white space, so a pattern of
// one tab renders as "\t" and stays visible.
std::string quote_text(std::string_view text) {
    return '"' + text::escape(text, {.quotes = true, .white_space = true}) + '"';
}

std::string ConfigError::message() const {
    // std::visit needs a lambda for every Payload alternative, each returning std::string, so
    // adding a kind to ConfigErrorKinds without a case here fails to compile.
    return std::visit(
        support::Overloaded{
            [](const Read& e) { return paths::display(e.path) + ": " + e.system_error; },
            [](const Parse& e) { return paths::display(e.path) + ": " + e.error.message(); },
            [](const UnsupportedVersion& e) {
                return "unsupported configuration version: " + std::to_string(e.version);
            },
            [](const InvalidMaxComplexity&) {
                return std::string(rule::DECISION_COMPLEXITY.id) + " max-complexity must be at least 1";
            },
            [](const EmptyTodoMarkers&) {
                return std::string(rule::TODO_REQUIRES_REFERENCE.id) + " markers must not be empty";
            },
            [](const InvalidReferencePrefixes&) {
                return std::string(rule::TODO_REQUIRES_REFERENCE.id) +
                       " reference-prefixes must not be empty or numeric";
            },
            [](const UnknownSuite& e) {
                // The list comes from suites::NAMES at render time, so the message follows
                // whatever suites are registered.
                return "unknown suite " + text::escape(e.suite) + "; available suites are " + available_suites();
            },
            [](const BlankCallName&) {
                return std::string(rule::RESTRICTED_CALL.id) + " call names must not be blank";
            },
            [](const BlankModuleName&) {
                return std::string(rule::RESTRICTED_IMPORT.id) + " module names must not be blank";
            },
            [](const BlankLayerName&) {
                return std::string(rule::DEPENDENCY_BOUNDARY.id) + " layer names must not be blank";
            },
            [](const BlankPackageName&) {
                return std::string(rule::FORBIDDEN_DEPENDENCY.id) + " package names must not be blank";
            },
            [](const EmptyNamingScope& e) {
                return std::string(rule::FILENAME_CASE.id) + " scope for " + std::string(e.case_label) +
                       " names no paths, so it applies to nothing";
            },
            [](const DuplicatePackage& e) { return duplicate_entry(rule::FORBIDDEN_DEPENDENCY.id, e.name); },
            [](const IncompleteLayer& e) {
                return std::string(rule::DEPENDENCY_BOUNDARY.id) + " layer " + text::escape(e.name) +
                       " must declare both the paths it contains and the modules that name it";
            },
            [](const DuplicateLayer& e) {
                return std::string(rule::DEPENDENCY_BOUNDARY.id) + " lists layer " + text::escape(e.name) +
                       " more than once; one entry decides its position";
            },
            [](const DuplicateModule& e) { return duplicate_entry(rule::RESTRICTED_IMPORT.id, e.name); },
            [](const DuplicateCall& e) { return duplicate_entry(rule::RESTRICTED_CALL.id, e.name); },
            [](const BlankPathPattern& e) { return std::string(e.rule) + " path patterns must not be blank"; },
            [](const BlankExcludePattern& e) { return "exclude pattern must not be blank: " + quote_text(e.pattern); },
        },
        payload());
}

}  // namespace trelvane::config::error
