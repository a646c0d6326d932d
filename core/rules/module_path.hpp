#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "source/language.hpp"

namespace trelvane::rules {

struct LanguageSeparator {
    source::Language language;
    std::string_view text;
};

// The separator between the segments of an imported module's text, per language.
inline constexpr source::LanguageTable<LanguageSeparator> LANGUAGE_SEPARATORS{{
    {source::Language::JavaScript, "/"},
    {source::Language::Python, "."},
    {source::Language::Rust, "::"},
    {source::Language::TypeScript, "/"},
}};

}  // namespace trelvane::rules

namespace trelvane::rules::module_path {

// The module separator of a language.
std::string_view separator(source::Language language);

// The text before the first occurrence of the separator; the whole text when it does not occur.
std::string_view first_segment(std::string_view text, std::string_view separator);

// The text after the last occurrence of the character; the whole text when it does not occur.
std::string_view last_segment(std::string_view text, char separator);

// Whether an entry names a module: the texts are equal, or the module continues the entry with the
// language's separator ("app/core" names "app/core/widgets" but not "app/corex").
bool names(std::string_view entry, std::string_view module, source::Language language);

// The package that an imported module's text names, as a leading part of that text; none for
// relative, absolute and scheme-qualified modules and for Rust paths inside the crate.
std::optional<std::string_view> package(std::string_view module, source::Language language);

}  // namespace trelvane::rules::module_path
