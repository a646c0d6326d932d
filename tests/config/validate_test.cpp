/*
 * Checks Config::validate by starting each case from a default Config set to version 1, applying
 * the case's edit, and comparing the one reported error message, or an empty string for success,
 * with the expected text. Only the first problem found is reported, so many cases combine two
 * faults and assert which one wins. Together the cases fix the checking order: version, then
 * exclude patterns, then the rule sections one after another in a fixed sequence, and within a
 * list, entry by entry. validate::validate_layer is also called on its own for single layers.
 */
#include "config/validate.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/config.hpp"

namespace trelvane::config {
namespace {

using error::ConfigError;
// Severity is not what decides whether a section is checked: the "max-complexity 0 even when off"
// and "blank call name" cases use Severity::Off and are still rejected, so most cases just use
// this shorthand.
constexpr Severity E = Severity::Error;

// The name only labels a failing expectation; edit mutates a fresh config, so cases cannot leak
// state into one another.
struct Case {
    std::string name;
    std::function<void(Config&)> edit;
    std::string expected;  // empty when the configuration is valid
};

// Success maps to the empty string, so an expected value of "" means "the configuration is valid".
std::string outcome(const std::expected<void, ConfigError>& result) {
    return result ? std::string() : result.error().message();
}

// Uses EXPECT rather than ASSERT, so a failing case is reported with its name and the remaining
// cases still run.
void expect_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Config config;
        // The "version 0" case shows that other versions are rejected before anything else, so
        // each edit starts from a config that passes the version check and only the edited fields
        // decide the outcome.
        config.version = 1;
        c.edit(config);
        EXPECT_EQ(outcome(config.validate()), c.expected) << c.name;
    }
}

// A single message covers an empty prefix list, a prefix that is blank after trimming (including a
// no-break space), and a prefix made only of ASCII digits. "#1" and Arabic-Indic digits both pass.
const std::string kPrefixes = "policy/todo-requires-reference reference-prefixes must not be empty or numeric";
// Covers an empty marker list and any blank marker. The first case shows that markers are checked
// before the invalid prefix "123".
const std::string kMarkers = "policy/todo-requires-reference markers must not be empty";

// The version comes before the exclude patterns, and those come before the rule limits.
// max-complexity is the only limit here with a lower bound of 1.
TEST(Validate, VersionExcludesAndLimits) {
    expect_cases({
        {"nothing set", [](Config&) {}, ""},
        {"version 2 before everything",
         [](Config& c) {
             // Three faults at once: only the unsupported version is reported.
             c.version = 2;
             c.exclude = {" "};
             c.rules.decision_complexity = DecisionComplexityRule{E, 0};
         },
         "unsupported configuration version: 2"},
        {"version 0", [](Config& c) { c.version = 0; }, "unsupported configuration version: 0"},
        {"blank exclude before max-complexity",
         [](Config& c) {
             // "dist" passes, and the first blank entry, "  ", is reported quoted as written. The
             // later "" and the bad max-complexity are never reached.
             c.exclude = {"dist", "  ", ""};
             c.rules.decision_complexity = DecisionComplexityRule{E, 0};
         },
         "exclude pattern must not be blank: \"  \""},
        {"empty exclude", [](Config& c) { c.exclude = {""}; }, "exclude pattern must not be blank: \"\""},
        {"max-complexity 0 even when off",
         [](Config& c) {
             // Off severity does not exempt the limit from its range check.
             c.rules.decision_complexity = DecisionComplexityRule{Severity::Off, 0};
             c.rules.todo_requires_reference = TodoRequiresReferenceRule{E, {}, {}};
         },
         "maintainability/decision-complexity max-complexity must be at least 1"},
        {"other limits may be 0",
         [](Config& c) {
             // A max-complexity of 1 is the smallest accepted value. The other four limits accept
             // 0.
             c.rules.decision_complexity = DecisionComplexityRule{E, 1};
             c.rules.function_nesting = FunctionNestingRule{E, 0};
             c.rules.parameter_count = ParameterCountRule{E, 0};
             c.rules.return_count = ReturnCountRule{E, 0};
             c.rules.function_statements = FunctionStatementsRule{E, 0};
         },
         ""},
    });
}

