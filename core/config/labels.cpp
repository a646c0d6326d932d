/*
 * Gives the configuration spelling of each severity and naming case, and builds the default lists
 * for rule settings the document leaves out.
 */
#include "config/config.hpp"

namespace trelvane::config {

std::string_view label(Severity severity) {
    switch (severity) {
        case Severity::Off: return "off";
        case Severity::Info: return "info";
        case Severity::Warning: return "warning";
        case Severity::Error: return "error";
    }
    // Reached only for a value outside the listed enumerators, which is mapped to "off".
    return "off";
}

std::string_view label(NamingCase naming_case) {
    switch (naming_case) {
        case NamingCase::Kebab: return "kebab-case";
        case NamingCase::Snake: return "snake_case";
        case NamingCase::Camel: return "camelCase";
        case NamingCase::Pascal: return "PascalCase";
    }
    return "kebab-case";
}

// Each call builds a fresh list; the section tables pass these functions to defaulted fields.
std::vector<std::string> default_markers() { return {"TODO", "FIXME", "HACK", "XXX"}; }

std::vector<std::string> default_reference_prefixes() { return {"#"}; }

std::vector<std::string> default_configuration_paths() { return {"**/config.*", "**/config/**"}; }

}  // namespace trelvane::config
