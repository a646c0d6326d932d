#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "source/source_file.hpp"

namespace trelvane::rules {

// One built-in name of a rule together with a language in which it counts; a name that counts in
// several languages has one row per language.
struct LanguageName {
    std::string_view text;
    source::Language language;
};

// Whether the table lists the text for any language.
inline bool lists(std::span<const LanguageName> table, std::string_view text) {
    return std::ranges::any_of(table, [text](const LanguageName& row) { return row.text == text; });
}

// Whether the table lists the text for the language.
inline bool lists(std::span<const LanguageName> table, std::string_view text, source::Language language) {
    return std::ranges::any_of(
        table, [text, language](const LanguageName& row) { return row.text == text && row.language == language; });
}

}  // namespace trelvane::rules
