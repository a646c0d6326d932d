#include <gtest/gtest.h>

#include "analyzers/analyzers.hpp"
#include "common/facts_builder.hpp"
#include "config/config.hpp"
#include "date/date.hpp"
#include "rules/evaluate.hpp"
#include "rules/fixture.hpp"
#include "rules/no_comments.hpp"
#include "rules/todo_requires_reference.hpp"

namespace trelvane::rules {
namespace {

using facts::CommentKind;
using testing::FactsBuilder;
using testing::lines;

// With allow_doc_comments true, Doc and Docstring comments pass. Shebangs are never reported under
// either setting, as the Python expectations below show.
config::Config no_comments(bool allow_doc_comments) {
    config::Config config;
    config.rules.no_comments = config::NoCommentsRule{config::Severity::Warning, allow_doc_comments};
    return config;
}

config::Config todo(std::vector<std::string> markers = config::default_markers(),
                    std::vector<std::string> prefixes = config::default_reference_prefixes()) {
    config::Config config;
    config.rules.todo_requires_reference = config::TodoRequiresReferenceRule{config::Severity::Error,
                                                                             std::move(markers), std::move(prefixes)};
    return config;
}

TEST(NoComments, ReportsCommentsByKindAndSetting) {
    // The block comment starts after two spaces, so its finding is at 4:3; with doc comments
    // allowed, only the plain and block comments of the three are reported.
    const analyzers::SourceFacts rust[] = {FactsBuilder("src/a.rs", "/// Doc.\nfn f() {}\n// plain\n  /* block\n */\n")
                                               .comment("/// Doc.", CommentKind::Doc)
                                               .comment("// plain")
                                               .comment("/* block\n */", CommentKind::Block)};
    const analyzers::SourceFacts python[] = {FactsBuilder("a.py", "#!/usr/bin/env python\n\"\"\"Doc.\"\"\"\n")
                                                 .comment("#!/usr/bin/env python", CommentKind::Shebang)
                                                 .comment("\"\"\"Doc.\"\"\"", CommentKind::Docstring)};
    EXPECT_EQ(
        lines(no_comments::evaluate(rust, no_comments(true))),
        (std::vector<std::string>{
            "src/a.rs:3:1: warning[style/no-comments] Comment is not permitted; express the intent in the code.",
            "src/a.rs:4:3: warning[style/no-comments] Comment is not permitted; express the intent in the code."}));
    EXPECT_EQ(lines(no_comments::evaluate(rust, no_comments(false))).size(), 3U);
    // The Python facts hold only a shebang and a docstring, so allowing doc comments leaves
    // nothing; forbidding them reports the docstring alone, never the shebang.
    EXPECT_TRUE(no_comments::evaluate(python, no_comments(true)).empty());
    EXPECT_EQ(lines(no_comments::evaluate(python, no_comments(false))),
              std::vector<std::string>{
                  "a.py:2:1: warning[style/no-comments] Comment is not permitted; express the intent in the code."});
}

// start and end are byte offsets into the text: "x;\n" is 3 bytes, so the block starts at 3, and
// its 10 bytes end it at 13, past the whole multi-line comment.
TEST(NoComments, FindingCoversTheWholeComment) {
    const analyzers::SourceFacts files[] = {
        FactsBuilder("a.ts", "x;\n/* a\n b */\n").comment("/* a\n b */", CommentKind::Block)};
    const auto findings = no_comments::evaluate(files, no_comments(false));
    ASSERT_EQ(findings.size(), 1U);
    EXPECT_EQ(findings[0].start, 3U);
    EXPECT_EQ(findings[0].end, 13U);
}

// A comment that holds nothing but an ignore directive, with or without a "-- reason" and with
// block framing such as " * ", is skipped. The third block adds prose, so it is reported at 5:1.
TEST(NoComments, DirectiveOnlyCommentsAreNeverReported) {
    const analyzers::SourceFacts files[] = {
        FactsBuilder("a.ts",
                     "// trelvane-ignore-next-line style/no-comments -- generated\n"
                     "/*\n * trelvane-ignore-next-line a\n */\n"
                     "/*\n * trelvane-ignore-next-line b\n * and prose\n */\n")
            .comment("// trelvane-ignore-next-line style/no-comments -- generated")
            .comment("/*\n * trelvane-ignore-next-line a\n */", CommentKind::Block)
            .comment("/*\n * trelvane-ignore-next-line b\n * and prose\n */", CommentKind::Block)};
    EXPECT_EQ(lines(no_comments::evaluate(files, no_comments(false))),
              std::vector<std::string>{
                  "a.ts:5:1: warning[style/no-comments] Comment is not permitted; express the intent in the code."});
}

// An Off severity and a default Config with no no_comments section must both produce no findings.
TEST(NoComments, OffOrAbsentSectionReportsNothing) {
    const analyzers::SourceFacts files[] = {FactsBuilder("a.ts", "// x\n").comment("// x")};
    auto config = no_comments(false);
    config.rules.no_comments->severity = config::Severity::Off;
    EXPECT_TRUE(no_comments::evaluate(files, config).empty());
    EXPECT_TRUE(no_comments::evaluate(files, config::Config{}).empty());
}

// The findings of one line comment holding `text` (after "// "), as "column:marker".
std::vector<std::string> todo_findings(std::string_view text, const config::Config& config = todo(),
                                       CommentKind kind = CommentKind::Line) {
    // The "// " prefix shifts every column by 3, so a marker at the start of text is reported at
    // column 4.
    const std::string comment = "// " + std::string(text);
    const analyzers::SourceFacts files[] = {FactsBuilder("a.ts", comment + "\n").comment(comment, kind)};
    std::vector<std::string> out;
    for (const auto& finding : todo_requires_reference::evaluate(files, config)) {
        out.push_back(std::to_string(finding.column) + ":" + finding.violation.subject());
    }
    return out;
}

TEST(TodoRequiresReference, AcceptsAndRejectsReferences) {
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"TODO #12 fix", {}},
        {"TODO(#12): fix", {}},
        {"TODO#12", {}},
        {"TODO #12_", {}},
        {"TODO _#12", {}},
        {"TODO see ##12", {}},
        {"TODO #12a", {"4:TODO"}},
        {"TODO a#12", {"4:TODO"}},
        {"TODO #", {"4:TODO"}},
        {"TODO fix", {"4:TODO"}},
        {"TODO #١٢", {"4:TODO"}},
        {"TODO #12é", {"4:TODO"}},
        {"todo fix", {}},
        {"TODOS fix", {}},
        {"XTODO fix", {}},
        {"_TODO fix", {}},
        {"TODO_ fix", {}},
        {"éTODO fix", {}},
        {"TODO: fix", {"4:TODO"}},
        {"TODO FIXME #1", {"4:TODO"}},
        {"FIXME #1 TODO", {"13:TODO"}},
        {"HACK and XXX", {"4:HACK", "13:XXX"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(todo_findings(c.text), c.expected) << c.text;
    }
}

TEST(TodoRequiresReference, ShebangsAreNotSearchedButDocCommentsAre) {
    EXPECT_TRUE(todo_findings("TODO", todo(), CommentKind::Shebang).empty());
    // Doc comments are searched like line comments; a shebang is skipped even though its text
    // holds a marker.
    EXPECT_EQ(todo_findings("TODO", todo(), CommentKind::Doc), std::vector<std::string>{"4:TODO"});
}

TEST(TodoRequiresReference, BlockCommentTailRunsToTheEnd) {
    const analyzers::SourceFacts files[] = {FactsBuilder("a.rs", "/* TODO #7*/\n/* TODO */")
                                                .comment("/* TODO #7*/", CommentKind::Block)
                                                .comment("/* TODO */", CommentKind::Block)};
    EXPECT_EQ(lines(todo_requires_reference::evaluate(files, todo())),
              std::vector<std::string>{
                  "a.rs:2:4: error[policy/todo-requires-reference] TODO comment requires an issue reference."});
}

TEST(TodoRequiresReference, MarkersListedAgainGiveOneFindingPerOccurrence) {
    const analyzers::SourceFacts files[] = {FactsBuilder("src/a.ts", "// TODO fix FIXME #4 TODO\n/* TODO: later */\n")
                                                .comment("// TODO fix FIXME #4 TODO")
                                                .comment("/* TODO: later */", CommentKind::Block)};
    EXPECT_EQ(
        lines(todo_requires_reference::evaluate(files, todo({"TODO", "FIXME", "TODO", "TODO:", "TODO", "FIXME"}))),
        (std::vector<std::string>{
            "src/a.ts:1:4: error[policy/todo-requires-reference] TODO comment requires an issue reference.",
            "src/a.ts:1:22: error[policy/todo-requires-reference] TODO comment requires an issue reference.",
            "src/a.ts:2:4: error[policy/todo-requires-reference] TODO comment requires an issue reference.",
            "src/a.ts:2:4: error[policy/todo-requires-reference] TODO: comment requires an issue reference.",
        }));
}

TEST(TodoRequiresReference, PrefixOccurrencesDoNotOverlap) {
    // After a prefix occurrence, the search resumes past it. In "###12" the "##" matches the first
    // two characters and the rest, "#12", holds no second "##", so no reference is found.
    EXPECT_EQ(todo_findings("TODO ###12", todo({"TODO"}, {"##"})), std::vector<std::string>{"4:TODO"});
    EXPECT_TRUE(todo_findings("TODO ##12", todo({"TODO"}, {"##"})).empty());
    EXPECT_TRUE(todo_findings("TODO JIRA-12", todo({"TODO"}, {"#", "JIRA-"})).empty());
    // A prefix needs a word boundary before it too, so XJIRA-12 is not a reference, while JIRA-12
    // passes when JIRA- is one of several prefixes.
    EXPECT_EQ(todo_findings("TODO XJIRA-12", todo({"TODO"}, {"JIRA-"})), std::vector<std::string>{"4:TODO"});
}

TEST(TodoRequiresReference, OverlappingMarkersAreJudgedEach) {
    // A marker listed twice is judged once; a marker inside a longer one at the same start: each
    // occurrence keeps the tail up to the next marker that does not overlap it.
    EXPECT_EQ(todo_findings("TODO fix", todo({"TODO", "TODO"})), std::vector<std::string>{"4:TODO"});
    EXPECT_TRUE(todo_findings("TODO: #3", todo({"TODO", "TODO:"})).empty());
    EXPECT_EQ(todo_findings("TODO: x FIXME #3", todo({"TODO:", "TODO", "FIXME"})),
              (std::vector<std::string>{"4:TODO:", "4:TODO"}));
}

TEST(TodoRequiresReference, WordBoundariesOrderAndEmptyEntries) {
    struct Case {
        const char* text;
        std::vector<std::string> markers;
        std::vector<std::string> prefixes;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Occurrences resume after each match, and only word-bounded ones count.
        {"TODO TODOTODO TODO", {"TODO"}, {"#"}, {"4:TODO", "18:TODO"}},
        {"(TODO)", {"TODO"}, {"#"}, {"5:TODO"}},
        {"\u00dfTODO", {"TODO"}, {"#"}, {}},
        // Occurrences of all entries come out by start, not by entry.
        {"TODO FIXME", {"FIXME", "TODO"}, {"#"}, {"4:TODO", "9:FIXME"}},
        // An empty marker never occurs, and an empty prefix is never a reference.
        {"x", {""}, {"#"}, {}},
        {"TODO#1", {"TODO"}, {"#"}, {}},
        {"TODO#1", {"TODO"}, {""}, {"4:TODO"}},
        {"TODO", {"TODO"}, {"#"}, {"4:TODO"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(todo_findings(c.text, todo(c.markers, c.prefixes)), c.expected) << c.text;
    }
}

// Unlike the direct rule calls above, this runs the analyzer and the whole evaluate pass with a
// fixed date, so ignore directives and every enabled rule take part.
std::vector<std::string> analysed_lines(std::string path, std::string text, const config::Config& config) {
    const analyzers::SourceFacts files[] = {testing::analyzed(std::move(path), std::move(text))};
    return lines(evaluate(files, config, date::Date{2025, 1, 1}));
}

TEST(CommentRulesAnalysed, PythonShebangDocstringAndComments) {
    auto config = no_comments(true);
    config.rules.todo_requires_reference = todo().rules.todo_requires_reference;
    const std::string text =
        "#!/usr/bin/env python3 TODO\n"
        "\"\"\"Module. TODO fix\"\"\"\n"
        "x = 1  # FIXME #12 then TODO\n"
        "# trelvane-ignore-next-line style/no-comments -- generated\n"
        "# plain\n";
    EXPECT_EQ(
        analysed_lines("tool/run.py", text, config),
        (std::vector<std::string>{
            "tool/run.py:2:12: error[policy/todo-requires-reference] TODO comment requires an issue reference.",
            "tool/run.py:3:8: warning[style/no-comments] Comment is not permitted; express the intent in the code.",
            "tool/run.py:3:25: error[policy/todo-requires-reference] TODO comment requires an issue reference.",
        }));
}

TEST(CommentRulesAnalysed, RustDocCommentsFollowTheSetting) {
    const std::string text = "//! Crate.\n/// Item.\nfn f() {} // trailing\n";
    // Both //! and /// are doc comments and pass when allowed; the trailing comment is reported at
    // 3:11, after "fn f() {} ".
    EXPECT_EQ(
        analysed_lines("src/lib.rs", text, no_comments(true)),
        std::vector<std::string>{
            "src/lib.rs:3:11: warning[style/no-comments] Comment is not permitted; express the intent in the code."});
    EXPECT_EQ(analysed_lines("src/lib.rs", text, no_comments(false)).size(), 3U);
}

}  // namespace
}  // namespace trelvane::rules
