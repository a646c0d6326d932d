/*
 * Checks a read Config for values its rules cannot use. The version must be 1, exclude patterns
 * must not be blank, and max_complexity must be nonzero. For each section that is set, names must
 * not be blank or repeated, and patterns, layers and scopes must not be blank. `Config::validate`
 * runs the checks in a fixed order and returns the first failure, so only the earliest problem is
 * reported. Sections that are absent are skipped through `when_set`. Named-entry lists share one
 * template that checks each entry in turn and finds duplicates with a set of string views pointing
 * into the entries.
 */
#include "config/validate.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "support/keyed_hash.hpp"
#include "text/unicode.hpp"

namespace trelvane::config {
namespace {

using error::ConfigError;
using Outcome = std::expected<void, ConfigError>;

// True when any element satisfies `text::is_blank`; an empty list gives false.
bool any_blank(const std::vector<std::string>& texts) { return std::ranges::any_of(texts, text::is_blank); }

// A blank pattern in the list gives the path-pattern error of the rule `id`.
Outcome patterns_not_blank(const std::vector<std::string>& patterns, std::string_view id) {
    // An empty list passes here; checks that need at least one pattern test emptiness on their
    // own.
    if (any_blank(patterns)) {
        return std::unexpected(ConfigError::BlankPathPattern{id});
    }
    return {};
}

// Non-empty and made only of the ASCII digits once trimmed.
bool is_numeric_reference(std::string_view prefix) {
    // For example " 42 " counts as numeric, while "#" and "" do not.
    const std::string_view trimmed = text::trim(prefix);
    return !trimmed.empty() && std::ranges::all_of(trimmed, [](char c) { return c >= '0' && c <= '9'; });
}

Outcome validate_todo_requires_reference(const TodoRequiresReferenceRule& section) {
    // An empty marker list and a list holding a blank marker give the same error.
    if (section.markers.empty() || any_blank(section.markers)) {
        return std::unexpected(ConfigError::EmptyTodoMarkers{});
    }
    // Each prefix must be non-blank and not made only of digits, so a list holding "42" fails just
    // like an empty list.
    if (section.reference_prefixes.empty() ||
        std::ranges::any_of(section.reference_prefixes, [](const std::string& prefix) {
            return text::is_blank(prefix) || is_numeric_reference(prefix);
        })) {
        return std::unexpected(ConfigError::InvalidReferencePrefixes{});
    }
    return {};
}

// The checks shared by the entry lists with a name and "allow-in" patterns: for each entry in order, a
// blank name, a blank pattern, then a name seen before.
template <typename Entry>
Outcome validate_named_entries(const std::vector<Entry>& entries, std::string_view id, const ConfigError& blank_name,
                               auto duplicate) {
    // The views point into `entries`' names and stay valid only while `entries` is alive and
    // unchanged.
    std::unordered_set<std::string_view, support::TextHash, std::equal_to<>> seen;
    for (const Entry& entry : entries) {
        // Each entry is checked for a blank name before its patterns, and both before the
        // duplicate check. An entry with a blank name and a blank pattern therefore reports the
        // blank name.
        if (text::is_blank(entry.name)) {
            return std::unexpected(blank_name);
        }
        if (auto patterns = patterns_not_blank(entry.allow_in, id); !patterns) {
            return patterns;
        }
        // `insert` gives false as its second result when the same text was seen before; names are
        // compared exactly, so "a" and " a" count as different.
        if (!seen.insert(entry.name).second) {
            return std::unexpected(duplicate(entry.name));
        }
    }
    return {};
}

template <typename Section>
Outcome when_set(const std::optional<Section>& section, auto check) {
    // An absent section always passes.
    return section ? check(*section) : Outcome{};
}

}  // namespace

Outcome validate::validate_layer(const Layer& layer) {
    if (text::is_blank(layer.name)) {
        return std::unexpected(ConfigError::BlankLayerName{});
    }
    if (layer.paths.empty() || layer.modules.empty()) {
        return std::unexpected(ConfigError::IncompleteLayer{layer.name});
    }
    if (any_blank(layer.paths) || any_blank(layer.modules)) {
        // A blank path or module is reported as a path-pattern error of the dependency-boundary
        // rule.
        return std::unexpected(ConfigError::BlankPathPattern{rule::DEPENDENCY_BOUNDARY.id});
    }
    return {};
}

Outcome Config::validate_dependency_boundary_rule(const DependencyBoundaryRule& section) {
    // Layer names must be unique within the section, and each layer is validated before its name
    // is checked.
    std::unordered_set<std::string_view, support::TextHash, std::equal_to<>> seen;
    for (const Layer& layer : section.layers) {
        if (auto valid = validate::validate_layer(layer); !valid) {
            return valid;
        }
        if (!seen.insert(layer.name).second) {
            return std::unexpected(ConfigError::DuplicateLayer{layer.name});
        }
    }
    return {};
}

Outcome Config::validate_forbidden_dependency_rule(const ForbiddenDependencyRule& section) {
    return validate_named_entries(section.packages, rule::FORBIDDEN_DEPENDENCY.id, ConfigError::BlankPackageName{},
                                  [](const std::string& name) { return ConfigError::DuplicatePackage{name}; });
}

Outcome Config::validate_filename_case_rule(const FilenameCaseRule& section) {
    // The "allow" patterns are checked first, then the paths of every scope. Only after that does
    // a second pass look for empty scopes, so a blank path in a later scope is reported before an
    // empty earlier scope.
    if (auto allow = patterns_not_blank(section.allow, rule::FILENAME_CASE.id); !allow) {
        return allow;
    }
    for (const NamingScope& scope : section.scopes) {
        if (auto paths = patterns_not_blank(scope.paths, rule::FILENAME_CASE.id); !paths) {
            return paths;
        }
    }
    for (const NamingScope& scope : section.scopes) {
        if (scope.paths.empty()) {
            // The error names the scope by the label of its case.
            return std::unexpected(ConfigError::EmptyNamingScope{label(scope.case_)});
        }
    }
    return {};
}

Outcome Config::validate() const {
    // Only version 1 is accepted; any other value is returned in the error.
    if (version != 1) {
        return std::unexpected(ConfigError::UnsupportedVersion{version});
    }
    for (const std::string& pattern : exclude) {
        // The blank pattern itself is carried in the error.
        if (text::is_blank(pattern)) {
            return std::unexpected(ConfigError::BlankExcludePattern{pattern});
        }
    }
    // A max_complexity of 0 is rejected only when the section is set.
    if (rules.decision_complexity && rules.decision_complexity->max_complexity == 0) {
        return std::unexpected(ConfigError::InvalidMaxComplexity{});
    }
    if (auto todo = when_set(rules.todo_requires_reference, validate_todo_requires_reference); !todo) {
        return todo;
    }
    if (auto calls = when_set(rules.restricted_call,
                              [](const RestrictedCallRule& section) {
                                  return validate_named_entries(
                                      section.calls, rule::RESTRICTED_CALL.id, ConfigError::BlankCallName{},
                                      [](const std::string& name) { return ConfigError::DuplicateCall{name}; });
                              });
        !calls) {
        return calls;
    }
    if (auto modules = when_set(rules.restricted_import,
                                [](const RestrictedImportRule& section) {
                                    return validate_named_entries(
                                        section.modules, rule::RESTRICTED_IMPORT.id, ConfigError::BlankModuleName{},
                                        [](const std::string& name) { return ConfigError::DuplicateModule{name}; });
                                });
        !modules) {
        return modules;
    }
    if (auto layers = when_set(rules.dependency_boundary, validate_dependency_boundary_rule); !layers) {
        return layers;
    }
    if (auto packages = when_set(rules.forbidden_dependency, validate_forbidden_dependency_rule); !packages) {
        return packages;
    }
    if (auto names = when_set(rules.filename_case, validate_filename_case_rule); !names) {
        return names;
    }
    if (auto logging = when_set(rules.no_production_log,
                                [](const NoProductionLogRule& section) {
                                    return patterns_not_blank(section.allow_in, rule::NO_PRODUCTION_LOG.id);
                                });
        !logging) {
        return logging;
    }
    if (auto empty = when_set(rules.empty_function,
                              [](const EmptyFunctionRule& section) {
                                  return patterns_not_blank(section.allow_names, rule::EMPTY_FUNCTION.id);
                              });
        !empty) {
        return empty;
    }
    // The last check's result is returned directly, success included.
    return when_set(rules.direct_environment_read, [](const DirectEnvironmentReadRule& section) {
        return patterns_not_blank(section.allow_in, rule::DIRECT_ENVIRONMENT_READ.id);
    });
}

}  // namespace trelvane::config
