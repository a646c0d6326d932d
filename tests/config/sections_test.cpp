/*
 * Drives the rules section of the configuration reader through read_ok and outcome. It covers each
 * rule's fields, the defaults used when a field is left out, the null and empty forms, the order
 * of lists, and the exact error text with its dotted path and source location. Two parameterized
 * tables feed the shared Outcome fixture: one for scalar limits, booleans and section shapes, and
 * one for list-valued fields and their entries. Error paths name the rule under rules, then the
 * field, with [n] for list indexes, so each error points at the innermost value that failed.
 */
#include "support.hpp"

namespace trelvane::config::testing {
namespace {

std::string section(std::string_view identifier, std::string_view body) {
    return "version: 1\nrules:\n  " + std::string(identifier) + ": " + std::string(body) + "\n";
}

// Only severity and the limit are written for each rule, so the expected values show the defaults
// for everything else. Limits of 0 for max-depth and max-complexity, and the u32 maximum for
// max-lines and max-statements, all read without error.
TEST(Sections, EachReadsWithItsDefaults) {
    Rules rules = read_ok(
                      "version: 1\n"
                      "rules:\n"
                      "  maintainability/function-size: {severity: error, max-lines: 80}\n"
                      "  maintainability/function-nesting: {severity: warning, max-depth: 0}\n"
                      "  maintainability/file-size: {severity: info, max-lines: 4294967295}\n"
                      "  maintainability/empty-function: {severity: error}\n"
                      "  policy/todo-requires-reference: {severity: error}\n"
                      "  maintainability/parameter-count: {severity: error, max-parameters: 5}\n"
                      "  maintainability/decision-complexity: {severity: error, max-complexity: 0}\n"
                      "  maintainability/return-count: {severity: error, max-returns: 3}\n"
                      "  maintainability/function-statements: {severity: error, max-statements: 4294967295}\n"
                      "  style/no-comments: {severity: off}\n"
                      "  policy/accountable-suppression: {severity: error}\n"
                      "  policy/unused-suppression: {severity: warning}\n"
                      "  architecture/restricted-call: {severity: error}\n"
                      "  security/no-dynamic-execution: {severity: error}\n"
                      "  security/direct-environment-read: {severity: error}\n"
                      "  reliability/explicit-timer-delay: {severity: error}\n"
                      "  logging/no-production-log: {severity: error}\n"
                      "  architecture/restricted-import: {severity: error}\n"
                      "  architecture/dependency-boundary: {severity: error}\n"
                      "  security/forbidden-dependency: {severity: error}\n"
                      "  architecture/filename-case: {severity: error}\n")
                      .rules;
    // Both skip flags default to true when only max-lines is written.
    EXPECT_EQ(rules.function_size, (LineLimitRule{Severity::Error, 80, true, true}));
    // max-depth accepts zero, while max-lines rejects it as not nonzero in limit_cases.
    EXPECT_EQ(rules.function_nesting, (FunctionNestingRule{Severity::Warning, 0}));
    // 4294967295 is the largest u32 and reads fine; 4294967296 fails in limit_cases.
    EXPECT_EQ(rules.file_size, (LineLimitRule{Severity::Info, 4294967295u, true, true}));
    EXPECT_EQ(rules.empty_function, (EmptyFunctionRule{Severity::Error, {}}));
    // Markers and reference prefixes default to the lists that default_markers and
    // default_reference_prefixes return.
    EXPECT_EQ(rules.todo_requires_reference,
              (TodoRequiresReferenceRule{Severity::Error, {"TODO", "FIXME", "HACK", "XXX"}, {"#"}}));
    EXPECT_EQ(rules.parameter_count, (ParameterCountRule{Severity::Error, 5}));
    // Zero reads without error here; the check that max-complexity is at least 1 shows up only
    // through Config::load.
    EXPECT_EQ(rules.decision_complexity, (DecisionComplexityRule{Severity::Error, 0}));
    EXPECT_EQ(rules.return_count, (ReturnCountRule{Severity::Error, 3}));
    EXPECT_EQ(rules.function_statements, (FunctionStatementsRule{Severity::Error, 4294967295u}));
    // Doc comments default to allowed when allow-doc-comments is omitted.
    EXPECT_EQ(rules.no_comments, (NoCommentsRule{Severity::Off, true}));
    // Both require flags default to false.
    EXPECT_EQ(rules.accountable_suppression, (AccountableSuppressionRule{Severity::Error, false, false}));
    EXPECT_EQ(rules.unused_suppression, (UnusedSuppressionRule{Severity::Warning}));
    EXPECT_EQ(rules.restricted_call, (RestrictedCallRule{Severity::Error, {}}));
    EXPECT_EQ(rules.no_dynamic_execution, (NoDynamicExecutionRule{Severity::Error}));
    EXPECT_EQ(rules.direct_environment_read,
              (DirectEnvironmentReadRule{Severity::Error, {"**/config.*", "**/config/**"}}));
    EXPECT_EQ(rules.explicit_timer_delay, (ExplicitTimerDelayRule{Severity::Error}));
    EXPECT_EQ(rules.no_production_log, (NoProductionLogRule{Severity::Error, {}}));
    EXPECT_EQ(rules.restricted_import, (RestrictedImportRule{Severity::Error, {}}));
    EXPECT_EQ(rules.dependency_boundary, (DependencyBoundaryRule{Severity::Error, {}}));
    EXPECT_EQ(rules.forbidden_dependency, (ForbiddenDependencyRule{Severity::Error, {}}));
    EXPECT_EQ(rules.filename_case, (FilenameCaseRule{Severity::Error, {}, {}}));
}

// An empty value and the null spellings ~, null, Null and NULL all leave the rule unset, the same
// as omitting it. A tag with no value is not treated as null: it fails on the missing severity,
// located at the body's column 22.
TEST(Sections, NullFormsLeaveASectionUnset) {
    for (std::string_view value : {"", "~", "null", "Null", "NULL"}) {
        Rules rules = read_ok(section("style/no-comments", value)).rules;
        EXPECT_FALSE(rules.no_comments) << value;
    }
    EXPECT_EQ(outcome(section("style/no-comments", "!tag")),
              "rules.style/no-comments: missing field `severity` at line 3 column 22");
}

// Written values replace the defaults. 0x10 reads as 16, and False and TRUE are accepted as
// booleans. An empty markers list stays empty instead of defaulting, a key with no value gives an
// empty allow-in list, and names are kept exactly as written.
TEST(Sections, WrittenValuesAreKept) {
    Rules rules = read_ok(
                      "version: 1\n"
                      "rules:\n"
                      "  maintainability/file-size:\n"
                      "    severity: warning\n"
                      "    max-lines: 0x10\n"
                      "    skip-blank-lines: False\n"
                      "    skip-comments: false\n"
                      "  policy/todo-requires-reference: {severity: info, markers: []}\n"
                      "  security/direct-environment-read: {severity: info, allow-in: }\n"
                      "  policy/accountable-suppression: {severity: info, require-owner: TRUE, require-expiry: true}\n"
                      "  maintainability/empty-function: {severity: info, allow-names: [init, init, '']}\n"
                      "  style/no-comments: {severity: info, allow-doc-comments: false}\n")
                      .rules;
    // The hexadecimal 0x10 becomes 16, and both skip flags are turned off by the two false
    // spellings.
    EXPECT_EQ(rules.file_size, (LineLimitRule{Severity::Warning, 16, false, false}));
    EXPECT_FALSE(rules.function_size);
    // Prefixes were not written, so only markers loses its default.
    EXPECT_EQ(rules.todo_requires_reference, (TodoRequiresReferenceRule{Severity::Info, {}, {"#"}}));
    // A key with no value reads as an empty allow-in list and drops the configuration-path
    // defaults.
    EXPECT_EQ(rules.direct_environment_read, (DirectEnvironmentReadRule{Severity::Info, {}}));
    EXPECT_EQ(rules.accountable_suppression, (AccountableSuppressionRule{Severity::Info, true, true}));
    // Neither the duplicate nor the empty name is removed.
    EXPECT_EQ(rules.empty_function, (EmptyFunctionRule{Severity::Info, {"init", "init", ""}}));
    EXPECT_EQ(rules.no_comments, (NoCommentsRule{Severity::Info, false}));
}

// Entry lists keep file order and duplicates. Scalar names of any type come back as their source
// text, omitted sub-lists come back empty, and a tag with no value names a NamingCase variant.
TEST(Sections, EntryListsKeepTheirOrder) {
    Rules rules = read_ok(
                      "version: 1\n"
                      "rules:\n"
                      "  architecture/restricted-call:\n"
                      "    severity: error\n"
                      "    calls:\n"
                      "      - name: eval\n"
                      "        allow-in: [scripts/**]\n"
                      "      - name: eval\n"
                      "      - {name: 42}\n"
                      "      - {name: ~}\n"
                      "      - name:\n"
                      "  architecture/dependency-boundary:\n"
                      "    severity: error\n"
                      "    layers:\n"
                      "      - {name: ui, paths: [src/ui/**], modules: [ui]}\n"
                      "      - {name: domain}\n"
                      "      - {name: storage, modules: [db, store]}\n"
                      "  architecture/filename-case:\n"
                      "    severity: warning\n"
                      "    scopes:\n"
                      "      - {paths: [src/**], case: snake}\n"
                      "      - {paths: [], case: !pascal }\n"
                      "    allow: [README.md]\n"
                      "  security/forbidden-dependency: {severity: error, packages: [{name: left-pad, allow-in: []}]}\n"
                      "  architecture/restricted-import: {severity: error, modules: [{name: fs}]}\n")
                      .rules;
    ASSERT_TRUE(rules.restricted_call);
    // A name written as 42 or ~ keeps its source text as a string, and a name key with no value
    // gives an empty string.
    EXPECT_EQ(rules.restricted_call->calls,
              (std::vector<RestrictedCall>{{"eval", {"scripts/**"}}, {"eval", {}}, {"42", {}}, {"~", {}}, {"", {}}}));
    ASSERT_TRUE(rules.dependency_boundary);
    // Each layer gets an empty list for any paths or modules it omits.
    EXPECT_EQ(
        rules.dependency_boundary->layers,
        (std::vector<Layer>{{"ui", {"src/ui/**"}, {"ui"}}, {"domain", {}, {}}, {"storage", {}, {"db", "store"}}}));
    // The lowercase case names map to their variants, and the valueless tag !pascal selects Pascal
    // just as the plain word would.
    EXPECT_EQ(rules.filename_case,
              (FilenameCaseRule{
                  Severity::Warning, {{{"src/**"}, NamingCase::Snake}, {{}, NamingCase::Pascal}}, {"README.md"}}));
    EXPECT_EQ(rules.forbidden_dependency, (ForbiddenDependencyRule{Severity::Error, {{"left-pad", {}}}}));
    // An omitted allow-in reads as an empty list, the same as the [] written for left-pad.
    EXPECT_EQ(rules.restricted_import, (RestrictedImportRule{Severity::Error, {{"fs", {}}}}));
}

const Case limit_cases[] = {
    {section("maintainability/function-size", "{severity: error, max-lines: 0}"),
     "rules.maintainability/function-size.max-lines: invalid value: integer `0`, expected a nonzero u32 at line 3 "
     "column 63"},
    {section("maintainability/file-size", "{severity: error, max-lines: 4294967296}"),
     "rules.maintainability/file-size.max-lines: invalid value: integer `4294967296`, expected a nonzero u32 at "
     "line 3 column 59"},
    {section("maintainability/function-nesting", "{severity: error, max-depth: 4294967296}"),
     "rules.maintainability/function-nesting.max-depth: invalid value: integer `4294967296`, expected u32 at line 3 "
     "column 66"},
    {section("maintainability/parameter-count", "{severity: error, max-parameters: -1}"),
     "rules.maintainability/parameter-count.max-parameters: invalid type: integer `-1`, expected u32 at line 3 "
     "column 70"},
    {section("maintainability/return-count", "{}"),
     "rules.maintainability/return-count: missing field `severity` at line 3 column 33"},
    {section("maintainability/return-count", "{max-returns: 2}"),
     "rules.maintainability/return-count: missing field `severity` at line 3 column 33"},
    {section("maintainability/function-size", "{severity: off}"),
     "rules.maintainability/function-size: missing field `max-lines` at line 3 column 34"},
    {section("maintainability/decision-complexity", "{severity: error}"),
     "rules.maintainability/decision-complexity: missing field `max-complexity` at line 3 column 40"},
    {section("maintainability/function-statements", "{severity: error}"),
     "rules.maintainability/function-statements: missing field `max-statements` at line 3 column 40"},
    {section("security/no-dynamic-execution", "{severity: error, allow-in: []}"),
     "rules.security/no-dynamic-execution: unknown field `allow-in`, expected `severity` at line 3 column 52"},
    {section("maintainability/function-nesting", "{severity: error, max_depth: 3}"),
     "rules.maintainability/function-nesting: unknown field `max_depth`, expected `severity` or `max-depth` at line "
     "3 column 55"},
    {section("maintainability/file-size", "{severity: error, max-line: 3}"),
     "rules.maintainability/file-size: unknown field `max-line`, expected one of `severity`, `max-lines`, "
     "`skip-blank-lines`, `skip-comments` at line 3 column 48"},
    {section("maintainability/function-size", "{severity: error, Max-Lines: 3}"),
     "rules.maintainability/function-size: unknown field `Max-Lines`, expected one of `severity`, `max-lines`, "
     "`skip-blank-lines`, `skip-comments` at line 3 column 52"},
    {section("maintainability/function-size", "{severity: error, max-lines: 3, skip-comments: true, skip-comments: 1}"),
     "rules.maintainability/function-size: duplicate field `skip-comments` at line 3 column 34"},
    {section("style/no-comments", "{severity: error, allow-doc-comments: yes}"),
     "rules.style/no-comments.allow-doc-comments: invalid type: string \"yes\", expected a boolean at line 3 column "
     "60"},
    {section("style/no-comments", "{severity: error, allow-doc-comments: 'true'}"),
     "rules.style/no-comments.allow-doc-comments: invalid type: string \"true\", expected a boolean at line 3 column "
     "60"},
    {section("style/no-comments", "{severity: error, allow-doc-comments: 1}"),
     "rules.style/no-comments.allow-doc-comments: invalid type: integer `1`, expected a boolean at line 3 column 60"},
    {section("style/no-comments", "{severity: error, allow-doc-comments: }"),
     "rules.style/no-comments.allow-doc-comments: invalid type: unit value, expected a boolean at line 3 column 60"},
    {section("style/no-comments", "{severity: Warning}"),
     "rules.style/no-comments.severity: unknown variant `Warning`, expected one of `off`, `info`, `warning`, "
     "`error` at line 3 column 33"},
    {section("style/no-comments", "true"),
     "rules.style/no-comments: invalid type: boolean `true`, expected struct NoCommentsRule at line 3 column 22"},
    {section("style/no-comments", "5"),
     "rules.style/no-comments: invalid type: integer `5`, expected struct NoCommentsRule at line 3 column 22"},
    {section("style/no-comments", "[severity]"),
     "rules.style/no-comments: invalid type: sequence, expected struct NoCommentsRule at line 3 column 22"},
    {section("style/no-comments", "'null'"),
     "rules.style/no-comments: invalid type: string \"null\", expected struct NoCommentsRule at line 3 column 22"},
    {section("logging/no-production-log", "{[severity]: error}"),
     "rules.logging/no-production-log: invalid type: sequence, expected field identifier at line 3 column 31"},
    {section("policy/todo-requires-reference", "{severity: error, markers: ~}"),
     "rules.policy/todo-requires-reference.markers: invalid type: unit value, expected a sequence at line 3 column "
     "62"},
};

// An integer beyond the u32 range is an invalid value, while -1 is an invalid type. Booleans
// reject yes, a quoted 'true', 1 and an empty value, and severity variants and field names must
// match case exactly. A whole rule given as a scalar or sequence fails as the wrong struct, a
// quoted 'null' counts as a string, and a sequence cannot be a field key.
INSTANTIATE_TEST_SUITE_P(LimitSections, Outcome, ::testing::ValuesIn(limit_cases), case_name);

std::string calls(std::string_view body) {
    return "version: 1\nrules:\n  architecture/restricted-call:\n    severity: error\n    calls:" + std::string(body);
}

// Errors inside lists extend the path with [index] and then the field, as in calls[0].allow-in[1],
// and point at the failing element. An explicit ~ or null for calls is rejected as a unit value,
// although a key left empty reads as an empty list in EmptyListForms. An entry that is a bare
// scalar, a null or a sequence fails as the wrong struct. A "-" with nothing after it reads as an
// empty entry and fails on the missing name at column 8, just past the dash.
const Case entry_cases[] = {
    {calls(" ~\n"),
     "rules.architecture/restricted-call.calls: invalid type: unit value, expected a sequence at line 5 column 12"},
    {calls(" null\n"),
     "rules.architecture/restricted-call.calls: invalid type: unit value, expected a sequence at line 5 column 12"},
    {calls(" \"\"\n"),
     "rules.architecture/restricted-call.calls: invalid type: string \"\", expected a sequence at line 5 column 12"},
    {calls(" {name: x}\n"),
     "rules.architecture/restricted-call.calls: invalid type: map, expected a sequence at line 5 column 12"},
    {calls("\n    calls: []\n"), "rules.architecture/restricted-call: duplicate field `calls` at line 4 column 5"},
    {calls("\n      - exec\n"),
     "rules.architecture/restricted-call.calls[0]: invalid type: string \"exec\", expected struct RestrictedCall at "
     "line 6 column 9"},
    {calls("\n      - ~\n"),
     "rules.architecture/restricted-call.calls[0]: invalid type: unit value, expected struct RestrictedCall at line "
     "6 column 9"},
    {calls("\n      - [a]\n"),
     "rules.architecture/restricted-call.calls[0]: invalid type: sequence, expected struct RestrictedCall at line 6 "
     "column 9"},
    {calls("\n      -\n"), "rules.architecture/restricted-call.calls[0]: missing field `name` at line 6 column 8"},
    {calls("\n      - name: a\n      - allow-in: [x]\n"),
     "rules.architecture/restricted-call.calls[1]: missing field `name` at line 7 column 9"},
    {calls("\n      - {name: a, allow_in: [x]}\n"),
     "rules.architecture/restricted-call.calls[0]: unknown field `allow_in`, expected `name` or `allow-in` at line 6 "
     "column 19"},
    {calls("\n      - {name: a, allow-in: [x, [y]]}\n"),
     "rules.architecture/restricted-call.calls[0].allow-in[1]: invalid type: sequence, expected a string at line 6 "
     "column 33"},
    {calls("\n      - {name: [a]}\n"),
     "rules.architecture/restricted-call.calls[0].name: invalid type: sequence, expected a string at line 6 column "
     "16"},
    {"version: 1\nrules:\n  architecture/restricted-call: {calls: [], call: []}\n",
     "rules.architecture/restricted-call: unknown field `call`, expected `severity` or `calls` at line 3 column 45"},
    {"version: 1\nrules:\n  architecture/restricted-call: {calls: []}\n",
     "rules.architecture/restricted-call: missing field `severity` at line 3 column 33"},
    {"version: 1\nrules:\n  architecture/restricted-import: {severity: error, module: []}\n",
     "rules.architecture/restricted-import: unknown field `module`, expected `severity` or `modules` at line 3 column "
     "53"},
    {"version: 1\nrules:\n  security/forbidden-dependency: {severity: error, packages: [{name: a, version: 1}]}\n",
     "rules.security/forbidden-dependency.packages[0]: unknown field `version`, expected `name` or `allow-in` at line "
     "3 column 73"},
    {"version: 1\nrules:\n  security/forbidden-dependency: {severity: error, package: []}\n",
     "rules.security/forbidden-dependency: unknown field `package`, expected `severity` or `packages` at line 3 "
     "column 52"},
    {"version: 1\nrules:\n  architecture/dependency-boundary: {severity: error, layer: []}\n",
     "rules.architecture/dependency-boundary: unknown field `layer`, expected `severity` or `layers` at line 3 "
     "column 55"},
    {"version: 1\nrules:\n  architecture/dependency-boundary:\n    severity: error\n    layers:\n"
     "      - name: ui\n      - name: domain\n      - paths: [src/**]\n",
     "rules.architecture/dependency-boundary.layers[2]: missing field `name` at line 8 column 9"},
    {"version: 1\nrules:\n  architecture/dependency-boundary: {severity: error, layers: [{name: a, path: []}]}\n",
     "rules.architecture/dependency-boundary.layers[0]: unknown field `path`, expected one of `name`, `paths`, "
     "`modules` at line 3 column 74"},
    {"version: 1\nrules:\n  architecture/dependency-boundary: {severity: error, layers: [{name: a, modules: [x, {}]}]}\n",
     "rules.architecture/dependency-boundary.layers[0].modules[1]: invalid type: map, expected a string at line 3 "
     "column 87"},
    {"version: 1\nrules:\n  architecture/dependency-boundary: {severity: error, layers: [ui]}\n",
     "rules.architecture/dependency-boundary.layers[0]: invalid type: string \"ui\", expected struct Layer at line 3 "
     "column 64"},
    {"version: 1\nrules:\n  architecture/filename-case: {severity: error, scope: []}\n",
     "rules.architecture/filename-case: unknown field `scope`, expected one of `severity`, `scopes`, `allow` at line "
     "3 column 49"},
    {"version: 1\nrules:\n  architecture/filename-case: {severity: error, scopes: [{case: kebab}]}\n",
     "rules.architecture/filename-case.scopes[0]: missing field `paths` at line 3 column 58"},
    {"version: 1\nrules:\n  architecture/filename-case: {severity: error, scopes: [{}]}\n",
     "rules.architecture/filename-case.scopes[0]: missing field `paths` at line 3 column 58"},
    {"version: 1\nrules:\n  architecture/filename-case: {severity: error, scopes: [{paths: [a]}]}\n",
     "rules.architecture/filename-case.scopes[0]: missing field `case` at line 3 column 58"},
    {"version: 1\nrules:\n  architecture/filename-case: {severity: error, scopes: [a, b, {paths: [a], case: Kebab}]}\n",
     "rules.architecture/filename-case.scopes[0]: invalid type: string \"a\", expected struct NamingScope at line 3 "
     "column 58"},
    {"version: 1\nrules:\n  architecture/filename-case:\n    severity: error\n    scopes:\n"
     "      - {paths: [a], case: kebab}\n      - {paths: [b], case: snake}\n      - {paths: [c], case: Kebab}\n",
     "rules.architecture/filename-case.scopes[2].case: unknown variant `Kebab`, expected one of `kebab`, `snake`, "
     "`camel`, `pascal` at line 8 column 28"},
    {"version: 1\nrules:\n  architecture/filename-case: {severity: error, scopes: [{paths: [a], cases: x}]}\n",
     "rules.architecture/filename-case.scopes[0]: unknown field `cases`, expected `paths` or `case` at line 3 column "
     "71"},
    {"version: 1\nrules:\n  architecture/filename-case: {severity: error, allow: [a], allow: []}\n",
     "rules.architecture/filename-case: duplicate field `allow` at line 3 column 31"},
};

INSTANTIATE_TEST_SUITE_P(EntrySections, Outcome, ::testing::ValuesIn(entry_cases), case_name);

// A calls key with nothing after it and an explicit [] both give a restricted-call rule that is
// set but has no entries, unlike the ~ and null forms that entry_cases rejects.
TEST(Sections, EmptyListForms) {
    for (std::string_view body : {"\n", " []\n"}) {
        Rules rules = read_ok(calls(body)).rules;
        ASSERT_TRUE(rules.restricted_call);
        EXPECT_TRUE(rules.restricted_call->calls.empty());
    }
}

}  // namespace
}  // namespace trelvane::config::testing