TEST(Validate, MarkersAndReferencePrefixes) {
    // Builds an edit that sets the section at Error severity. The lists are captured by value, so
    // the returned lambda outlives the arguments.
    auto todo = [](const std::vector<std::string>& markers, const std::vector<std::string>& prefixes) {
        return [=](Config& c) { c.rules.todo_requires_reference = TodoRequiresReferenceRule{E, markers, prefixes}; };
    };
    expect_cases({
        {"blank marker before invalid prefixes", todo({"TODO", " "}, {"123"}), kMarkers},
        {"no markers", todo({}, {"#"}), kMarkers},
        {"no prefixes", todo({"TODO"}, {}), kPrefixes},
        {"hash and a capital prefix", todo({"TODO"}, {"#", "JIRA-"}), ""},
        {"digits", todo({"TODO"}, {"#", "123"}), kPrefixes},
        {"digits after trimming", todo({"TODO"}, {" 42 "}), kPrefixes},
        {"blank prefix", todo({"TODO"}, {"\u00a0"}), kPrefixes},
        {"hash and digit", todo({"TODO"}, {"#1"}), ""},
        {"non-ASCII digits", todo({"TODO"}, {"\u0663\u0664"}), ""},
        {"markers checked before later sections",
         [](Config& c) {
             // The blank marker "" is reported even though the restricted-call entry below has a
             // blank name, which would also fail.
             c.rules.todo_requires_reference = TodoRequiresReferenceRule{E, {""}, {"#"}};
             c.rules.restricted_call = RestrictedCallRule{E, {{" ", {}}}};
         },
         kMarkers},
        {"unset section skipped", [](Config& c) { c.rules.todo_requires_reference.reset(); }, ""},
    });
}

// Names are compared exactly: "eval " differs from "eval", and "Lodash" differs from "lodash". The
// entries in each list are checked in order, and a repeated name is reported by name with a
// message about the allow-in boundary.
TEST(Validate, RestrictedCallsImportsAndPackages) {
    // This message is shared by blank allow-in patterns such as "" and " ".
    const std::string blank_call = "architecture/restricted-call path patterns must not be blank";
    expect_cases({
        {"trailing blank is another name",
         [](Config& c) { c.rules.restricted_call = RestrictedCallRule{E, {{"eval", {}}, {"eval ", {}}}}; }, ""},
        {"duplicate call at the second",
         [](Config& c) { c.rules.restricted_call = RestrictedCallRule{E, {{"eval", {}}, {"exec", {}}, {"eval", {}}}}; },
         "architecture/restricted-call lists eval more than once; one entry decides its allow-in boundary"},
        {"blank call name",
         [](Config& c) { c.rules.restricted_call = RestrictedCallRule{Severity::Off, {{"\t", {}}}}; },
         "architecture/restricted-call call names must not be blank"},
        {"blank pattern of the duplicate comes first",
         [](Config& c) { c.rules.restricted_call = RestrictedCallRule{E, {{"eval", {}}, {"eval", {"src", ""}}}}; },
         blank_call},
        {"entries in order",
         [](Config& c) { c.rules.restricted_call = RestrictedCallRule{E, {{"eval", {" "}}, {"", {}}}}; }, blank_call},
        {"calls before modules",
         [](Config& c) {
             // Both sections are faulty, and the duplicate call is reported, so restricted-call is
             // checked before restricted-import.
             c.rules.restricted_call = RestrictedCallRule{E, {{"a", {}}, {"a", {}}}};
             c.rules.restricted_import = RestrictedImportRule{E, {{"", {}}}};
         },
         "architecture/restricted-call lists a more than once; one entry decides its allow-in boundary"},
        {"blank module name",
         [](Config& c) { c.rules.restricted_import = RestrictedImportRule{E, {{"os", {}}, {" ", {}}}}; },
         "architecture/restricted-import module names must not be blank"},
        {"blank module pattern",
         [](Config& c) { c.rules.restricted_import = RestrictedImportRule{E, {{"os", {" "}}}}; },
         "architecture/restricted-import path patterns must not be blank"},
        {"duplicate module",
         [](Config& c) { c.rules.restricted_import = RestrictedImportRule{E, {{"os", {"a"}}, {"os", {"b"}}}}; },
         "architecture/restricted-import lists os more than once; one entry decides its allow-in boundary"},
        {"blank package name", [](Config& c) { c.rules.forbidden_dependency = ForbiddenDependencyRule{E, {{"", {}}}}; },
         "security/forbidden-dependency package names must not be blank"},
        {"blank package pattern",
         [](Config& c) { c.rules.forbidden_dependency = ForbiddenDependencyRule{E, {{"lodash", {"\n"}}}}; },
         "security/forbidden-dependency path patterns must not be blank"},
        {"duplicate package",
         [](Config& c) {
             // "Lodash" is not a repeat of "lodash". The third entry repeats the first and is the
             // one reported.
             c.rules.forbidden_dependency = ForbiddenDependencyRule{E,
                                                                    {{"lodash", {}}, {"Lodash", {}}, {"lodash", {}}}};
         },
         "security/forbidden-dependency lists lodash more than once; one entry decides its allow-in boundary"},
    });
}

