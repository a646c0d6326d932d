/*
 * Pins the message text of the configuration error variants, built directly as ConfigError values
 * without reading any file. Each test compares message() with the whole expected string, so the
 * wording, the quoting and the escaping are all fixed here. The later tests cover text that comes
 * from the file, such as keys, variant names, layer, package, module and call names, exclude
 * entries and paths, and how each is escaped or repaired before it is shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/error.hpp"

namespace trelvane::config::error {
namespace {

// Read and Parse messages begin with the file path and a colon. A Parse error with an empty field
// path adds only the reader's message and its location. The other variants carry no path, and the
// names they hold are shown without quotes.
TEST(ConfigErrorText, EveryVariant) {
    const std::vector<std::pair<ConfigError, std::string>> cases = {
        {ConfigError::Read{"conf/trelvane.yaml", "No such file or directory"},
         "conf/trelvane.yaml: No such file or directory"},
        {ConfigError::Parse{"./trelvane.yaml", ReaderError(ReaderError::MissingField{"version"}, "", Location{3, 1})},
         "./trelvane.yaml: missing field `version` at line 3 column 1"},
        {ConfigError::UnsupportedVersion{2}, "unsupported configuration version: 2"},
        {ConfigError::InvalidMaxComplexity{}, "maintainability/decision-complexity max-complexity must be at least 1"},
        {ConfigError::EmptyTodoMarkers{}, "policy/todo-requires-reference markers must not be empty"},
        {ConfigError::InvalidReferencePrefixes{},
         "policy/todo-requires-reference reference-prefixes must not be empty or numeric"},
        {ConfigError::UnknownSuite{"recommended"}, "unknown suite recommended; available suites are recommended@1"},
        {ConfigError::BlankCallName{}, "architecture/restricted-call call names must not be blank"},
        {ConfigError::BlankModuleName{}, "architecture/restricted-import module names must not be blank"},
        {ConfigError::BlankLayerName{}, "architecture/dependency-boundary layer names must not be blank"},
        {ConfigError::BlankPackageName{}, "security/forbidden-dependency package names must not be blank"},
        {ConfigError::EmptyNamingScope{"PascalCase"},
         "architecture/filename-case scope for PascalCase names no paths, so it applies to nothing"},
        {ConfigError::DuplicatePackage{"lodash"},
         "security/forbidden-dependency lists lodash more than once; one entry decides its allow-in boundary"},
        {ConfigError::IncompleteLayer{"ui"},
         "architecture/dependency-boundary layer ui must declare both the paths it contains and the modules that "
         "name it"},
        {ConfigError::DuplicateLayer{"ui"},
         "architecture/dependency-boundary lists layer ui more than once; one entry decides its position"},
        {ConfigError::DuplicateModule{"os"},
         "architecture/restricted-import lists os more than once; one entry decides its allow-in boundary"},
        {ConfigError::DuplicateCall{"eval"},
         "architecture/restricted-call lists eval more than once; one entry decides its allow-in boundary"},
        {ConfigError::BlankPathPattern{"logging/no-production-log"},
         "logging/no-production-log path patterns must not be blank"},
        {ConfigError::BlankExcludePattern{"  "}, "exclude pattern must not be blank: \"  \""},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(error.message(), text);
    }
}

TEST(ConfigErrorText, BlankExcludeEntryIsQuotedAndEscaped) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "\"\""},
        {" ", "\" \""},
        {"\t\n\r", "\"\\t\\n\\r\""},
        {"\u00a0", "\"\\u{a0}\""},
        {" \u3000\v\f\u0085\u2028", "\" \\u{3000}\\u{b}\\u{c}\\u{85}\\u{2028}\""},
    };
    // Streaming the entry into the failure message identifies which row failed.
    for (const auto& [entry, quoted] : cases) {
        EXPECT_EQ(ConfigError(ConfigError::BlankExcludePattern{entry}).message(),
                  "exclude pattern must not be blank: " + quoted)
            << entry;
    }
}

TEST(ConfigErrorText, TextsFromTheFileAreEscaped) {
    const std::string raw = "a\nb\x1b[31m \\\t\r\x7f\u0085\"\u00e9\u00a0";
    const std::string shown = "a\\nb\\u{1b}[31m \\\\\\t\\r\\u{7f}\\u{85}\"\u00e9\u00a0";
    const auto parse = [](ReaderError::Payload kind) {
        return ConfigError::Parse{"t.yaml", ReaderError(std::move(kind), "rules.x", Location{2, 3})};
    };
    // Only the text taken from the file is escaped. The expected names are listed in backticks, a
    // single one alone and two joined by "or".
    const std::vector<std::pair<ConfigError, std::string>> cases = {
        {parse(ReaderError::UnknownField{raw, {"severity"}}),
         "t.yaml: rules.x: unknown field `" + shown + "`, expected `severity` at line 2 column 3"},
        {parse(ReaderError::UnknownVariant{raw, {"off", "info"}}),
         "t.yaml: rules.x: unknown variant `" + shown + "`, expected `off` or `info` at line 2 column 3"},
        {ConfigError::UnknownSuite{raw}, "unknown suite " + shown + "; available suites are recommended@1"},
        {ConfigError::IncompleteLayer{raw},
         "architecture/dependency-boundary layer " + shown +
             " must declare both the paths it contains and the modules that name it"},
        {ConfigError::DuplicateLayer{raw},
         "architecture/dependency-boundary lists layer " + shown + " more than once; one entry decides its position"},
        {ConfigError::DuplicatePackage{raw},
         "security/forbidden-dependency lists " + shown + " more than once; one entry decides its allow-in boundary"},
        {ConfigError::DuplicateModule{raw},
         "architecture/restricted-import lists " + shown + " more than once; one entry decides its allow-in boundary"},
        {ConfigError::DuplicateCall{raw},
         "architecture/restricted-call lists " + shown + " more than once; one entry decides its allow-in boundary"},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(error.message(), text);
    }
}

// A path byte that is not valid UTF-8 is replaced by U+FFFD rather than escaped. The rest of the
// path is kept as it is.
TEST(ConfigErrorText, PathThatIsNotUtf8ShowsReplacementCharacter) {
    EXPECT_EQ(ConfigError(ConfigError::Read{"a\xff/trelvane.yaml", "Permission denied"}).message(),
              "a\uFFFD/trelvane.yaml: Permission denied");
}

}  // namespace
}  // namespace trelvane::config::error
