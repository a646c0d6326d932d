/*
 * Checks how suppression directives are read from comment facts and turned into Suppression
 * records. It covers which comment lines count as directives, how rule lists, options and
 * justifications split, which line or function each directive targets, and the order of the
 * collected list. Most tests build facts with FactsBuilder and compare the rendered strings from
 * collected; the form is line:start-end columns, kind, fields and target. The helpers
 * is_directive_only, DirectiveLines, mentions_directive and lines are tested directly.
 */
#include "suppression/collect.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/facts_builder.hpp"
#include "render.hpp"
#include "suppression/directive.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::suppression {
namespace {

using facts::CommentKind;
using testing::collected;
using testing::FactsBuilder;

// Suppressions of a text whose comments run from `marker` to the end of their line.
std::vector<std::string> of_line_comments(std::string text, std::string_view marker = "//",
                                          std::string path = "src/a.ts") {
    // collected renders each suppression of the built facts as one string, so a test compares
    // whole records at once.
    return collected(FactsBuilder(std::move(path), std::move(text)).line_comments(marker));
}

// Suppressions of a text that is one comment of the given kind from its first to its last byte.
std::vector<std::string> of_whole_comment(const std::string& text, CommentKind kind, std::string path = "src/a.ts") {
    // The comment spans the whole text, so the test decides exactly where furniture such as
    // slash-star or triple quotes sits.
    return collected(FactsBuilder(std::move(path), text).comment(text, kind));
}

TEST(Collect, IndentedLineCommentTargetsTheNextLine) {
    std::string text;
    for (int i = 0; i < 9; ++i) {
        text += "x\n";
    }
    text += "    // trelvane-ignore-next-line maintainability/function-size -- split later\nfoo();\n";
    EXPECT_EQ(
        of_line_comments(text),
        std::vector<std::string>{"10:8-78 next rules=[maintainability/function-size] just='split later' -> line 11"});
}

// Rule lists: a comma list ends at whitespace, empty entries are dropped and duplicates kept, and
// a later bare word such as b is unrecognised; a lone comma leaves the next word as the list.
// Options: the first value of a key wins, and a second one is reported as repeated unless the
// first was empty. The value runs past a second equals sign, keys are case-sensitive, an empty key
// shows as an empty entry, and an option may come before the rules.
TEST(Collect, ReadsRuleListsOptionsAndJustifications) {
    struct Case {
        const char* line;
        const char* expected;
    };
    // Separators: only a standalone double dash splits off the justification, and only the first
    // one does, so later dashes and option-like text stay in it. Dashes inside a word belong to
    // the rule, and a blank justification renders as absent. Ideographic and no-break spaces count
    // as whitespace, and columns count characters, not bytes: that case's 34 characters end at
    // column 38. Trailing slashes, stars and whitespace are cut, and extra slashes or a bang after
    // the marker are skipped, so that directive starts at column 6.
    const Case cases[] = {
        // Rule lists.
        {"// trelvane-ignore-next-line a, b", "1:4-34 next rules=[a] unrecognised=[b] just=- -> line 2"},
        {"// trelvane-ignore-next-line ,,a,,b,", "1:4-37 next rules=[a,b] just=- -> line 2"},
        {"// trelvane-ignore-next-line a,a", "1:4-33 next rules=[a,a] just=- -> line 2"},
        {"// trelvane-ignore-next-line , a b", "1:4-35 next rules=[a] unrecognised=[b] just=- -> line 2"},
        // Options.
        {"// trelvane-ignore-next-line a owner=x owner=y",
         "1:4-47 next rules=[a] repeated=[owner] just=- owner=x -> line 2"},
        {"// trelvane-ignore-next-line a owner= owner=y", "1:4-46 next rules=[a] just=- owner=y -> line 2"},
        {"// trelvane-ignore-next-line a owner=x owner=",
         "1:4-46 next rules=[a] repeated=[owner] just=- owner=x -> line 2"},
        {"// trelvane-ignore-next-line a expires=2030-01-01=x",
         "1:4-52 next rules=[a] just=- expires=2030-01-01=x -> line 2"},
        {"// trelvane-ignore-next-line a Owner=x =v reason=y",
         "1:4-51 next rules=[a] unrecognised=[Owner,,reason] just=- -> line 2"},
        {"// trelvane-ignore-next-line owner=x a", "1:4-39 next rules=[a] just=- owner=x -> line 2"},
        // Separators.
        {"// trelvane-ignore-next-line a --   ", "1:4-34 next rules=[a] just=- -> line 2"},
        {"// trelvane-ignore-next-line a --- b c", "1:4-39 next rules=[a] unrecognised=[---,b,c] just=- -> line 2"},
        {"// trelvane-ignore-next-line a -- x -- y", "1:4-41 next rules=[a] just='x -- y' -> line 2"},
        {"// trelvane-ignore-next-line a--b -- why", "1:4-41 next rules=[a--b] just='why' -> line 2"},
        {"// trelvane-ignore-next-line --why -- because", "1:4-46 next rules=[--why] just='because' -> line 2"},
        {"// trelvane-ignore-next-line a -- owner=x b", "1:4-44 next rules=[a] just='owner=x b' -> line 2"},
        {"// trelvane-ignore-next-line --", "1:4-32 next rules=[] just=- -> line 2"},
        {"// trelvane-ignore-next-line a\u3000--\u00a0why", "1:4-38 next rules=[a] just='why' -> line 2"},
        // Trailing closing characters.
        {"// trelvane-ignore-next-line a -- why//**", "1:4-38 next rules=[a] just='why' -> line 2"},
        {"// trelvane-ignore-next-line  \t*/ ", "1:4-29 next rules=[] just=- -> line 2"},
        {"//trelvane-ignore-next-line", "1:3-28 next rules=[] just=- -> line 2"},
        {"///! trelvane-ignore-enclosing a -- b", "1:6-38 enclosing rules=[a] just='b' -> none"},
    };
    // Each case streams its own line on failure, so a broken case names itself.
    for (const auto& c : cases) {
        EXPECT_EQ(of_line_comments(c.line), std::vector<std::string>{c.expected}) << c.line;
    }
}

// The directive word must be the comment's first word, in lower case, standing alone and unquoted;
// empty comments and a bare prefix yield nothing.
TEST(Collect, RejectsLinesThatAreNoDirective) {
    for (const char* line :
         {"// Trelvane-ignore-next-line a", "// see trelvane-ignore-next-line a", "// trelvane-ignore-next-line: a",
          "// trelvane-ignore-next-lines a", "// trelvane-ignore-enclosingx", "// -trelvane-ignore-next-line a", "//",
          "// ", "// trelvane-ignore", "// 'trelvane-ignore-next-line' a"}) {
        EXPECT_TRUE(of_line_comments(line).empty()) << line;
    }
}

// The block comment's closing star-slash is cut, ending the span at 38. In the hash-marked file
// the trailing hash stays in the justification, so 36 characters from column 3 end at 39.
TEST(Collect, CutsClosingCharactersOfBlockCommentsButNotHashes) {
    EXPECT_EQ(of_whole_comment("/* trelvane-ignore-next-line a -- why */", CommentKind::Block),
              std::vector<std::string>{"1:4-38 next rules=[a] just='why' -> line 2"});
    EXPECT_EQ(of_line_comments("# trelvane-ignore-next-line a -- why #", "#", "a.py"),
              std::vector<std::string>{"1:3-39 next rules=[a] just='why #' -> line 2"});
}

// On the first docstring line the opening and closing triple quotes are skipped, giving columns 4
// to 38. On a later line the trailing quotes stay in the justification. Double quotes around a
// block comment's text hide the directive.
TEST(Collect, QuotesAreFurnitureOnlyOnTheFirstDocstringLine) {
    EXPECT_EQ(of_whole_comment("\"\"\"trelvane-ignore-next-line a -- why\"\"\"", CommentKind::Docstring, "a.py"),
              std::vector<std::string>{"1:4-38 next rules=[a] just='why' -> line 2"});
    EXPECT_EQ(of_whole_comment("'''\n  trelvane-ignore-next-line a -- why'''", CommentKind::Docstring, "a.py"),
              std::vector<std::string>{"2:3-40 next rules=[a] just='why'''' -> line 3"});
    // Quotes are not furniture in other comments.
    EXPECT_TRUE(of_whole_comment("\"trelvane-ignore-next-line a\"", CommentKind::Block).empty());
}

// A next-line directive targets the first later line that holds neither another directive nor only
// furniture, even one past the end of the text.
TEST(Collect, NextLineTargetsSkipFurnitureAndStackedDirectives) {
    // Consecutive line comments on lines 5 and 6 both target line 7.
    EXPECT_EQ(
        of_line_comments("a\nb\nc\nd\n// trelvane-ignore-next-line x\n// trelvane-ignore-next-line y\nz\n"),
        (std::vector<std::string>{"5:4-31 next rules=[x] just=- -> line 7", "6:4-31 next rules=[y] just=- -> line 7"}));
    // A block comment over lines 3 to 5 with the directive in the middle targets line 6.
    EXPECT_EQ(collected(FactsBuilder("src/a.ts", "a\nb\n/*\n * trelvane-ignore-next-line x\n */\ncode\n")
                            .comment("/*\n * trelvane-ignore-next-line x\n */", CommentKind::Block)),
              std::vector<std::string>{"4:4-31 next rules=[x] just=- -> line 6"});
    // Prose after the directive inside the comment is the target.
    EXPECT_EQ(of_whole_comment("/*\n * trelvane-ignore-next-line x\n * prose\n */", CommentKind::Block),
              std::vector<std::string>{"2:4-31 next rules=[x] just=- -> line 3"});
    // Directives in one block comment, then a line comment directive: the furniture-only comment on
    // line 4 is a comment of its own, so it is the target of both next-line directives.
    EXPECT_EQ(
        collected(FactsBuilder("src/a.ts",
                               "/* trelvane-ignore-next-line a\n   trelvane-ignore-enclosing b */\n"
                               "// trelvane-ignore-next-line c\n//\ncode\n")
                      .comment("/* trelvane-ignore-next-line a\n   trelvane-ignore-enclosing b */", CommentKind::Block)
                      .line_comments()),
        (std::vector<std::string>{"1:4-31 next rules=[a] just=- -> line 4", "2:4-31 enclosing rules=[b] just=- -> none",
                                  "3:4-31 next rules=[c] just=- -> line 4"}));
    // A directive on the last line targets a line past the end.
    EXPECT_EQ(of_line_comments("x\n// trelvane-ignore-next-line a"),
              std::vector<std::string>{"2:4-31 next rules=[a] just=- -> line 3"});
    // Docstring: the closing quotes on their own line are furniture.
    EXPECT_EQ(of_whole_comment("\"\"\"\ntrelvane-ignore-next-line a\n\"\"\"", CommentKind::Docstring, "a.py"),
              std::vector<std::string>{"2:1-28 next rules=[a] just=- -> line 4"});
}

// The carriage return before the line feed is not part of the line, so the span and justification
// match the same text with a bare line feed.
TEST(Collect, CrLfLinesLoseTheirCarriageReturn) {
    EXPECT_EQ(of_line_comments("// trelvane-ignore-next-line a -- why\r\nx\r\n"),
              std::vector<std::string>{"1:4-38 next rules=[a] just='why' -> line 2"});
}

// Function ranges are byte offsets: "class C {" plus its line feed is 10 bytes, so m() starts at
// 12. The nested list holds every function inside the chosen one, the inner arrow as well as the
// outer. A directive outside all functions gets no target.
TEST(Collect, EnclosingTargetsTheInnermostFunction) {
    FactsBuilder facts("src/a.ts",
                       "class C {\n"
                       "  m() {\n"
                       "    // trelvane-ignore-enclosing a\n"
                       "    run(() => {\n"
                       "      // trelvane-ignore-enclosing b\n"
                       "      g(() => 1);\n"
                       "    });\n"
                       "  }\n"
                       "}\n"
                       "// trelvane-ignore-enclosing c\n");
    facts.line_comments()
        .function({.from = "m()", .to = "\n  }"})
        .function({.from = "() => {", .to = "}"})
        .function({.from = "() => 1", .to = "1"});
    EXPECT_EQ(collected(facts),
              (std::vector<std::string>{"3:8-35 enclosing rules=[a] just=- -> fn 12..135 nested[61..129,114..121]",
                                        "5:10-37 enclosing rules=[b] just=- -> fn 61..129 nested[114..121]",
                                        "10:4-31 enclosing rules=[c] just=- -> none"}));
}

// Of two functions with the same range 0..49, the first listed is chosen, and neither counts as
// nested in the other. The end 49 is the closing brace's offset 48 plus one.
TEST(Collect, EqualFunctionRangesChooseTheFirstAndNestNeither) {
    FactsBuilder facts("src/a.ts", "function f() {\n  // trelvane-ignore-enclosing a\n}\n");
    facts.line_comments().function({.from = "function", .to = "}"});
    // The same function once more.
    facts.add(facts.build().functions());
    EXPECT_EQ(collected(facts), std::vector<std::string>{"2:6-33 enclosing rules=[a] just=- -> fn 0..49 nested[]"});
}

TEST(Collect, EnclosingNeedsTheDirectiveTextInsideTheFunction) {
    // The function starts inside the comment, after the directive word: not a candidate.
    EXPECT_EQ(collected(FactsBuilder("src/a.ts", "/* trelvane-ignore-enclosing a */ function f() {}\n")
                            .comment("/* trelvane-ignore-enclosing a */", CommentKind::Block)
                            .function({.from = "a */", .to = "}"})),
              std::vector<std::string>{"1:4-31 enclosing rules=[a] just=- -> none"});
}

TEST(Collect, SortsByPathComponentsThenLine) {
    const analyzers::SourceFacts facts[] = {
        FactsBuilder("a.b/z.ts", "x\n// trelvane-ignore-next-line r2\n").line_comments(),
        FactsBuilder("a/z.ts", "// trelvane-ignore-next-line r1\n").line_comments(),
        FactsBuilder("a/y.ts", "x\n\n// trelvane-ignore-next-line r4\n// trelvane-ignore-next-line r3\n")
            .line_comments()};
    std::vector<std::string> order;
    // Each directive here names exactly one rule, so front is that rule.
    for (const auto& s : collect(facts)) {
        order.push_back(s.file.display() + ":" + s.rules.front());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a/y.ts:r4", "a/y.ts:r3", "a/z.ts:r1", "a.b/z.ts:r2"}));
}

// A comment qualifies only if it holds a directive and every other line is furniture. Prose, an
// empty comment, a stray quote in a block comment or a non-directive all fail.
TEST(DirectiveOnly, AcceptsDirectivesAndFurnitureOnly) {
    struct Case {
        const char* text;
        CommentKind kind;
        bool expected;
    };
    const Case cases[] = {
        {"// trelvane-ignore-next-line a -- why", CommentKind::Line, true},
        {"/*\n * trelvane-ignore-next-line a -- why\n */", CommentKind::Block, true},
        {"\"\"\"\ntrelvane-ignore-next-line a\n\"\"\"", CommentKind::Docstring, true},
        {"'''trelvane-ignore-next-line a'''", CommentKind::Docstring, true},
        {"/*\n * trelvane-ignore-next-line a\n * because\n */", CommentKind::Block, false},
        {"/**/", CommentKind::Block, false},
        {"//", CommentKind::Line, false},
        {"/* \"\n trelvane-ignore-next-line a */", CommentKind::Block, false},
        {"// trelvane-ignore-next-line: a", CommentKind::Line, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_directive_only(c.text, c.kind), c.expected) << c.text;
    }
}

TEST(DirectiveLines, StacksAreSkippedInOneLookup) {
    // Construction sorts the lines and drops the duplicate 5.
    const DirectiveLines lines({7, 3, 4, 5, 5, 9});
    EXPECT_EQ(lines.lines(), (std::vector<std::uint64_t>{3, 4, 5, 7, 9}));
    // first_free(n) gives the smallest line at or after n that holds no directive: from 3 the run
    // 3, 4, 5 is skipped to reach 6, while 6 and 1 are already free.
    EXPECT_EQ(lines.first_free(3), 6U);
    EXPECT_EQ(lines.first_free(5), 6U);
    EXPECT_EQ(lines.first_free(6), 6U);
    EXPECT_EQ(lines.first_free(7), 8U);
    EXPECT_EQ(lines.first_free(9), 10U);
    EXPECT_EQ(lines.first_free(1), 1U);
}

// The directive words' shared start is looked for by one of its inner letters; it is found exactly
// where a plain search finds it: at either end of a text, after near misses and partial copies,
// and in texts no longer than itself.
TEST(MentionsDirective, AgreesWithAPlainSearch) {
    const std::string_view shared = "trelvane-ignore-";
    std::vector<std::string> texts = {"",
                                      "v",
                                      "trelvane-ignore",
                                      "trelvane-ignore-",
                                      "xtrelvane-ignore-",
                                      "trelvane-ignore-x",
                                      "vvvv",
                                      "trelvane-ignorE-",
                                      "trelvanetrelvane-ignore-",
                                      "trel\xc3\xa9vane-ignore-"};
    // Pieces include near misses and a multi-byte character, and six are joined per text, so
    // matches and partial matches fall at many offsets.
    const std::string pieces[] = {"v", "t", "trel", "trelvane-", "trelvane-ignore", "-", "x", "\xe2\x82\xac"};
    // A fixed seed and a linear congruential step make the 3000 texts the same on every run; the
    // higher bits of the state pick each piece.
    std::uint32_t state = 11;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (int n = 0; n < 6; ++n) {
            state = state * 1103515245U + 12345U;
            text += pieces[(state >> 16) % std::size(pieces)];
        }
        texts.push_back(text);
    }
    // The shared start is put behind 0 to 19 prefix bytes and before 0 to 2 suffix bytes, so it
    // lands at many offsets from both ends.
    for (std::size_t before = 0; before < 20; ++before) {
        texts.push_back(std::string(before, 'v') + std::string(shared) + std::string(before % 3, 'v'));
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(mentions_directive(text), text.find(shared) != std::string::npos) << text;
    }
}

// Each line is its start offset and its text without the line feed. A carriage return is dropped
// only right before a line feed, so "a\r\r" keeps both, and empty text gives one empty line.
TEST(Lines, SplitsAtLineFeeds) {
    using Line = std::pair<std::size_t, std::string_view>;
    // A line feed that ends the text starts no line.
    EXPECT_EQ(lines("a\r\nb\n"), (std::vector<Line>{{0, "a"}, {3, "b"}}));
    EXPECT_EQ(lines("a\n\n"), (std::vector<Line>{{0, "a"}, {2, ""}}));
    EXPECT_EQ(lines("\n"), (std::vector<Line>{{0, ""}}));
    EXPECT_EQ(lines(""), (std::vector<Line>{{0, ""}}));
    EXPECT_EQ(lines("a\r\r"), (std::vector<Line>{{0, "a\r"}}));
}

}  // namespace
}  // namespace trelvane::suppression
