#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "source/language.hpp"

namespace trelvane::rules {

// The built-in names of a rule in one language.
struct LanguageNames {
    source::Language language;
    std::span<const std::string_view> names;
};

// A rule's built-in names, one row per language.
using NameTable = source::LanguageTable<LanguageNames>;

// Whether the names include the text.
inline bool lists(std::span<const std::string_view> names, std::string_view text) {
    return std::ranges::find(names, text) != names.end();
}

// Whether the table lists the text for the language.
inline bool lists(const NameTable& table, std::string_view text, source::Language language) {
    return lists(table[language].names, text);
}

// Whether the table lists the text for any language.
inline bool lists_in_any_language(const NameTable& table, std::string_view text) {
    return std::ranges::any_of(table, [text](const LanguageNames& row) { return lists(row.names, text); });
}

}  // namespace trelvane::rules
