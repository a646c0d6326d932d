#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/violation.hpp"
#include "source/source_file.hpp"

namespace trelvane::rules::filename_case {

// The case of the most specific scope that holds the file; without one, the language's default:
// snake_case for Python and Rust, PascalCase for "jsx" and "tsx" files, kebab-case for the other
// JavaScript and TypeScript files.
config::NamingCase expected_case(const source::SourceFile& file, const config::FilenameCaseRule& section);

// Whether a non-empty file-name stem is written in the case.
bool follows(std::string_view stem, config::NamingCase naming_case);

// architecture/filename-case: the file name's stem (up to its first ".") must follow the expected
// case, unless the "allow" list exempts the file.
struct FilenameCase {
    static constexpr const auto& KEY = config::rule::FILENAME_CASE;
    static std::optional<violation::Violation> check(const source::SourceFile& file,
                                                     const config::FilenameCaseRule& section);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::filename_case