// For each layer the checks run in this order: blank name, then both paths and modules being
// present, then blank patterns in either list (one message covers both), then a repeat of an
// earlier layer's name.
TEST(Validate, Layers) {
    auto layers = [](const std::vector<Layer>& list) {
        return [=](Config& c) { c.rules.dependency_boundary = DependencyBoundaryRule{E, list}; };
    };
    // Blank module patterns in a layer get the same "path patterns" message as blank paths, as the
    // "blank module" case shows.
    const std::string blank_pattern = "architecture/dependency-boundary path patterns must not be blank";
    // In the last two cases the second "ui" is checked in full before the duplicate check applies
    // to it, so its missing modules win. A later blank name is never reached once a duplicate is
    // found.
    expect_cases({
        {"complete layers", layers({{"ui", {"web/**"}, {"ui"}}, {"domain", {"core/**"}, {"domain"}}}), ""},
        {"blank name", layers({{" ", {}, {}}}), "architecture/dependency-boundary layer names must not be blank"},
        {"incomplete before its blank path", layers({{"ui", {" "}, {}}}),
         "architecture/dependency-boundary layer ui must declare both the paths it contains and the modules that "
         "name it"},
        {"no paths", layers({{"ui", {}, {"ui"}}}),
         "architecture/dependency-boundary layer ui must declare both the paths it contains and the modules that "
         "name it"},
        {"blank path", layers({{"ui", {"web", ""}, {"ui"}}}), blank_pattern},
        {"blank module", layers({{"ui", {"web"}, {" "}}}), blank_pattern},
        {"duplicate before a later blank name", layers({{"ui", {"a"}, {"a"}}, {"ui", {"b"}, {"b"}}, {"", {}, {}}}),
         "architecture/dependency-boundary lists layer ui more than once; one entry decides its position"},
        {"incomplete duplicate reports incomplete", layers({{"ui", {"a"}, {"a"}}, {"ui", {"b"}, {}}}),
         "architecture/dependency-boundary layer ui must declare both the paths it contains and the modules that "
         "name it"},
    });
    // validate_layer checks one layer on its own, with the same messages as the full section.
    EXPECT_EQ(outcome(validate::validate_layer(Layer{"", {}, {}})),
              "architecture/dependency-boundary layer names must not be blank");
    // A layer with a name, paths and modules passes, whatever those lists contain.
    EXPECT_EQ(outcome(validate::validate_layer(Layer{"x", {"a"}, {"b"}})), "");
}

// filename-case reports blank patterns, in its allow list and in any scope, before it reports a
// scope with no paths. The sections then run in the order filename-case, no-production-log,
// empty-function, direct-environment-read.
TEST(Validate, FilenameCaseAndPathLists) {
    const std::string blank_pattern = "architecture/filename-case path patterns must not be blank";
    expect_cases({
        {"blank allow",
         [](Config& c) { c.rules.filename_case = FilenameCaseRule{E, {{{}, NamingCase::Kebab}}, {" "}}; },
         blank_pattern},
        {"blank path in a later scope before an empty earlier scope",
         [](Config& c) {
             // The blank " " in the second scope wins over the empty first scope, so all
             // blank-pattern checks come before the empty-scope check.
             c.rules.filename_case = FilenameCaseRule{
                 E, {{{}, NamingCase::Kebab}, {{"src", " "}, NamingCase::Snake}}, {}};
         },
         blank_pattern},
        {"first empty scope names its case",
         [](Config& c) {
             // Two empty scopes: only the first is named, with its case written as "PascalCase".
             c.rules.filename_case = FilenameCaseRule{
                 E, {{{"src"}, NamingCase::Kebab}, {{}, NamingCase::Pascal}, {{}, NamingCase::Snake}}, {}};
         },
         "architecture/filename-case scope for PascalCase names no paths, so it applies to nothing"},
        {"filename-case before logging",
         [](Config& c) {
             c.rules.filename_case = FilenameCaseRule{E, {{{}, NamingCase::Camel}}, {}};
             c.rules.no_production_log = NoProductionLogRule{E, {""}};
         },
         "architecture/filename-case scope for camelCase names no paths, so it applies to nothing"},
        {"logging before empty-function",
         [](Config& c) {
             c.rules.no_production_log = NoProductionLogRule{E, {"scripts/**", " "}};
             c.rules.empty_function = EmptyFunctionRule{E, {""}};
         },
         "logging/no-production-log path patterns must not be blank"},
        {"empty-function before environment reads",
         [](Config& c) {
             c.rules.empty_function = EmptyFunctionRule{E, {"noop", "\u3000"}};
             c.rules.direct_environment_read = DirectEnvironmentReadRule{E, {""}};
         },
         "maintainability/empty-function path patterns must not be blank"},
        {"blank environment path",
         [](Config& c) { c.rules.direct_environment_read = DirectEnvironmentReadRule{E, {"**/config.*", " "}}; },
         "security/direct-environment-read path patterns must not be blank"},
        {"duplicate patterns are allowed",
         [](Config& c) {
             // Repeated path patterns pass, unlike the repeated names of calls, modules, packages
             // and layers.
             c.rules.direct_environment_read = DirectEnvironmentReadRule{E, {"a", "a"}};
             c.rules.filename_case = FilenameCaseRule{E, {{{"a", "a"}, NamingCase::Kebab}}, {"b", "b"}};
         },
         ""},
    });
}

}  // namespace
}  // namespace trelvane::config
