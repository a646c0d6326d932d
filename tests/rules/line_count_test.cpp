/*
 * Checks the rule's effective line count over byte ranges of a file, under all four pairs of two
 * flags: skip blank lines and skip comment-only lines. Fixed cases give hand-worked counts. A
 * reference function recounts any range the slow way, one line at a time. Both
 * effective_line_count and the per-file RangeCounter are compared with it over every range that
 * starts and ends on a character boundary. Facts come from FactsBuilder, with comments registered
 * by their text, or from testing::analyzed when function ranges are needed.
 */
#include "rules/line_count.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/facts_builder.hpp"
#include "text/unicode.hpp"

namespace trelvane::rules {
namespace {

using facts::CommentKind;
using testing::FactsBuilder;

// Counts for the flags (skip blank, skip comments): off/off, on/off, off/on, on/on.
struct Counts {
    std::uint32_t neither;
    std::uint32_t blank;
    std::uint32_t comments;
    std::uint32_t both;
};

// Runs effective_line_count once for each flag pair over the same range and tags any failure with
// the label, so one table row checks all four counts.
void expect_counts(const analyzers::SourceFacts& facts, std::size_t start, std::size_t end, Counts expected,
                   const std::string& label) {
    using line_count::effective_line_count;
    EXPECT_EQ(effective_line_count(facts, start, end, false, false), expected.neither) << label;
    EXPECT_EQ(effective_line_count(facts, start, end, true, false), expected.blank) << label;
    EXPECT_EQ(effective_line_count(facts, start, end, false, true), expected.comments) << label;
    EXPECT_EQ(effective_line_count(facts, start, end, true, true), expected.both) << label;
}

// No comments are registered, so the third and fourth counts always repeat the first two. Lines
// end only after a line feed: "a\rb\n" is one line, and "\r\r\n" is one blank line, so carriage
// returns count as white space. Text after the last line feed still forms a line, so "a\r\nb"
// gives 2, and the empty text gives 0.
TEST(EffectiveLineCount, LinesAndBlankness) {
    const struct {
        const char* text;
        Counts counts;
    } cases[] = {
        {"", {0, 0, 0, 0}},
        {"a\n", {1, 1, 1, 1}},
        {"a\n\n", {2, 1, 2, 1}},
        {"\n", {1, 0, 1, 0}},
        {"a\r\nb", {2, 2, 2, 2}},
        {"a\rb\n", {1, 1, 1, 1}},
        {"a\r", {1, 1, 1, 1}},
        {"\r", {1, 0, 1, 0}},
        {"\r\r\n", {1, 0, 1, 0}},
        {" \t\n\n\x0b\x0c\n", {3, 0, 3, 0}},
        {"a\n\xc2\xa0\xe3\x80\x80\xe2\x80\xa8\n\xc2\x85\n", {3, 1, 3, 1}},
        {"\xc3\xa9\n", {1, 1, 1, 1}},
        {"a\n \nb\n\n\n", {5, 2, 5, 2}},
    };
    for (const auto& c : cases) {
        // Each text becomes a Python file with no comments and is counted over its whole length.
        const analyzers::SourceFacts facts = FactsBuilder("a.py", c.text);
        // The raw text is the failure label, so a failing row is shown by its content.
        expect_counts(facts, 0, facts.file().text().size(), c.counts, c.text);
    }
}

TEST(EffectiveLineCount, CommentLinesAndCodeLines) {
    const std::string text =
        "// c\n"            // comment only
        "x = 1 // d\n"      // code and comment
        "/* a\n"            // opens a block comment
        "b */ y\n"          // closes it, then code
        "/* z\n"            // opens another
        "  */\n"            // only closes it
        "\n"                // empty
        "  /* q */ /**/\n"  // two comments on one line
        "w";
    // Each comment is found in the text by its content. The block comments span the line feeds
    // between their opening and closing lines.
    const analyzers::SourceFacts facts = FactsBuilder("a.ts", text)
                                             .comment("// c")
                                             .comment("// d")
                                             .comment("/* a\nb */", CommentKind::Block)
                                             .comment("/* z\n  */", CommentKind::Block)
                                             .comment("/* q */", CommentKind::Block)
                                             .comment("/**/", CommentKind::Block);
    expect_counts(facts, 0, text.size(), {9, 8, 4, 3}, "whole text");
    // From inside the first comment's line: "c\n" lies in the comment.
    expect_counts(facts, 3, text.size(), {9, 8, 4, 3}, "from inside a comment");
    // Only the line that closes a block comment and holds code.
    const std::size_t closing = text.find("b */");
    expect_counts(facts, closing, closing + 6, {1, 1, 1, 1}, "b */ y");
    // The closing line alone, from its start to its end without the newline.
    const std::size_t only_close = text.find("  */");
    // All four bytes lie in the block comment and two are non-blank. So the line counts when
    // comments are kept and drops whenever comments are skipped, even with blank lines kept.
    expect_counts(facts, only_close, only_close + 4, {1, 1, 0, 0}, "  */");
}

TEST(EffectiveLineCount, PythonFunctionWithDocstringAndComment) {
    const std::string text =
        "x = 1\n"
        "def f():\n"
        "    \"\"\"Doc\n"
        "    more.\"\"\"\n"
        "\n"
        "    # note\n"
        "    return 1  # one\n";
    // The docstring is registered as a comment, so both of its lines are comment-only.
    const analyzers::SourceFacts facts = FactsBuilder("m.py", text)
                                             .comment("\"\"\"Doc\n    more.\"\"\"", CommentKind::Docstring)
                                             .comment("# note")
                                             .comment("# one");
    const std::size_t start = text.find("def");
    // The range runs from "def" to just before the final line feed and covers six lines. Skipping
    // blanks drops the empty line, giving 5. Skipping comments keeps "def f():", "return 1  # one"
    // and the kept empty line, giving 3, and then 2 with both flags.
    expect_counts(facts, start, text.size() - 1, {6, 5, 3, 2}, "function");
}

// The effective line count as the rule states it, nothing shared or skipped: the range split after
// each "\n", every character of a line decoded and tested against every comment.
std::uint32_t reference_count(const analyzers::SourceFacts& facts, std::size_t start, std::size_t end, bool skip_blank,
                              bool skip_comments) {
    const std::string_view text = facts.file().text();
    // A byte is in a comment when it lies in that comment's half-open range. Every comment is
    // scanned for each byte, which keeps the reference simple and slow.
    const auto in_comment = [&facts](std::size_t at) {
        return std::ranges::any_of(facts.comments(), [at](const facts::CommentFact& comment) {
            return comment.range.start() <= at && at < comment.range.end();
        });
    };
    std::uint32_t count = 0;
    for (std::size_t line = start; line < end;) {
        // The search is cut at end, so the last line of a range stops at end even when the file's
        // line runs on.
        const std::size_t feed = text.substr(0, end).find('\n', line);
        // A line includes its own line feed. Without one, the line runs to end.
        const std::size_t next = feed == std::string_view::npos ? end : feed + 1;
        bool non_blank = false;
        bool code = false;
        // Characters are decoded one at a time, so a multi-byte white-space character is judged as
        // one code point.
        for (std::size_t at = line; at < next;) {
            const auto decoded = text::decode(text, at);
            // A byte that does not decode counts as non-blank, and as code unless it lies in a
            // comment. A line is code when any non-blank character lies outside every comment.
            if (!decoded || !text::is_white_space(decoded->code_point)) {
                non_blank = true;
                code = code || !in_comment(at);
            }
            // An undecodable byte advances the scan by one, so it always moves forward.
            at += decoded ? decoded->length : 1;
        }
        const bool counts = skip_comments ? code || (!skip_blank && !non_blank) : !skip_blank || non_blank;
        count += counts ? 1 : 0;
        line = next;
    }
    return count;
}

// Every range on character boundaries of each file, with every pair of flags: the count of a
// range and the counter of the file agree with the reference.
void expect_reference_counts(const analyzers::SourceFacts& facts) {
    const std::string_view text = facts.file().text();
    for (const bool skip_blank : {false, true}) {
        for (const bool skip_comments : {false, true}) {
            // One counter per flag pair serves every range of the file, so it is built outside the
            // range loops.
            const line_count::RangeCounter counter(facts, skip_blank, skip_comments);
            // Both ends take every offset from 0 to the text size. This includes empty ranges,
            // which the reference counts as 0.
            for (std::size_t start = 0; start <= text.size(); ++start) {
                for (std::size_t end = start; end <= text.size(); ++end) {
                    // Offsets inside a multi-byte character are skipped, so only ranges on
                    // character boundaries are compared.
                    if (!text::is_char_boundary(text, start) || !text::is_char_boundary(text, end)) {
                        continue;
                    }
                    const std::uint32_t expected = reference_count(facts, start, end, skip_blank, skip_comments);
                    // ASSERT stops checking this file at the first mismatch and reports the file,
                    // range and flags.
                    ASSERT_EQ(line_count::effective_line_count(facts, start, end, skip_blank, skip_comments), expected)
                        << facts.file().display() << " " << start << ".." << end << " " << skip_blank << skip_comments;
                    ASSERT_EQ(counter.count(start, end), expected)
                        << facts.file().display() << " " << start << ".." << end << " " << skip_blank << skip_comments;
                }
            }
        }
    }
}

TEST(RangeCounter, AgreesWithEffectiveLineCountOnEveryRange) {
    std::vector<analyzers::SourceFacts> files;
    // The text of the comment-line test, with the block comments registered without a kind.
    files.push_back(FactsBuilder("a.ts", "// c\nx = 1 // d\n/* a\nb */ y\n/* z\n  */\n\n  /* q */ /**/\nw")
                        .comment("// c")
                        .comment("// d")
                        .comment("/* a\nb */")
                        .comment("/* z\n  */")
                        .comment("/* q */")
                        .comment("/**/"));
    // CRLF endings, a doubled carriage return and multi-byte characters, with a docstring that
    // spans a CRLF.
    files.push_back(
        FactsBuilder("b.py", "def f():\r\n  \"\"\"D\xc3\xa9\r\n\"\"\" ; x\r\r\n\xe3\x80\x80\n \n# \xe2\x82\xac\n")
            .comment("\"\"\"D\xc3\xa9\r\n\"\"\"")
            .comment("# \xe2\x82\xac"));
    files.push_back(FactsBuilder("c.rs", "\n\n/**/\n"));
    // Comments sit between code on one line, and a block comment ends just before code on the next
    // line.
    files.push_back(FactsBuilder("d.js", "a/*c*/b\xc2\xa0\xc3\xa9//d\n/*e*/\xe2\x80\x83x/*f\n*/y")
                        .comment("/*c*/")
                        .comment("//d")
                        .comment("/*e*/")
                        .comment("/*f\n*/"));
    for (const auto& facts : files) {
        expect_reference_counts(facts);
    }
}

TEST(EffectiveLineCount, AgreesWithTheReferenceOnEveryRange) {
    // Indentation longer than a word, tabs and other white space inside it, comments after it,
    // CRLF and lone CR, Unicode white space, no trailing newline, and spaces up to the text's end.
    const std::vector<analyzers::SourceFacts> files = {
        FactsBuilder("empty.py", ""),
        FactsBuilder("feeds.py", "\n\n\r\n"),
        FactsBuilder("indent.py",
                     "def f():\n"
                     "        x = 1\n"
                     "            \t    # deep\n"
                     "\t\t        \n"
                     "                \xc2\xa0\xe3\x80\x80y\r\n"
                     "          \x0b\x0c\r\n"
                     "    \"\"\"doc\n"
                     "            more\"\"\"   \n"
                     "           ")
            .comment("# deep")
            .comment("\"\"\"doc\n            more\"\"\"", CommentKind::Docstring),
        FactsBuilder("mixed.ts",
                     "/* a */        b\n"
                     "          /* c */ /* d */\n"
                     "x\r\ry // e\n"
                     "\xe2\x80\x83        /* f\n"
                     "        g */        \n"
                     "h")
            .comment("/* a */")
            .comment("/* c */")
            .comment("/* d */")
            .comment("// e")
            .comment("/* f\n        g */"),
    };
    for (const auto& facts : files) {
        expect_reference_counts(facts);
    }
}

// Function ranges of analysed code, nested functions among them, counted by the file's counter as
// the reference counts them.
TEST(RangeCounter, CountsNestedFunctionsAsTheReference) {
    // testing::analyzed supplies function ranges and comments from analysis instead of
    // hand-registered comments.
    const std::vector<analyzers::SourceFacts> files = {
        testing::analyzed("n.py",
                          "def outer(a):\n"
                          "    \"\"\"Doc.\n"
                          "\n"
                          "    More.\"\"\"\n"
                          "    # note\n"
                          "    def inner(b):  # trailing\n"
                          "        return b\n"
                          "\n"
                          "    return inner(a)\n"),
        testing::analyzed("n.ts",
                          "function outer() {\r\n"
                          "  /* lead */ const f = () => {\r\n"
                          "    // only a comment\r\n"
                          "  };\r\n"
                          "  return f; }"),
    };
    for (const auto& facts : files) {
        // Each file holds an outer and an inner function, so at least two ranges must exist before
        // counts are compared.
        ASSERT_GE(facts.functions().size(), 2U) << facts.file().display();
        for (const bool skip_blank : {false, true}) {
            for (const bool skip_comments : {false, true}) {
                const line_count::RangeCounter counter(facts, skip_blank, skip_comments);
                // Each function range, nested ones included, goes through the same counter and
                // through the reference.
                for (const auto& function : facts.functions()) {
                    EXPECT_EQ(
                        counter.count(function.range.start(), function.range.end()),
                        reference_count(facts, function.range.start(), function.range.end(), skip_blank, skip_comments))
                        << facts.file().display() << " " << function.range.start() << " " << skip_blank
                        << skip_comments;
                }
            }
        }
    }
}

}  // namespace
}  // namespace trelvane::rules
