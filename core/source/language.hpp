#pragma once

// The source languages, what each one's extensions select, and the constant tables that other
// modules key by language.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace trelvane::source {

enum class Language : std::uint8_t { JavaScript, Python, Rust, TypeScript };

// Whether the value is one of the enumeration's: a switch over every language, so that a language
// added to the enumeration and not here does not compile (-Werror=switch).
constexpr bool names_a_language(std::uint8_t value) {
    switch (static_cast<Language>(value)) {
        case Language::JavaScript:
        case Language::Python:
        case Language::Rust:
        case Language::TypeScript: return true;
    }
    return false;
}

// The number of languages, whose values run from 0 without a gap.
inline constexpr std::size_t LANGUAGE_COUNT = [] {
    std::uint8_t count = 0;
    while (names_a_language(count)) {
        ++count;
    }
    return std::size_t{count};
}();

// What an extension selects within its language: plain source, JSX markup ("jsx", "tsx") or a
// stub file of declarations only ("pyi").
enum class Dialect : std::uint8_t { Plain, Jsx, Stub };

namespace detail {
// Called only when a language table is built wrongly, so that the table does not compile.
void a_language_table_needs_one_row_per_language_in_enumeration_order();
}  // namespace detail

// A constant table with exactly one row per language, each row naming its `language`, in the order
// of the enumeration. A table that lacks a language's row, or holds its rows in another order,
// does not compile.
template <class Row>
class LanguageTable {
public:
    template <std::size_t N>
        requires(N == LANGUAGE_COUNT)
    // NOLINTNEXTLINE(google-explicit-constructor): a table is written as its braced rows
    consteval LanguageTable(const Row (&rows)[N]) {
        for (std::size_t i = 0; i < N; ++i) {
            if (rows[i].language != static_cast<Language>(i)) {
                detail::a_language_table_needs_one_row_per_language_in_enumeration_order();
            }
            rows_[i] = rows[i];
        }
    }

    [[nodiscard]] constexpr const Row& operator[](Language language) const {
        return rows_[static_cast<std::size_t>(language)];
    }
    [[nodiscard]] constexpr auto begin() const { return rows_.begin(); }
    [[nodiscard]] constexpr auto end() const { return rows_.end(); }

private:
    std::array<Row, LANGUAGE_COUNT> rows_{};
};

// One extension of a language, compared exactly and case-sensitively.
struct Extension {
    std::string_view text;
    Dialect dialect = Dialect::Plain;
};

struct LanguageExtensions {
    Language language;
    std::span<const Extension> extensions;
};

inline constexpr std::array<Extension, 4> JAVASCRIPT_EXTENSIONS{{
    {"js"},
    {"cjs"},
    {"mjs"},
    {"jsx", Dialect::Jsx},
}};
inline constexpr std::array<Extension, 2> PYTHON_EXTENSIONS{{
    {"py"},
    {"pyi", Dialect::Stub},
}};
inline constexpr std::array<Extension, 1> RUST_EXTENSIONS{{
    {"rs"},
}};
inline constexpr std::array<Extension, 4> TYPESCRIPT_EXTENSIONS{{
    {"ts"},
    {"cts"},
    {"mts"},
    {"tsx", Dialect::Jsx},
}};

// The extensions that choose each language.
inline constexpr LanguageTable<LanguageExtensions> LANGUAGES{{
    {Language::JavaScript, JAVASCRIPT_EXTENSIONS},
    {Language::Python, PYTHON_EXTENSIONS},
    {Language::Rust, RUST_EXTENSIONS},
    {Language::TypeScript, TYPESCRIPT_EXTENSIONS},
}};

// A language and the dialect of it that a path's extension selects.
struct SourceKind {
    Language language;
    Dialect dialect;
};

// The language and dialect of a path, chosen by its exact, case-sensitive extension.
std::optional<SourceKind> kind_from_path(std::string_view path);

// The language of a path, chosen by its exact, case-sensitive extension.
std::optional<Language> language_from_path(std::string_view path);

}  // namespace trelvane::source
