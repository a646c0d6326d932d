/*
 * Checks how the configuration reader takes a whole document: the defaults when only a version is
 * given, the top-level keys, and the exact error text for empty, malformed, duplicated, unknown or
 * multi-document input. Most cases are rows of document_cases. Each row pairs a document with the
 * text that outcome must render for it, and the parameterised Outcome suite runs each row as its
 * own test. The remaining tests call read_ok or outcome directly, where a case needs a shared
 * expected string or more than one check. The expected strings fix the wording, the field path,
 * the location and which error wins, so any change to a message shows up here.
 */
#include "support.hpp"

namespace trelvane::config::testing {
namespace {

// Only version is required. Every other top-level field takes its default: fail-on is Error, and
// exclude, suites and rules are empty.
TEST(Document, VersionAloneReadsWithDefaults) {
    Config config = read_ok("version: 1");
    EXPECT_EQ(config.version, 1);
    EXPECT_EQ(config.fail_on, Severity::Error);
    EXPECT_TRUE(config.exclude.empty());
    EXPECT_TRUE(config.suites.empty());
    EXPECT_EQ(config.rules, Rules{});
}

TEST(Document, TopLevelKeysRead) {
    Config config = read_ok(
        "version: 2\n"
        "fail-on: warning\n"
        "exclude: [gen/**, '', gen/**]\n"
        "suites:\n"
        "  - recommended@1\n"
        "rules:\n");
    EXPECT_EQ(config.version, 2);
    EXPECT_EQ(config.fail_on, Severity::Warning);
    EXPECT_EQ(config.exclude, (std::vector<std::string>{"gen/**", "", "gen/**"}));
    EXPECT_EQ(config.suites, (std::vector<std::string>{"recommended@1"}));
    EXPECT_EQ(config.rules, Rules{});
}

const Case document_cases[] = {
    {"", "missing field `version`"},
    {"# one\n# two\n", "missing field `version` at line 3 column 1"},
    {"# one\n# two", "missing field `version` at line 3 column 1"},
    {"...\n", "missing field `version` at line 2 column 1"},
    {"# lead\n... # end\n...\nversion: 1\n", "ok"},
    {"... version: 1\n", "did not find expected node content, while parsing a block node"},
    // Tabs in the white space before the first document; inside it they are the reader's to judge.
    {"\t\n", "missing field `version` at line 2 column 1"},
    {"  \t \n", "missing field `version` at line 2 column 1"},
    {"\t# nothing\n", "missing field `version` at line 2 column 1"},
    {"\t", "missing field `version` at line 2 column 1"},
    {"# lead\r\n...\t# end\r\n \t\r\n", "missing field `version` at line 4 column 1"},
    {"\t# lead\n\t\nversion: 1\n", "ok"},
    {"\tversion: 1\n", "found character that cannot start any token, while scanning for the next token"},
    {"version: 1\n\t\n",
     "found a tab character that violates indentation at line 2 column 1, while scanning a plain scalar at line 1 "
     "column 10"},
    {"\t\n\tversion: 1\n",
     "found character that cannot start any token at line 2 column 1, while scanning for the next token"},
    {"---", "missing field `version` at line 2 column 1"},
    {"version: 1\nversion: 1\n", "duplicate field `version`"},
    {"fail-on: info\nversion: 1\n'fail-on': error\n", "duplicate field `fail-on`"},
    {"version: 1\nfail_on: warning\n",
     "unknown field `fail_on`, expected one of `version`, `fail-on`, `exclude`, `suites`, `rules` at line 2 column 1"},
    {"Version: 1\n", "unknown field `Version`, expected one of `version`, `fail-on`, `exclude`, `suites`, `rules`"},
    {"version: 1\n<<: {fail-on: off}\n",
     "unknown field `<<`, expected one of `version`, `fail-on`, `exclude`, `suites`, `rules` at line 2 column 1"},
    // A key echoed in an error stays on one line, its control characters escaped.
    {"version: 1\n\"a\\nb\\e[31m\\\\\": 1\n",
     "unknown field `a\\nb\\u{1b}[31m\\\\`, expected one of `version`, `fail-on`, `exclude`, `suites`, `rules` at "
     "line 2 column 1"},
    {"version: 1\n[a]: 1\n", "invalid type: sequence, expected field identifier at line 2 column 1"},
    {"version: 1\n? {a: 1}\n: 1\n", "invalid type: map, expected field identifier at line 2 column 3"},
    {"- version\n- 1\n", "invalid type: sequence, expected struct Config"},
    {"~\n", "invalid type: unit value, expected struct Config"},
    {"'version: 1'\n", "invalid type: string \"version: 1\", expected struct Config"},
    {"version: 1\nrules: ~\n", "rules: invalid type: unit value, expected struct Rules at line 2 column 8"},
    {"version: 1\nrules: []\n", "rules: invalid type: sequence, expected struct Rules at line 2 column 8"},
    {"version: 1\nrules: {}\n", "ok"},
    {"version: 1\nrules:\n", "ok"},
    // Documents after the first.
    {"version: 1\n---\n", "deserializing from YAML containing more than one document is not supported"},
    {"version: 1\n--- 2\n", "deserializing from YAML containing more than one document is not supported"},
    {"version: 1\n...\n", "ok"},
    // A syntax error is reported only when reading meets no other error before it.
    {"version: 1\nexclude:\n  - a\n - b\n",
     "did not find expected key at line 4 column 2, while parsing a block mapping"},
    {"version: 1\nbad: 1\nexclude:\n  - a\n - b\n",
     "unknown field `bad`, expected one of `version`, `fail-on`, `exclude`, `suites`, `rules` at line 2 column 1"},
    {"version: 1\nexclude: [a, b\n",
     "did not find expected ',' or ']' at line 3 column 1, while parsing a flow sequence at line 2 column 10"},
    {"version: 1\nexclude: \"abc\n",
     "found unexpected end of stream at line 3 column 1, while scanning a quoted scalar at line 2 column 10"},
    {"version: 1\n]\n", "did not find expected key at line 2 column 1, while parsing a block mapping"},
    {"version: 1\n...\n]\n", "did not find expected <document start> at line 3 column 1"},
    {"version: 1\n\x01", "control characters are not allowed at position 11"},
    {"\xff", "invalid leading UTF-8 octet"},
    {"version: [\n", "version: invalid type: sequence, expected u8 at line 1 column 10"},
};

// Each row becomes its own test, named by case_name. The Document prefix names this instantiation
// of the Outcome suite.
INSTANTIATE_TEST_SUITE_P(Document, Outcome, ::testing::ValuesIn(document_cases), case_name);

// The rendered text holds the field path prefix, such as "rules: ", along with the message and its
// location, so one comparison checks all three.
TEST_P(Outcome, RendersExactly) { EXPECT_EQ(outcome(GetParam().text), GetParam().expected); }

TEST(Document, DuplicateSectionCountsItsNullOccurrence) {
    EXPECT_EQ(outcome("version: 1\nrules:\n  style/no-comments:\n  style/no-comments: {severity: error}\n"),
              "rules: duplicate field `style/no-comments` at line 3 column 3");
}

// An unknown rule identifier lists every accepted identifier in this fixed order, so adding or
// reordering a rule section changes this string.
TEST(Document, UnknownSectionListsAllIdentifiers) {
    const std::string identifiers =
        "one of `maintainability/function-size`, `maintainability/function-nesting`, `maintainability/file-size`, "
        "`maintainability/empty-function`, `policy/todo-requires-reference`, `maintainability/parameter-count`, "
        "`maintainability/decision-complexity`, `maintainability/return-count`, "
        "`maintainability/function-statements`, `style/no-comments`, `policy/accountable-suppression`, "
        "`policy/unused-suppression`, `architecture/restricted-call`, `security/no-dynamic-execution`, "
        "`security/direct-environment-read`, `reliability/explicit-timer-delay`, `logging/no-production-log`, "
        "`architecture/restricted-import`, `architecture/dependency-boundary`, `security/forbidden-dependency`, "
        "`architecture/filename-case`";
    // Identifiers match exactly: a missing letter and a change of case are both unknown fields.
    EXPECT_EQ(outcome("version: 1\nrules:\n  style/no-comment: {severity: error}\n"),
              "rules: unknown field `style/no-comment`, expected " + identifiers + " at line 3 column 3");
    EXPECT_EQ(outcome("version: 1\nrules:\n  Style/No-Comments: {severity: error}\n"),
              "rules: unknown field `Style/No-Comments`, expected " + identifiers + " at line 3 column 3");
}

TEST(Document, ColumnsCountCharacters) {
    EXPECT_EQ(outcome("version: 1\nexclude: [\xc3\xa4\xc3\xa4, [x]]\n"),
              "exclude[1]: invalid type: sequence, expected a string at line 2 column 15");
    EXPECT_EQ(outcome("version: 1\r\nexclude: [a, [x]]\r\n"),
              "exclude[1]: invalid type: sequence, expected a string at line 2 column 14");
}

}  // namespace
}  // namespace trelvane::config::testing
