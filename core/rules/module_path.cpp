/*
 * Finds the package that an import's module text names, with one parser per language, and splits
 * module text at separators. Relative imports, and Rust paths that start at self, crate or super,
 * give no package.
 */
#include "rules/module_path.hpp"

namespace trelvane::rules::module_path {

namespace {

std::optional<std::string_view> ecmascript_package(std::string_view module) {
    // Empty text, relative paths such as "./x", and any text with a colon give no package.
    if (module.empty() || module.starts_with('.') || module.find(':') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view first = first_segment(module, "/");
    if (first.empty()) {
        return std::nullopt;
    }
    if (!first.starts_with('@')) {
        return first;
    }
    // A scoped package: "@" scope "/" name.
    if (first == "@" || module.size() <= first.size() + 1) {
        return std::nullopt;
    }
    const std::string_view second = first_segment(module.substr(first.size() + 1), "/");
    if (second.empty()) {
        return std::nullopt;
    }
    // Example: "@scope/pkg/sub" gives first "@scope" and second "pkg", so the result is
    // "@scope/pkg".
    return module.substr(0, first.size() + 1 + second.size());
}

std::optional<std::string_view> python_package(std::string_view module) {
    // A leading dot marks a relative import. "a.b.c" gives "a".
    if (module.starts_with('.')) {
        return std::nullopt;
    }
    const std::string_view first = first_segment(module, ".");
    if (first.empty()) {
        return std::nullopt;
    }
    return first;
}

std::optional<std::string_view> rust_package(std::string_view module) {
    // An absolute "::serde::de" is read as "serde::de", and then gives "serde".
    if (module.starts_with("::")) {
        module.remove_prefix(2);
    }
    const std::string_view first = first_segment(module, "::");
    if (first.empty() || first == "self" || first == "crate" || first == "super") {
        return std::nullopt;
    }
    return first;
}

}  // namespace

std::string_view separator(source::Language language) { return LANGUAGE_SEPARATORS[language].text; }

// Returns the whole text when the separator does not occur.
std::string_view first_segment(std::string_view text, std::string_view separator) {
    const auto at = text.find(separator);
    return at == std::string_view::npos ? text : text.substr(0, at);
}

std::string_view last_segment(std::string_view text, char separator) {
    const auto at = text.rfind(separator);
    return at == std::string_view::npos ? text : text.substr(at + 1);
}

// True when the module is the entry or starts with the entry followed by the language's separator.
// With separator "/", "lib" names "lib" and "lib/x" but not "library".
bool names(std::string_view entry, std::string_view module, source::Language language) {
    if (!module.starts_with(entry)) {
        return false;
    }
    const std::string_view rest = module.substr(entry.size());
    return rest.empty() || rest.starts_with(separator(language));
}

std::optional<std::string_view> package(std::string_view module, source::Language language) {
    switch (language) {
        case source::Language::JavaScript:
        case source::Language::TypeScript: return ecmascript_package(module);
        case source::Language::Python: return python_package(module);
        case source::Language::Rust: return rust_package(module);
    }
    // Reached only by a language value outside the switch.
    return std::nullopt;
}

}  // namespace trelvane::rules::module_path
