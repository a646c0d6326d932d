/*
 * Pins the user-visible text of configuration values: the YAML spelling of each Severity and
 * NamingCase, the built-in default lists, and every ReaderError message. The error cases show how
 * a message is put together from a template for each kind, an optional path prefix and an optional
 * line-and-column suffix.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/config.hpp"

namespace trelvane::config {
namespace {

TEST(Labels, SeverityAndNamingCase) {
    EXPECT_EQ(label(Severity::Off), "off");
    EXPECT_EQ(label(Severity::Info), "info");
    EXPECT_EQ(label(Severity::Warning), "warning");
    EXPECT_EQ(label(Severity::Error), "error");
    // Severity compares by rank, so Off sits below Info and Warning sits below Error.
    EXPECT_LT(Severity::Off, Severity::Info);
    EXPECT_LT(Severity::Warning, Severity::Error);
    EXPECT_EQ(label(NamingCase::Kebab), "kebab-case");
    EXPECT_EQ(label(NamingCase::Snake), "snake_case");
    EXPECT_EQ(label(NamingCase::Camel), "camelCase");
    EXPECT_EQ(label(NamingCase::Pascal), "PascalCase");
}

TEST(Defaults, Lists) {
    // The rule defaults in the sections tests use these same lists.
    EXPECT_EQ(default_markers(), (std::vector<std::string>{"TODO", "FIXME", "HACK", "XXX"}));
    EXPECT_EQ(default_reference_prefixes(), (std::vector<std::string>{"#"}));
    EXPECT_EQ(default_configuration_paths(), (std::vector<std::string>{"**/config.*", "**/config/**"}));
}

TEST(ReaderErrorText, PathAndLocation) {
    const ReaderError::MissingField missing{"version"};
    EXPECT_EQ(ReaderError(missing, "", Location{1, 1}).message(), "missing field `version`");
    // A path adds a "path: " prefix and a location adds the " at line L column C" suffix; with an
    // empty path the message stays bare even though a location is given.
    EXPECT_EQ(ReaderError(missing, "rules", Location{2, 8}).message(),
              "rules: missing field `version` at line 2 column 8");
    EXPECT_EQ(ReaderError(missing, "", std::nullopt).message(), "missing field `version`");
}

TEST(ReaderErrorText, EveryKind) {
    using E = ReaderError;
    // UnknownField names one expected field plainly and joins two with "or", while UnknownVariant
    // lists several after "one of"; an empty field name still prints as empty backticks.
    const std::vector<std::pair<ReaderError, std::string>> cases = {
        {E::UnknownField{"level", {"severity"}}, "unknown field `level`, expected `severity`"},
        {E::UnknownField{"", {"name", "allow-in"}}, "unknown field ``, expected `name` or `allow-in`"},
        {E::DuplicateField{"severity"}, "duplicate field `severity`"},
        {E::MissingField{"version"}, "missing field `version`"},
        {E::InvalidType{"unit value", "a sequence"}, "invalid type: unit value, expected a sequence"},
        {E::InvalidValue{256, "u8"}, "invalid value: integer `256`, expected u8"},
        {E::UnknownVariant{"Error", {"off", "info", "warning", "error"}},
         "unknown variant `Error`, expected one of `off`, `info`, `warning`, `error`"},
        {E::RecursionLimit{}, "recursion limit exceeded"},
        {E::RepetitionLimit{}, "repetition limit exceeded"},
        {E::UnknownAnchor{}, "unknown anchor"},
        {E::MultipleDocuments{}, "deserializing from YAML containing more than one document is not supported"},
        {E::Syntax{"did not find expected key at line 2 column 3"}, "did not find expected key at line 2 column 3"},
        {E::ReaderUnavailable{}, "unable to start the YAML reader"},
        {E::UnexpectedEnd{}, "unexpected end of document"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(error.message(), text);
    }
}

}  // namespace
}  // namespace trelvane::config
