/*
 * Tests the text and path helpers: UTF-8 validation, forward and backward decoding, lossy repair,
 * Unicode properties and trimming, escaping of texts that cannot print as they are, and the
 * component-wise path order with its ranks and stable ordering. Most tests pair inputs with
 * expected outputs, and several check two functions against each other, such as validation against
 * decoding one sequence at a time, or needs_escaping against whether printable changes the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "paths/order.hpp"
#include "text/escape.hpp"
#include "text/unicode.hpp"

namespace trelvane {
namespace {

TEST(Utf8, ValidatesAndReplaces) {
    EXPECT_TRUE(text::is_valid_utf8("plain \xC3\xA9 \xF0\x9F\x98\x80"));
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80"}) {
        EXPECT_FALSE(text::is_valid_utf8(bad)) << bad;
    }
    EXPECT_EQ(text::lossy_utf8("a\xE2\x82"
                               "b"),
              "a\xEF\xBF\xBD"
              "b");
    // A sequence cut short becomes one replacement character, while these two bytes become two,
    // one per byte.
    EXPECT_EQ(text::lossy_utf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Validation skips ASCII in blocks: a sequence is judged the same wherever it falls relative to a
// block, at the end of the text included, as decoding one sequence after another judges it.
TEST(Utf8, ValidatesSequencesAtEveryOffset) {
    // Decodes sequence after sequence from the start and fails at the first offset that does not
    // decode, which gives the expected answer for is_valid_utf8.
    const auto decodes_whole = [](std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            const auto decoded = text::decode(text, i);
            if (!decoded) {
                return false;
            }
            i += decoded->length;
        }
        return true;
    };
    const char* const pieces[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                  "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                  "\xE2\x82", "\x80",         "\xFF",
                                  "\x7F"};
    for (const char* piece : pieces) {
        // Each piece follows every count of ASCII letters from 0 to 34 and precedes 0 to 17
        // newlines, so it lands at many offsets and sometimes ends the text.
        for (std::size_t before = 0; before <= 34; ++before) {
            for (const std::size_t after : {0, 1, 15, 16, 17}) {
                const std::string text = std::string(before, 'a') + piece + std::string(after, '\n');
                EXPECT_EQ(text::is_valid_utf8(text), decodes_whole(text)) << before << " " << after;
            }
        }
    }
    EXPECT_TRUE(text::is_valid_utf8(std::string(64, 'x')));
    EXPECT_TRUE(text::is_valid_utf8(""));
}

TEST(Utf8, DecodesTheSequenceBeforeAnOffset) {
    // "a", "é" (2 bytes), "€" (3 bytes), "😀" (4 bytes).
    const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    // The text is 10 bytes long, so offset 10 yields the final 4-byte character, while offsets 0,
    // 2 (inside the 2-byte character), 8 (inside the 4-byte one) and 11 (past the end) yield
    // nothing.
    const struct {
        std::size_t offset;
        std::optional<char32_t> code_point;
        std::size_t length;
    } cases[] = {
        {0, std::nullopt, 0},   {1, U'a', 1},         {3, U'\u00E9', 2},    {6, U'\u20AC', 3},
        {10, U'\U0001F600', 4}, {2, std::nullopt, 0}, {8, std::nullopt, 0}, {11, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto got = text::decode_before(text, c.offset);
        ASSERT_EQ(got.has_value(), c.code_point.has_value()) << c.offset;
        if (got) {
            EXPECT_EQ(got->code_point, *c.code_point) << c.offset;
            EXPECT_EQ(got->length, c.length) << c.offset;
        }
    }
    // A run of continuation bytes longer than any sequence, and a lead byte cut short.
    EXPECT_FALSE(text::decode_before("\x80\x80\x80\x80\x80", 5));
    EXPECT_FALSE(text::decode_before("a\xE2\x82", 3));
    // Trimming from the end removes the trailing no-break space and stops at the run of stray
    // continuation bytes, so the space before that run stays.
    EXPECT_EQ(text::trim_end("x\xE3\x80\x80 \x80\x80\x80\x80\xC2\xA0"), "x\xE3\x80\x80 \x80\x80\x80\x80");
}

TEST(Unicode, Properties) {
    EXPECT_TRUE(text::is_alphabetic(U'é'));
    EXPECT_TRUE(text::is_alphabetic(U'ж'));
    EXPECT_FALSE(text::is_alphabetic(U'$'));
    EXPECT_TRUE(text::is_numeric(U'٣'));
    EXPECT_TRUE(text::is_numeric(U'Ⅻ'));
    EXPECT_TRUE(text::is_numeric(U'½'));
    EXPECT_FALSE(text::is_numeric(U'a'));
    // U+0085 and U+3000 count as white space, but the zero-width space U+200B does not.
    EXPECT_TRUE(text::is_white_space(0x85));
    EXPECT_TRUE(text::is_white_space(0x3000));
    EXPECT_FALSE(text::is_white_space(0x200B));
    // Trimming removes Unicode spaces such as the no-break space at the front and the ideographic
    // space at the end, not only ASCII blanks.
    EXPECT_EQ(text::trim("\xC2\xA0 a b\t\xE3\x80\x80"), "a b");
    EXPECT_TRUE(text::is_blank(" \t\xE2\x80\xA8"));
    EXPECT_FALSE(text::is_blank(" x "));
}

// A text prints as it is unless it holds a control character (C0, DEL, C1), a bidirectional
// formatting character, a line or paragraph separator or a byte that is not UTF-8; then the whole
// text is escaped, its backslashes included.
TEST(Printable, EscapesOnlyTextsThatCannotPrintAsTheyAre) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"src/a.js", "src/a.js"},
        {"back\\slash \"quoted\" \u00e9\u00a0\u200b\ufffd\U0001F600 ~",
         "back\\slash \"quoted\" \u00e9\u00a0\u200b\ufffd\U0001F600 ~"},
        {"a\nb", "a\\nb"},
        {"a\n\x1b[2Jb.js", "a\\n\\u{1b}[2Jb.js"},
        {"\\ then \t", "\\\\ then \\t"},
        {std::string("\r\0\x7f\u0080\u0085\u009f\u00a0", 11), "\\r\\0\\u{7f}\\u{80}\\u{85}\\u{9f}\u00a0"},
        {"\x1b]0;t\x07 \"q\"", "\\u{1b}]0;t\\u{7} \"q\""},
        {"bad\xff\x9b", "bad\\u{fffd}\\u{fffd}"},
        {"a\\\u202eb", "a\\\\\\u{202e}b"},
    };
    for (const auto& [raw, shown] : cases) {
        EXPECT_EQ(text::needs_escaping(raw), raw != shown) << raw;
        EXPECT_EQ(text::printable(raw), shown) << raw;
        // append_printable adds to what the string already holds and leaves the existing "x"
        // untouched.
        std::string appended = "x";
        text::append_printable(appended, raw);
        EXPECT_EQ(appended, "x" + shown) << raw;
    }
}

// The characters that reorder a line or break it are escaped wherever texts are; their neighbours,
// zero-width characters and right-to-left letters print as they are.
TEST(Printable, EscapesBidirectionalFormattingAndLineSeparators) {
    const std::pair<std::string_view, std::string_view> escaped[] = {
        {"\u061c", "\\u{61c}"},  {"\u200e", "\\u{200e}"}, {"\u200f", "\\u{200f}"}, {"\u2028", "\\u{2028}"},
        {"\u2029", "\\u{2029}"}, {"\u202a", "\\u{202a}"}, {"\u202b", "\\u{202b}"}, {"\u202c", "\\u{202c}"},
        {"\u202d", "\\u{202d}"}, {"\u202e", "\\u{202e}"}, {"\u2066", "\\u{2066}"}, {"\u2067", "\\u{2067}"},
        {"\u2068", "\\u{2068}"}, {"\u2069", "\\u{2069}"},
    };
    for (const auto& [raw, shown] : escaped) {
        const std::string text = "a" + std::string(raw) + "b";
        EXPECT_TRUE(text::needs_escaping(text)) << shown;
        EXPECT_EQ(text::printable(text), "a" + std::string(shown) + "b");
        // Turning on the quotes option still escapes these characters and adds nothing to a text
        // that holds no quotes.
        EXPECT_EQ(text::escape(text, {.quotes = true}), "a" + std::string(shown) + "b");
    }
    // Arabic semicolon and end-of-text mark, zero-width space, non-joiner and joiner, hyphenation point,
    // narrow no-break space, the unassigned U+2065, inhibit symmetric swapping, word joiner,
    // zero-width no-break space, Hebrew and Arabic letters.
    for (const std::string_view raw :
         {"\u061b", "\u061d", "\u200b", "\u200c", "\u200d", "\u2027", "\u202f", "\u2065", "\u206a", "\u2060", "\ufeff",
          "\u05e9\u05dc\u05d5\u05dd", "\u0633\u0644\u0627\u0645"}) {
        const std::string text = "a" + std::string(raw) + "b";
        EXPECT_FALSE(text::needs_escaping(text)) << text;
        EXPECT_EQ(text::printable(text), text);
        EXPECT_EQ(text::escape(text), text);
    }
}

TEST(PathOrder, ComparesByComponents) {
    // "a/b.ts" sorts first because its first component "a" comes before "a.b", even though '/' is
    // a larger byte than '.'; comparison is case-sensitive, so "A" comes before "a".
    EXPECT_TRUE(paths::compare(std::string_view("a/b.ts"), std::string_view("a.b.ts")) < 0);
    EXPECT_TRUE(paths::compare(std::string_view("a/b"), std::string_view("a/b/c")) < 0);
    EXPECT_TRUE(paths::compare(std::string_view("a//b"), std::string_view("a/b")) == 0);
    EXPECT_TRUE(paths::compare(std::string_view("a/./b"), std::string_view("a/b")) == 0);
    EXPECT_TRUE(paths::compare(std::string_view("b"), std::string_view("a/z")) > 0);
    EXPECT_TRUE(paths::compare(std::string_view("A"), std::string_view("a")) < 0);
}

// Repeated slashes and "." components are ignored, but ".." is kept as a component, so "a/./../b"
// equals "a/../b".
TEST(PathOrder, RootThenLeadingDotThenParentThenNames) {
    const struct {
        std::string_view less;
        std::string_view greater;
    } ascending[] = {
        {"/z", "./a"}, {"./z", "../a"}, {"../z", "a"}, {"/", "."}, {"", "."}, {"..", "..."}, {"/a", "/a/b"},
    };
    for (const auto& c : ascending) {
        EXPECT_TRUE(paths::compare(c.less, c.greater) < 0) << c.less << " < " << c.greater;
        EXPECT_TRUE(paths::compare(c.greater, c.less) > 0) << c.greater << " > " << c.less;
    }
    const struct {
        std::string_view left;
        std::string_view right;
    } equal[] = {{"a/.", "a"}, {".//a", "./a"}, {"//a", "/a"}, {"a/./../b", "a/../b"}};
    for (const auto& c : equal) {
        EXPECT_TRUE(paths::compare(c.left, c.right) == 0) << c.left << " == " << c.right;
    }
}

TEST(PathOrder, RanksAndOrdersByPathThenKeyStably) {
    const std::vector<std::string_view> paths = {"b", "a.b", "a/b", "b", "a//b", "a/./b", "a.b"};
    // Ranks are dense and equal paths share one: the three spellings of "a/b" get 0, "a.b" gets 1
    // and "b" gets 2.
    EXPECT_EQ(paths::ranks(paths), (std::vector<std::uint32_t>{2, 1, 0, 2, 0, 0, 1}));
    const std::vector<int> keys = {1, 0, 2, 0, 1, 2, 0};
    const auto order = paths::order_by_path(
        paths.size(), [&](std::size_t i) { return paths[i]; }, [&](std::size_t i) { return keys[i]; });
    // Indices sort by path rank, then by key, keeping input order on ties: in rank 0, index 4 (key
    // 1) comes before 2 and 5 (both key 2); in rank 1, 1 and 6 tie on key 0; in rank 2, 3 (key 0)
    // comes before 0 (key 1).
    EXPECT_EQ(order, (std::vector<std::size_t>{4, 2, 5, 1, 6, 3, 0}));
}

}  // namespace
}  // namespace trelvane
