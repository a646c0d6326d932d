/*
 * Checks the filename-case rule: the naming case each language's file stems must follow by
 * default, how configured scopes and allow patterns replace those defaults, and the predicate
 * filename_case::follows on bare stems. Each test builds one-file facts with file() and a config
 * from naming(). It runs filename_case::evaluate and compares the printed lines from
 * testing::lines with the expected text. Every finding of this rule is placed at 1:1.
 */
#include "rules/filename_case.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/facts_builder.hpp"
#include "rules/fixture.hpp"

namespace trelvane::rules {
namespace {

using config::NamingCase;
using config::Severity;
using Lines = std::vector<std::string>;

// The one-line default text serves every case where only the path matters; the text is moved into
// the builder.
analyzers::SourceFacts file(const char* path, std::string text = "x\n") {
    return testing::FactsBuilder(path, std::move(text)).build();
}

// Sets only the filename_case section, at Error severity. Empty scopes and an empty allow list
// leave every language default in force, which LanguageDefaults relies on.
config::Config naming(std::vector<config::NamingScope> scopes = {}, std::vector<std::string> allow = {}) {
    return testing::with<&config::Rules::filename_case>(
        config::FilenameCaseRule{Severity::Error, std::move(scopes), std::move(allow)});
}

// The case comes from the last extension, but the stem is the text before the first dot. So
// Button.test.tsx is judged as PascalCase with stem Button, Button.tsx.ts is judged as kebab-case
// with stem Button, and .eslintrc.js raises nothing. Non-ASCII bytes in a Python stem fail
// snake_case.
TEST(FilenameCase, LanguageDefaults) {
    const struct {
        const char* path;
        const char* expected;  // the finding's stem and case, or empty when the name passes
    } cases[] = {
        {"pkg/__init__.py", ""},
        {"pkg/_private.py", ""},
        {"pkg/my_module2.pyi", ""},
        {"pkg/my__module.py", "my__module is not snake_case"},
        {"pkg/MyModule.py", "MyModule is not snake_case"},
        {"pkg/my-module.py", "my-module is not snake_case"},
        {"pkg/caf\xC3\xA9.py", "caf\xC3\xA9 is not snake_case"},
        {"src/main.rs", ""},
        {"src/Main.rs", "Main is not snake_case"},
        {"ui/Button.tsx", ""},
        {"ui/Button.test.tsx", ""},
        {"ui/button.tsx", "button is not PascalCase"},
        {"ui/Button.jsx", ""},
        {"ui/my-button.jsx", "my-button is not PascalCase"},
        {"ui/Button-Bar.tsx", "Button-Bar is not PascalCase"},
        {"lib/use-thing.ts", ""},
        {"lib/404.ts", ""},
        {"lib/-leading-.mjs", ""},
        {"lib/useThing.ts", "useThing is not kebab-case"},
        {"lib/use_thing.js", "use_thing is not kebab-case"},
        {"lib/use--thing.cts", "use--thing is not kebab-case"},
        {"lib/---.ts", "--- is not kebab-case"},
        {"lib/Button.tsx.ts", "Button is not kebab-case"},
        {"lib/.eslintrc.js", ""},
    };
    // Each case is evaluated alone so that its finding can be matched to its path; the streamed
    // path names the failing case.
    for (const auto& c : cases) {
        const std::vector<analyzers::SourceFacts> files{file(c.path)};
        // An empty expected string means no finding. Otherwise the full line is the path, 1:1, the
        // error severity set by naming(), the rule id, the stem-and-case text and the fixed rename
        // hint.
        const Lines expected = *c.expected == '\0'
                                   ? Lines{}
                                   : Lines{std::string(c.path) + ":1:1: error[architecture/filename-case] " +
                                           c.expected + "; rename the file to match."};
        EXPECT_EQ(testing::lines(filename_case::evaluate(files, naming())), expected) << c.path;
    }
}

// follows is tested on stems without a path or extension. Camel allows digits after the first
// letter but rejects a leading digit or capital. Pascal needs a leading capital and rejects $ and
// a leading underscore. Snake accepts double underscores at the ends but not between words, and
// rejects capitals.
TEST(FilenameCase, CamelAndPascalStems) {
    const struct {
        const char* stem;
        NamingCase naming_case;
        bool expected;
    } cases[] = {
        {"useThing", NamingCase::Camel, true},  {"use2Thing", NamingCase::Camel, true},
        {"UseThing", NamingCase::Camel, false}, {"use_thing", NamingCase::Camel, false},
        {"2use", NamingCase::Camel, false},     {"Button", NamingCase::Pascal, true},
        {"B", NamingCase::Pascal, true},        {"button", NamingCase::Pascal, false},
        {"Button$", NamingCase::Pascal, false}, {"_Button", NamingCase::Pascal, false},
        {"a", NamingCase::Kebab, true},         {"a-b-c", NamingCase::Kebab, true},
        {"a-b_c", NamingCase::Kebab, false},    {"__a_b__", NamingCase::Snake, true},
        {"__a__b", NamingCase::Snake, false},   {"A", NamingCase::Snake, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(filename_case::follows(c.stem, c.naming_case), c.expected) << c.stem;
    }
}

TEST(FilenameCase, ScopesOverrideDefaultsAndAllowOverridesScopes) {
    const std::vector<analyzers::SourceFacts> files{
        file("src/hooks/useThing.ts", "export const x = 1;\nexport const y = 2;\n"),
        file("src/hooks/use-other.ts"),
        file("src/hooks/legacy/old_name.ts"),
        file("src/ui/Button.tsx"),
        file("scripts/build_all.py"),
    };
    // Each scope pairs path globs with a case; the second argument is the allow list.
    const auto config = naming({{{"src/hooks/**"}, NamingCase::Camel}, {{"src/**"}, NamingCase::Snake}},
                               {"src/hooks/legacy/**"});
    // useThing.ts passes as camelCase, and its two-line text changes nothing. old_name.ts matches
    // the hooks scope but is exempted by the allow pattern. build_all.py lies outside both scopes
    // and passes as Python snake_case.
    EXPECT_EQ(testing::lines(filename_case::evaluate(files, config)),
              (Lines{
                  "src/hooks/use-other.ts:1:1: error[architecture/filename-case] use-other is not camelCase; rename "
                  "the file to match.",
                  "src/ui/Button.tsx:1:1: error[architecture/filename-case] Button is not snake_case; rename the file "
                  "to match.",
              }));
    EXPECT_EQ(filename_case::expected_case(files[0].file(), *config.rules.filename_case), NamingCase::Camel);
    EXPECT_EQ(filename_case::expected_case(files[3].file(), *config.rules.filename_case), NamingCase::Snake);
    // scripts/build_all.py matches no scope, so Snake comes from the .py default, and a
    // default-constructed section gives the same answer.
    EXPECT_EQ(filename_case::expected_case(files[4].file(), *config.rules.filename_case), NamingCase::Snake);
    EXPECT_EQ(filename_case::expected_case(files[4].file(), config::FilenameCaseRule{}), NamingCase::Snake);
    // A default Config leaves filename_case unset, so nothing is reported, not even Button.tsx
    // under the snake_case scope.
    EXPECT_EQ(testing::lines(filename_case::evaluate(files, config::Config{})), Lines{});
}

}  // namespace
}  // namespace trelvane::rules
