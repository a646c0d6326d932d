/*
 * Checks that each file name's stem follows an expected naming case, taken from the most specific
 * scope holding the file or else from the language default. evaluate builds one Context per run
 * and checks each file once, so a violation covers the whole text.
 */
#include "rules/filename_case.hpp"

#include <algorithm>

#include "rules/module_path.hpp"
#include "rules/scoped.hpp"

namespace trelvane::rules::filename_case {

namespace {

bool is_lower_or_digit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool is_ascii_alphanumeric(char c) { return is_lower_or_digit(c) || (c >= 'A' && c <= 'Z'); }

// Lower-case words of letters and digits joined by single separators; separators at either end
// are ignored.
bool follows_separated(std::string_view stem, char separator) {
    // A stem made only of separators, such as "--", fails.
    const auto first = stem.find_first_not_of(separator);
    if (first == std::string_view::npos) {
        return false;
    }
    // Leading and trailing separators are trimmed, so "_my_file_" leaves "my_file".
    const std::string_view words = stem.substr(first, stem.find_last_not_of(separator) - first + 1);
    // words begins with a non-separator, so this start value cannot trip the doubled-separator
    // test; "a__b" still returns false.
    char previous = separator;
    for (const char c : words) {
        if (c == separator) {
            if (previous == separator) {
                return false;
            }
        } else if (!is_lower_or_digit(c)) {
            return false;
        }
        previous = c;
    }
    return true;
}

// A first character in the given range, then ASCII letters and digits only.
bool follows_capitalised(std::string_view stem, char low, char high) {
    // Camel needs a first letter a to z and Pascal A to Z, so "MyFile" passes Pascal but not
    // Camel.
    if (stem.empty() || stem.front() < low || stem.front() > high) {
        return false;
    }
    return std::ranges::all_of(stem.substr(1), is_ascii_alphanumeric);
}

config::NamingCase default_case(const source::SourceFile& file) {
    // A JSX dialect overrides the language table, so a tsx file defaults to Pascal although
    // TypeScript defaults to Kebab.
    return file.dialect() == source::Dialect::Jsx ? config::NamingCase::Pascal
                                                  : DEFAULT_CASES[file.language()].naming_case;
}

// The case of the scope at `scope`; without one, the default of the file's language and dialect.
config::NamingCase case_of(const source::SourceFile& file, const config::FilenameCaseRule& section,
                           std::optional<std::size_t> scope) {
    return scope ? section.scopes[*scope].case_ : default_case(file);
}

}  // namespace

config::NamingCase expected_case(const source::SourceFile& file, const config::FilenameCaseRule& section) {
    return case_of(file, section, scoped::most_specific(section.scopes, file));
}

// Same result as the free expected_case, but through the scopes compiled in the Context instead of
// searching section.scopes per file.
config::NamingCase FilenameCase::Context::expected_case(const source::SourceFile& file) const {
    return case_of(file, section_, scopes_.of(file));
}

bool follows(std::string_view stem, config::NamingCase naming_case) {
    switch (naming_case) {
        case config::NamingCase::Kebab: return follows_separated(stem, '-');
        case config::NamingCase::Snake: return follows_separated(stem, '_');
        case config::NamingCase::Camel: return follows_capitalised(stem, 'a', 'z');
        case config::NamingCase::Pascal: return follows_capitalised(stem, 'A', 'Z');
    }
    // Reached only for a value outside the four listed cases.
    return false;
}

std::optional<violation::Violation> FilenameCase::check(const source::SourceFile& file, const Context& context) {
    if (context.allows(file)) {
        return std::nullopt;
    }
    const config::NamingCase expected = context.expected_case(file);
    // The last "/" segment of the display path, cut before its first "."; "src/my_file.test.py"
    // gives "my_file".
    const std::string_view stem = module_path::first_segment(module_path::last_segment(file.display(), '/'), ".");
    // An empty stem is skipped rather than reported.
    if (stem.empty() || follows(stem, expected)) {
        return std::nullopt;
    }
    return violation::Violation::filename_case(std::string(stem), std::string(config::label(expected)));
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<FilenameCase>(
        config, std::move(found), [&](const config::FilenameCaseRule& section, Report& report) {
            const FilenameCase::Context context(section);
            evaluate_files(
                files, [&](const analyzers::SourceFacts& file) { return FilenameCase::check(file.file(), context); },
                report);
        });
}

}  // namespace trelvane::rules::filename_case
