/*
 * Checks the rule pass in parts and end to end: severity and id lookup in the rule registry, the
 * order sort_findings gives to findings, the line and column Report records for a byte offset, and
 * what evaluate reports from hand-built facts. Orders are checked on fixed cases with a worked
 * expected list, and against a stable sort by path order, line, column and rule text over
 * pseudo-random findings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/facts_builder.hpp"
#include "date/date.hpp"
#include "fixture.hpp"
#include "paths/order.hpp"
#include "rules/evaluate.hpp"
#include "rules/registry.hpp"
#include "text/unicode.hpp"

namespace trelvane::rules {
namespace {

using config::Severity;
using testing::FactsBuilder;
using testing::lines;
using testing::source_file;
using Lines = std::vector<std::string>;

// Only file-size and unused-suppression get a severity other than Off, function-size is configured
// but Off, and every other row keeps its default section, so each row must read exactly its own
// section for the rest to come out Off.
TEST(Registry, SeverityReadsOnlyTheRowsOwnSection) {
    config::Config config;
    config.rules.file_size = config::LineLimitRule{Severity::Warning, 10, true, true};
    config.rules.function_size = config::LineLimitRule{Severity::Off, 10, true, true};
    config.rules.unused_suppression = config::UnusedSuppressionRule{Severity::Info};
    for (const registry::Registration& row : registry::RULE_REGISTRY) {
        Severity expected = Severity::Off;
        if (row.id == "maintainability/file-size") {
            expected = Severity::Warning;
        } else if (row.id == "policy/unused-suppression") {
            expected = Severity::Info;
        }
        EXPECT_EQ(row.severity(config), expected) << row.id;
    }
}

// Lookup neither folds case nor trims spaces, an empty id or a bare category finds nothing, and
// the unused-suppression rule is registered as not suppressible.
TEST(Registry, LookupIsExact) {
    ASSERT_TRUE(registry::registration("style/no-comments").has_value());
    EXPECT_EQ(registry::registration("style/no-comments")->id, "style/no-comments");
    EXPECT_FALSE(registry::registration("policy/unused-suppression")->suppressible);
    for (const char* id : {"Style/No-Comments", " style/no-comments", "style/no-comments ", "", "style"}) {
        EXPECT_FALSE(registry::registration(id).has_value()) << id;
    }
}

// The tag goes into both start and end so a test can read each finding's input index back after
// sorting; the violation is the same for every finding, so it cannot affect the order.
Finding at(std::string path, std::size_t line, std::size_t column, std::string_view rule, std::uint32_t tag) {
    return Finding{.path = FindingPath(source_file(std::move(path))),
                   .violation = violation::Violation::metric(Metric::Statements, 0, 0),
                   .rule = RuleId::find(rule).value(),
                   .start = tag,
                   .end = tag,
                   .line = narrow(line),
                   .column = narrow(column),
                   .severity = config::Severity::Error};
}

TEST(FindingOrder, PathComponentsLineColumnRuleAndStability) {
    std::vector<Finding> findings = {
        at("src/a.b.ts", 1, 1, "style/no-comments", 0),
        at("src/a/b.ts", 2, 1, "style/no-comments", 1),
        at("src/a/b.ts", 1, 2, "style/no-comments", 2),
        at("src/a/b.ts", 1, 1, "maintainability/file-size", 3),
        at("src/a/b.ts", 1, 1, "architecture/filename-case", 4),
        at("src/a/b.ts", 1, 1, "policy/accountable-suppression", 5),
        at("src/a/b.ts", 1, 1, "policy/accountable-suppression", 6),
        at("src/a/b.ts", 1, 1, "maintainability/return-count", 7),
        at("src/a/b.ts", 10, 1, "style/no-comments", 8),
        at("src//a/./b.ts", 1, 1, "maintainability/file-size", 9),
    };
    sort_findings(findings);
    std::vector<std::uint32_t> order;
    order.reserve(findings.size());
    for (const Finding& finding : findings) {
        order.push_back(finding.start);
    }
    EXPECT_EQ(order, (std::vector<std::uint32_t>{4, 3, 9, 7, 5, 6, 2, 1, 8, 0}));
}

// Many findings over paths that differ in component order only, equal paths written differently,
// runs of findings of one file and every rule: the order is that of a stable sort by path order,
// line, column and the bytes of the rule identifier.
TEST(FindingOrder, AgreesWithAStableSortByTheFourKeys) {
    const char* const paths[] = {"src/a.b.ts", "src/a/b.ts", "src//a/./b.ts", "src/a.ts", "a.ts", "src/a/b.tsx"};
    std::vector<Finding> findings;
    std::uint32_t state = 7;
    // A linear congruential step from a fixed seed, so every run draws the same findings; the high
    // bits are taken because the low bits of such a step repeat with a short period.
    const auto next = [&state](std::uint32_t bound) {
        state = state * 1103515245U + 12345U;
        return (state >> 16) % bound;
    };
    // Findings of one file share its handle, mostly in runs; some paths are files of their own.
    std::vector<source::SourceFile> files;
    for (const char* path : paths) {
        files.push_back(source_file(path));
    }
    std::size_t file = 0;
    for (std::uint32_t tag = 0; tag < 2000; ++tag) {
        // One draw in four switches to another path, so findings of one file mostly come in runs.
        if (next(4) == 0) {
            file = next(std::size(paths));
        }
        findings.push_back(at(paths[file], 1 + next(4), 1 + next(3), config::RULE_IDS[next(RuleId::COUNT)], tag));
        // Two findings in three take the file's shared handle and the rest keep the separate file
        // made by at, so equal paths reach the sort both through one handle and through distinct
        // ones.
        if (next(3) != 0) {
            findings.back().path = FindingPath(files[file]);
        }
    }
    std::vector<Finding> expected = findings;
    // A stable sort keeps findings with equal keys in input order, so matching it tag by tag also
    // checks that sort_findings is stable.
    std::ranges::stable_sort(expected, [](const Finding& a, const Finding& b) {
        if (const auto order = paths::compare(a.path.path(), b.path.path()); order != 0) {
            return order < 0;
        }
        return std::tuple(a.line, a.column, a.rule.text()) < std::tuple(b.line, b.column, b.rule.text());
    });
    sort_findings(findings);
    ASSERT_EQ(findings.size(), expected.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
        EXPECT_EQ(findings[i].start, expected[i].start) << i;
    }
}

// Findings reported at offsets that mostly ascend, with jumps back, across two files: each stands
// at the position that the file gives for its offset.
TEST(Report, PositionsAgreeWithTheFile) {
    // Empty lines, lines of multi-byte characters and CRLF lines, interleaved.
    std::string text;
    for (int i = 0; i < 300; ++i) {
        // Every fifth line is empty, other multiples of three hold multi-byte characters, and the
        // rest end in CRLF, so the offsets cross each kind of line.
        if (i % 5 == 0) {
            text += "\n";
        } else if (i % 3 == 0) {
            text += "\xc3\xa9t\xe2\x82\xac\n";
        } else {
            text += "ab\r\n";
        }
    }
    const source::SourceFile first = source_file("a.py", text);
    // The second file is one byte longer, so every offset up to text.size() lies inside both
    // files.
    const source::SourceFile second = source_file("b.py", text + "x");
    std::vector<std::pair<const source::SourceFile*, std::size_t>> reports;
    std::uint32_t state = 3;
    std::size_t offset = 0;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1103515245U + 12345U;
        const std::uint32_t roll = (state >> 16) % 100;
        // Five rolls in a hundred jump to an arbitrary offset, possibly backward; the others
        // advance by roll % 7, plus 200 when roll is below 20: roll 12 moves 5 + 200 = 205 bytes.
        offset = roll < 5 ? (state >> 8) % text.size() : offset + roll % 7 + (roll < 20 ? 200 : 0);
        // Wraps into 0..text.size(), so the end of the text itself can be reported.
        offset %= text.size() + 1;
        while (!text::is_char_boundary(text, offset)) {
            ++offset;
        }
        // Rolls divisible by 50 report against the second file, so the reports switch files
        // partway through the sequence.
        reports.emplace_back(roll % 50 == 0 ? &second : &first, offset);
    }
    std::vector<Finding> findings;
    Report report(findings, RuleInfo{RuleId::of("style/no-comments"), Severity::Error});
    for (const auto& [file, at] : reports) {
        report.add(*file, at, at, violation::Violation::comment());
    }
    ASSERT_EQ(findings.size(), reports.size());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const source::Position expected = reports[i].first->position(reports[i].second);
        EXPECT_EQ(findings[i].line, expected.line) << i;
        EXPECT_EQ(findings[i].column, expected.column) << i;
    }
}

// Paths sort by components, so src/a/a.ts and src/a/b.ts precede src/a.b.ts even though a dot byte
// sorts before a slash; within each file the line-1 size finding precedes the line-2 parameter
// finding.
TEST(RulePass, SortsAcrossFilesByPathComponents) {
    std::vector<analyzers::SourceFacts> files;
    for (const char* path : {"src/a.b.ts", "src/a/b.ts", "src/a/a.ts"}) {
        files.push_back(FactsBuilder(path, "x;\nfunction f(a) {}\n")
                            .function({.from = "function", .to = "}", .name = "f", .measures = {.parameters = 1}}));
    }
    config::Config config;
    // A maximum of 0 makes f's single parameter a finding, and a size limit of 1 is below each
    // file's two effective lines.
    config.rules.parameter_count = config::ParameterCountRule{Severity::Error, 0};
    config.rules.file_size = config::LineLimitRule{Severity::Info, 1, true, true};
    EXPECT_EQ(lines(evaluate(files, config, date::Date{})),
              (Lines{
                  "src/a/a.ts:1:1: info[maintainability/file-size] File has 2 effective lines (max 1).",
                  "src/a/a.ts:2:1: error[maintainability/parameter-count] Function has 1 parameters (max 0).",
                  "src/a/b.ts:1:1: info[maintainability/file-size] File has 2 effective lines (max 1).",
                  "src/a/b.ts:2:1: error[maintainability/parameter-count] Function has 1 parameters (max 0).",
                  "src/a.b.ts:1:1: info[maintainability/file-size] File has 2 effective lines (max 1).",
                  "src/a.b.ts:2:1: error[maintainability/parameter-count] Function has 1 parameters (max 0).",
              }));
}

// Both file-level findings sit at 1:1, so they order by rule text, architecture before
// maintainability, whatever their severities.
TEST(RulePass, FileLevelFindingsShareLineOneColumnOne) {
    std::vector<analyzers::SourceFacts> files;
    files.push_back(FactsBuilder("src/BadName.ts", "a;\nb;\n"));
    config::Config config;
    config.rules.file_size = config::LineLimitRule{Severity::Warning, 1, true, true};
    config.rules.filename_case = config::FilenameCaseRule{Severity::Error, {}, {}};
    EXPECT_EQ(
        lines(evaluate(files, config, date::Date{})),
        (Lines{
            "src/BadName.ts:1:1: error[architecture/filename-case] BadName is not kebab-case; rename the file to match.",
            "src/BadName.ts:1:1: warning[maintainability/file-size] File has 2 effective lines (max 1).",
        }));
}

TEST(RulePass, FindingRecordsRangeAndColumnInCodePoints) {
    std::vector<analyzers::SourceFacts> files;
    files.push_back(FactsBuilder("src/x.ts", "/* \xc3\xa9\xe2\x82\xac */ const f = (a) => {};\n")
                        .function({.from = "(a)", .to = "{}", .measures = {.parameters = 1}}));
    config::Config config;
    config.rules.parameter_count = config::ParameterCountRule{Severity::Warning, 0};
    const std::vector<Finding> findings = evaluate(files, config, date::Date{});
    ASSERT_EQ(findings.size(), 1U);
    // Start and end are byte offsets, and the range runs from (a) through {}, which is 9 bytes.
    // The column, 20, counts characters instead, so each multi-byte character in the leading
    // comment adds one column even though it takes several bytes.
    const std::size_t start = files[0].file().text().find("(a)");
    EXPECT_EQ(findings[0].start, start);
    EXPECT_EQ(findings[0].end, start + 9);
    EXPECT_EQ(findings[0].line, 1U);
    EXPECT_EQ(findings[0].column, 20U);
    EXPECT_EQ(findings[0].path.display(), "src/x.ts");
    EXPECT_EQ(findings[0].rule.text(), "maintainability/parameter-count");
}

}  // namespace
}  // namespace trelvane::rules
