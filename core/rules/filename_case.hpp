#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "rules/allow_in.hpp"
#include "rules/drivers.hpp"
#include "rules/scoped.hpp"
#include "rules/violation.hpp"
#include "source/source_file.hpp"

namespace trelvane::rules::filename_case {

struct LanguageCase {
    source::Language language;
    config::NamingCase naming_case;
};

// The file-name case of each language's files where no scope holds them; a file of a JSX dialect
// ("jsx", "tsx") holds a component and takes PascalCase.
inline constexpr source::LanguageTable<LanguageCase> DEFAULT_CASES{{
    {source::Language::JavaScript, config::NamingCase::Kebab},
    {source::Language::Python, config::NamingCase::Snake},
    {source::Language::Rust, config::NamingCase::Snake},
    {source::Language::TypeScript, config::NamingCase::Kebab},
}};

// The case of the most specific scope that holds the file; without one, the default of the file's
// language and dialect.
config::NamingCase expected_case(const source::SourceFile& file, const config::FilenameCaseRule& section);

// Whether a non-empty file-name stem is written in the case.
bool follows(std::string_view stem, config::NamingCase naming_case);

// architecture/filename-case: the file name's stem (up to its first ".") must follow the expected
// case, unless the "allow" list exempts the file.
struct FilenameCase {
    static constexpr const auto& KEY = config::rule::FILENAME_CASE;

    // The section with its "allow" list and its scopes' paths compiled once per run.
    class Context {
    public:
        explicit Context(const config::FilenameCaseRule& section)
            : section_(section), allow_(section.allow), scopes_(section.scopes) {}

        [[nodiscard]] bool allows(const source::SourceFile& file) const { return allow_.allows(file); }
        [[nodiscard]] config::NamingCase expected_case(const source::SourceFile& file) const;

    private:
        const config::FilenameCaseRule& section_;
        AllowList allow_;
        scoped::MostSpecific scopes_;
    };

    static std::optional<violation::Violation> check(const source::SourceFile& file, const Context& context);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::filename_case
