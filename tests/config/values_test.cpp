/*
 * Parses YAML texts with Config::parse and compares the outcome with "ok" or an exact error
 * message. The message names the field path (such as exclude[0] or rules.security/...) and the
 * line and column of the offending node. A table of short texts runs as parameterized Outcome
 * cases. Separate tests cover how scalars become strings, how aliases copy anchored nodes, and the
 * limits on alias repetition, on expanded size and on deep nesting.
 */
#include "support.hpp"

namespace trelvane::config::testing {
namespace {

// Enumeration names are case-sensitive, and a quoted or tagged name also reads. The version is an
// unsigned 8-bit value: prefixes 0x, 0o, 0b and a leading + are read, and 0x100 is shown as 256.
// Leading zeros, "0X", "+-" and "_" make the value a string. Floats, negatives, booleans and null
// are type errors, not value errors.
const Case value_cases[] = {
    // Enumerations.
    {"version: 1\nfail-on: off\n", "ok"},
    {"version: 1\nfail-on: Error\n",
     "fail-on: unknown variant `Error`, expected one of `off`, `info`, `warning`, `error` at line 2 column 10"},
    {"version: 1\nfail-on: \"error\"\n", "ok"},
    {"version: 1\nfail-on: !warning\n", "ok"},
    {"version: 1\nfail-on: ~\n",
     "fail-on: unknown variant `~`, expected one of `off`, `info`, `warning`, `error` at line 2 column 10"},
    {"version: 1\nfail-on: ''\n",
     "fail-on: unknown variant ``, expected one of `off`, `info`, `warning`, `error` at line 2 column 10"},
    {"version: 1\nfail-on: {a: 1}\n",
     "fail-on: invalid type: map, expected a YAML tag starting with '!' at line 2 column 10"},
    {"version: 1\nfail-on: [error]\n",
     "fail-on: invalid type: sequence, expected a YAML tag starting with '!' at line 2 column 10"},
    // Unsigned 8-bit integers and the description of what was found instead.
    {"version: 256\n", "version: invalid value: integer `256`, expected u8 at line 1 column 10"},
    {"version: 0x01\n", "ok"},
    {"version: +1\n", "ok"},
    {"version: 0o377\n", "ok"},
    {"version: 0b11111111\n", "ok"},
    {"version: 0x100\n", "version: invalid value: integer `256`, expected u8 at line 1 column 10"},
    {"version: 18446744073709551615\n",
     "version: invalid value: integer `18446744073709551615`, expected u8 at line 1 column 10"},
    {"version: 1.0\n", "version: invalid type: floating point `1.0`, expected u8 at line 1 column 10"},
    {"version: 1.5e1\n", "version: invalid type: floating point `15.0`, expected u8 at line 1 column 10"},
    {"version: 01\n", "version: invalid type: string \"01\", expected u8 at line 1 column 10"},
    {"version: '1'\n", "version: invalid type: string \"1\", expected u8 at line 1 column 10"},
    {"version: -1\n", "version: invalid type: integer `-1`, expected u8 at line 1 column 10"},
    {"version: -0x10\n", "version: invalid type: integer `-16`, expected u8 at line 1 column 10"},
    {"version: 0X1\n", "version: invalid type: string \"0X1\", expected u8 at line 1 column 10"},
    {"version: +-1\n", "version: invalid type: string \"+-1\", expected u8 at line 1 column 10"},
    {"version: 1_0\n", "version: invalid type: string \"1_0\", expected u8 at line 1 column 10"},
    {"version: true\n", "version: invalid type: boolean `true`, expected u8 at line 1 column 10"},
    {"version: FALSE\n", "version: invalid type: boolean `false`, expected u8 at line 1 column 10"},
    {"version: Null\n", "version: invalid type: unit value, expected u8 at line 1 column 10"},
    {"version: [1]\n", "version: invalid type: sequence, expected u8 at line 1 column 10"},
    {"version: {a: 1}\n", "version: invalid type: map, expected u8 at line 1 column 10"},
    {"version: |\n  1\n", "version: invalid type: string \"1\\n\", expected u8 at line 1 column 10"},
    {"version: \"a\\\"b\\\\c\\td\\x01\"\n",
     "version: invalid type: string \"a\\\"b\\\\c\\td\\u{1}\", expected u8 at line 1 column 10"},
    // Lists and texts.
    {"version: 1\nexclude: ~\n", "exclude: invalid type: unit value, expected a sequence at line 2 column 10"},
    {"version: 1\nexclude: null\n", "exclude: invalid type: unit value, expected a sequence at line 2 column 10"},
    {"version: 1\nexclude: ''\n", "exclude: invalid type: string \"\", expected a sequence at line 2 column 10"},
    {"version: 1\nexclude: {a: 1}\n", "exclude: invalid type: map, expected a sequence at line 2 column 10"},
    {"version: 1\nexclude: 8080\n", "exclude: invalid type: integer `8080`, expected a sequence at line 2 column 10"},
    {"version: 1\nexclude:\n  - [a]\n", "exclude[0]: invalid type: sequence, expected a string at line 3 column 5"},
    {"version: 1\nsuites: [a, {b: c}]\n", "suites[1]: invalid type: map, expected a string at line 2 column 13"},
    {"version: 1\nexclude:\nexclude: [a]\n", "duplicate field `exclude`"},
    // Aliases.
    {"version: &v 1\nexclude: [a, *v]\n", "ok"},
    {"version: 1\nexclude: [*nowhere]\n", "unknown anchor at line 2 column 11"},
    {"version: 1\nexclude: [*late, &late a]\n", "unknown anchor at line 2 column 11"},
    {"version: 1\nbad: 1\nexclude: [*nowhere]\n",
     "unknown field `bad`, expected one of `version`, `fail-on`, `exclude`, `suites`, `rules` at line 2 column 1"},
    {"version: 1\nexclude: &x [[a]]\nsuites: *x\n",
     "exclude[0]: invalid type: sequence, expected a string at line 2 column 14"},
    {"version: 1\nexclude: &x [a]\nsuites: &y [*x]\n",
     "suites[0]: invalid type: sequence, expected a string at line 2 column 10"},
    {"version: 1\nrules:\n  style/no-comments: &n {severity: info}\n  security/no-dynamic-execution: *n\n", "ok"},
    {"version: 1\nrules:\n  style/no-comments: &n {severity: info, allow-doc-comments: false}\n"
     "  security/no-dynamic-execution: *n\n",
     "rules.security/no-dynamic-execution: unknown field `allow-doc-comments`, expected `severity` at line 3 column 42"},
};

// Registers each table entry on the Outcome fixture, named by case_name from its index and
// trailing words.
INSTANTIATE_TEST_SUITE_P(Values, Outcome, ::testing::ValuesIn(value_cases), case_name);

// Every scalar in a string list keeps its written text: "~", "8080", "true" and "0x10" are not
// converted. An empty item becomes "", a folded block joins its lines with a space, and
// double-quoted escapes are decoded.
TEST(Values, TextsAreTakenAsWritten) {
    Config config = read_ok(
        "version: 1\n"
        "exclude:\n"
        "  - ~\n"
        "  - 8080\n"
        "  - true\n"
        "  - 0x10\n"
        "  -\n"
        "  - 'quoted # not a comment'\n"
        "  - >-\n"
        "    folded\n"
        "    text\n"
        "  - \"tab\\there\"\n");
    EXPECT_EQ(config.exclude, (std::vector<std::string>{"~", "8080", "true", "0x10", "", "quoted # not a comment",
                                                        "folded text", "tab\there"}));
}

// An alias can stand in for a whole list in another field or inside a nested rule entry. The
// anchor &calls on a whole section that is never referred to does not affect reading.
TEST(Values, AliasesStandForTheirAnchoredNodes) {
    Config config = read_ok(
        "version: 1\n"
        "exclude: &paths [a, b]\n"
        "suites: *paths\n"
        "rules:\n"
        "  architecture/restricted-call: &calls\n"
        "    severity: warning\n"
        "    calls: [{name: eval, allow-in: *paths}]\n"
        "  architecture/restricted-import: {severity: error, modules: [{name: fs, allow-in: *paths}]}\n");
    EXPECT_EQ(config.suites, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(config.rules.restricted_call);
    EXPECT_EQ(config.rules.restricted_call->calls.at(0).allow_in, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(config.rules.restricted_import);
    EXPECT_EQ(config.rules.restricted_import->modules.at(0).allow_in, (std::vector<std::string>{"a", "b"}));
}

// A restricted-call section whose first entry holds an anchored text and `aliases` aliases of it, followed
// by `aliases - 1` aliases of that entry.
std::string repeated_aliases(int aliases) {
    // For aliases = 200, the first entry's allow-in holds "a" plus 200 aliases of it (201 texts).
    // The 199 aliases of the entry then bring the calls to 200, and the last one is a copy of that
    // 201-text list.
    std::string text =
        "version: 1\n"
        "rules:\n"
        "  architecture/restricted-call:\n"
        "    severity: error\n"
        "    calls:\n"
        "      - &entry\n"
        "        name: exec\n"
        "        allow-in:\n"
        "          - &path a\n";
    for (int i = 0; i < aliases; ++i) {
        text += "          - *path\n";
    }
    // The bound is aliases - 1 so that, with the anchored first entry, the list holds exactly
    // `aliases` calls.
    for (int i = 0; i < aliases - 1; ++i) {
        text += "      - *entry\n";
    }
    return text;
}

TEST(Values, RepetitionLimit) {
    // 300 (599 aliases in all) exceeds the limit and 200 (399 aliases) does not, so the limit lies
    // between them.
    EXPECT_EQ(outcome(repeated_aliases(300)), "repetition limit exceeded");
    Config config = read_ok(repeated_aliases(200));
    ASSERT_TRUE(config.rules.restricted_call);
    EXPECT_EQ(config.rules.restricted_call->calls.size(), 200u);
    EXPECT_EQ(config.rules.restricted_call->calls.back().allow_in.size(), 201u);
}

// Here 300 aliases each copy a 1,000-item list and still read, while repeated_aliases(300) fails.
// The size of the copied node therefore does not add to the alias count.
TEST(Values, EachFollowedAliasCountsOnceWhateverItsNodeHolds) {
    // 300 aliases, each standing for 1,002 events.
    std::string listed = "version: 1\nexclude: &many [p0";
    for (int i = 1; i < 1000; ++i) {
        listed += ", p" + std::to_string(i);
    }
    listed += "]\nrules:\n  architecture/restricted-call:\n    severity: error\n    calls:\n";
    for (int i = 0; i < 300; ++i) {
        listed += "      - {name: c" + std::to_string(i) + ", allow-in: *many}\n";
    }
    Config config = read_ok(listed);
    ASSERT_TRUE(config.rules.restricted_call);
    ASSERT_EQ(config.rules.restricted_call->calls.size(), 300u);
    EXPECT_EQ(config.rules.restricted_call->calls.back().name, "c299");
    // Each alias yields a list equal to the anchored one.
    EXPECT_EQ(config.rules.restricted_call->calls.back().allow_in, config.exclude);
    EXPECT_EQ(config.exclude.size(), 1000u);

    // 299 aliases of an entry holding 300 texts: read, then rejected by validation as repeated entries.
    std::string entries =
        "version: 1\nrules:\n  architecture/restricted-call:\n    severity: error\n    calls:\n"
        "      - &entry\n        name: eval\n        allow-in:\n";
    for (int i = 0; i < 300; ++i) {
        entries += "          - p" + std::to_string(i) + "\n";
    }
    for (int i = 0; i < 299; ++i) {
        entries += "      - *entry\n";
    }
    // Reading succeeds, because 299 aliases is within the limit. The repeated name only fails
    // later, in the separate validate step.
    config = read_ok(entries);
    ASSERT_TRUE(config.rules.restricted_call);
    EXPECT_EQ(config.rules.restricted_call->calls.size(), 300u);
    auto valid = config.validate();
    ASSERT_FALSE(valid.has_value());
    EXPECT_EQ(valid.error().message(),
              "architecture/restricted-call lists eval more than once; one entry decides its allow-in boundary");
}

// A second bound, on the size of the copies, applies apart from the alias count.
TEST(Values, ExpansionOfALargeNodeIsBounded) {
    // 100 aliases are far below the alias limit, but each stands for a text of 1 MiB: reading stops once
    // the copies reach the expansion budget, before they are all made.
    std::string text = "version: 1\nexclude:\n  - &big " + std::string(std::size_t{1} << 20, 'x') + "\n";
    for (int i = 0; i < 100; ++i) {
        text += "  - *big\n";
    }
    EXPECT_EQ(outcome(text), "repetition limit exceeded");
    // The same shape within the budget reads.
    text = "version: 1\nexclude:\n  - &big " + std::string(std::size_t{1} << 10, 'x') + "\n";
    for (int i = 0; i < 100; ++i) {
        text += "  - *big\n";
    }
    EXPECT_EQ(read_ok(text).exclude.size(), 101u);
}

// 100,000 unclosed brackets end in an ordinary type error. A top-level sequence is not a Config. A
// "{" fails at column 2, where a field name is needed. Inside exclude, the first nested "[" at
// column 11 is not a string.
TEST(Values, DeepNestingEndsInAnError) {
    EXPECT_EQ(outcome(std::string(100000, '[')), "invalid type: sequence, expected struct Config");
    EXPECT_EQ(outcome(std::string(100000, '{')), "invalid type: map, expected field identifier at line 1 column 2");
    EXPECT_EQ(outcome("version: 1\nexclude: " + std::string(100000, '[')),
              "exclude[0]: invalid type: sequence, expected a string at line 2 column 11");
}

}  // namespace
}  // namespace trelvane::config::testing
