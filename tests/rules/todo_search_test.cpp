// The one-pass search of policy/todo-requires-reference against its plain definition: every
// prefix searched on its own through the tail, every marker on its own through the comment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "common/facts_builder.hpp"
#include "config/config.hpp"
#include "rules/todo_requires_reference.hpp"
#include "text/unicode.hpp"

namespace trelvane::rules {
namespace {

using testing::FactsBuilder;
using todo_requires_reference::References;

// The plain definition.

bool alphanumeric(std::optional<text::Decoded> c) {
    return c && (text::is_alphabetic(c->code_point) || text::is_numeric(c->code_point));
}

bool word_character(std::optional<text::Decoded> c) { return c && (c->code_point == U'_' || alphanumeric(c)); }

bool digit(std::string_view text, std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; }

// For each prefix in list order, its occurrences left to right, each search resuming at the end of
// the last occurrence; one is a reference when no letter or digit stands before it, at least one
// ASCII digit follows it, and no letter or digit follows that run of digits.
bool plain_has_reference(std::string_view tail, const std::vector<std::string>& prefixes) {
    for (const std::string& prefix : prefixes) {
        if (prefix.empty()) {
            continue;
        }
        for (std::size_t at = tail.find(prefix); at != std::string_view::npos;
             at = tail.find(prefix, at + prefix.size())) {
            std::size_t run = at + prefix.size();
            if (alphanumeric(text::decode_before(tail, at)) || !digit(tail, run)) {
                continue;
            }
            while (digit(tail, run)) {
                ++run;
            }
            if (!alphanumeric(text::decode(tail, run))) {
                return true;
            }
        }
    }
    return false;
}

// Each distinct marker text's word-bounded occurrences (left to right, resuming at each occurrence's
// end), all sorted by start with the texts in the order of their first entries at one start; each
// one's tail runs to the next occurrence that starts at or after its end. Gives "start:marker" for
// each without a reference.
std::vector<std::string> plain_check(std::string_view text, const std::vector<std::string>& markers,
                                     const std::vector<std::string>& prefixes) {
    std::vector<std::pair<std::size_t, std::string>> found;
    for (auto entry = markers.begin(); entry != markers.end(); ++entry) {
        const std::string& marker = *entry;
        if (marker.empty() || std::find(markers.begin(), entry, marker) != entry) {
            continue;
        }
        for (std::size_t at = text.find(marker); at != std::string_view::npos;
             at = text.find(marker, at + marker.size())) {
            if (!word_character(text::decode_before(text, at)) &&
                !word_character(text::decode(text, at + marker.size()))) {
                found.emplace_back(at, marker);
            }
        }
    }
    std::ranges::stable_sort(found, {}, &std::pair<std::size_t, std::string>::first);
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::size_t end = found[i].first + found[i].second.size();
        std::size_t tail_end = text.size();
        for (std::size_t j = i + 1; j < found.size(); ++j) {
            if (found[j].first >= end) {
                tail_end = found[j].first;
                break;
            }
        }
        if (!plain_has_reference(text.substr(end, tail_end - end), prefixes)) {
            missing.push_back(std::to_string(found[i].first) + ":" + found[i].second);
        }
    }
    return missing;
}

// The rule's own findings for a comment that is the whole file, as "start:marker".
std::vector<std::string> rule_check(const std::string& text, const std::vector<std::string>& markers,
                                    const std::vector<std::string>& prefixes) {
    config::Config config;
    config.rules.todo_requires_reference = config::TodoRequiresReferenceRule{config::Severity::Error, markers,
                                                                             prefixes};
    const analyzers::SourceFacts files[] = {FactsBuilder("a.ts", text).comment(text)};
    std::vector<std::string> out;
    for (const Finding& finding : todo_requires_reference::evaluate(files, config)) {
        out.push_back(std::to_string(finding.start) + ":" + finding.violation.subject());
    }
    return out;
}

// `piece` repeated `from` to `to` times, each a text of the list.
std::vector<std::string> nested(std::string_view piece, std::size_t from, std::size_t to) {
    std::vector<std::string> texts;
    for (std::size_t count = from; count <= to; ++count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += piece;
        }
        texts.push_back(text);
    }
    return texts;
}

TEST(TodoReferenceSearch, AgreesWithThePrefixByPrefixSearch) {
    struct Case {
        std::string tail;
        std::vector<std::string> prefixes;
        bool expected;
    };
    const Case cases[] = {
        {"", {"#"}, false},
        {"#", {"#"}, false},
        {"#1", {"#"}, true},
        {"fix #12", {"#"}, true},
        {"x#1", {"#"}, false},
        {"_#1_", {"#"}, true},
        {"#12a #3", {"#"}, true},
        {"#12a", {"#"}, false},
        // Occurrences of one prefix do not overlap: the search resumes at the end of each.
        {"###1", {"##"}, false},
        {"##1", {"##"}, true},
        {"####1", {"##"}, true},
        {"#####1", {"##"}, false},
        {"#-#-#1", {"#-#"}, false},
        {"#-# #-#1", {"#-#"}, true},
        {"###1", {"##", "#"}, true},
        {"#####1", {"#", "##"}, true},
        // A prefix that begins or ends another, and one whose start is inside another.
        {"AB1", {"A", "AB"}, true},
        {"AB1", {"A"}, false},
        {"GH-X1", {"GH-", "GH-X"}, true},
        {"xAB-1", {"B-", "AB-"}, false},
        {" AB-1", {"B-", "AB-"}, true},
        {"-AB-1", {"B-"}, false},
        {"A-B-1", {"B-", "A-B-"}, true},
        {"AAB-1", {"B-", "AB-"}, false},
        {"a#a#a1", {"a#a"}, false},
        {"#a#a1", {"a#a"}, true},
        {"#1x", {"#1"}, false},
        {"#12", {"#1"}, true},
        {"#1", {"#1"}, false},
        {"v12", {"v1", "v"}, true},
        {"av12", {"v1", "v"}, false},
        // Prefixes at the end of the text.
        {"see JIRA-", {"JIRA-"}, false},
        {"see JIRA-7", {"JIRA-"}, true},
        {"see JIRA-7JIRA-", {"JIRA-"}, false},
        // Letters and digits beyond ASCII around a prefix; only ASCII digits make a number.
        {"\u00e9#1", {"#"}, false},
        {"\u2014#1\u2014", {"#"}, true},
        {"#1\u00e9", {"#"}, false},
        {"#\u0661\u0662", {"#"}, false},
        {"#1\u0661", {"#"}, false},
        {"\u211612", {"\u2116"}, true},
        {"x\u211612", {"\u2116"}, false},
        {"\u00e9\u00e9-1", {"\u00e9-"}, false},
        {"\u00b7\u00e9-1", {"\u00e9-", "\u00b7"}, true},
        // Case-sensitive.
        {"gh-1", {"GH-"}, false},
        {"GH-1", {"gh-", "GH-"}, true},
        // Empty and repeated prefixes.
        {"#1", {""}, false},
        {"#1", {"", "#", "#"}, true},
        // Many bordered prefixes, each nested in the next.
        {std::string(11, '#') + "1", nested("#", 2, 12), true},
        {std::string(13, '#') + "1", nested("#", 2, 12), false},
        {std::string(13, '#') + "1", nested("#", 1, 12), true},
        {"#-#-#-#-#-#-#-#-#-#-#-#1", nested("#-", 1, 12), false},
        {"#-#-#-#-#-#-#-#-#-#-#-#-1", nested("#-", 1, 12), true},
        // A prefix that is not well-formed UTF-8.
        {std::string("\xff") + "1", {"\xff"}, true},
        {std::string("a\xff") + "1", {"\xff", "#"}, false},
    };
    for (const Case& c : cases) {
        References references(c.prefixes);
        EXPECT_EQ(plain_has_reference(c.tail, c.prefixes), c.expected) << c.tail;
        EXPECT_EQ(references.has_reference(c.tail), c.expected) << c.tail;
        // A second search with the same prefixes starts afresh.
        EXPECT_EQ(references.has_reference(c.tail), c.expected) << c.tail;
    }
}

// A small deterministic generator of texts over a few pieces.
class Pieces {
public:
    explicit Pieces(std::uint32_t seed) : state_(seed) {}

    std::uint32_t next(std::uint32_t bound) {
        state_ = state_ * 1103515245U + 12345U;
        return (state_ >> 8) % bound;
    }

    std::string text(const std::vector<std::string_view>& pieces, std::uint32_t count) {
        std::string out;
        for (std::uint32_t i = 0; i < count; ++i) {
            out += pieces[next(static_cast<std::uint32_t>(pieces.size()))];
        }
        return out;
    }

private:
    std::uint32_t state_;
};

TEST(TodoReferenceSearch, AgreesOnGeneratedTails) {
    const std::vector<std::string_view> pieces = {"#", "#", "-", "a", "A", "1", "2", "_", " ", "\u00e9", "\u2014"};
    const std::vector<std::string_view> prefix_pieces = {"#", "-", "a", "A", "1", "\u00e9", "\u2014"};
    Pieces random(7);
    for (int round = 0; round < 3000; ++round) {
        // Every third list is a run of nested prefixes.
        std::vector<std::string> prefixes = round % 3 == 0
                                                ? nested(random.text(prefix_pieces, 1 + random.next(2)), 1, 12)
                                                : std::vector<std::string>{};
        const std::uint32_t count = 1 + random.next(4);
        for (std::uint32_t i = 0; i < count; ++i) {
            prefixes.push_back(random.text(prefix_pieces, 1 + random.next(3)));
        }
        References references(prefixes);
        for (int tail = 0; tail < 5; ++tail) {
            const std::string text = random.text(pieces, random.next(30));
            ASSERT_EQ(references.has_reference(text), plain_has_reference(text, prefixes))
                << "tail \"" << text << "\", first prefix \"" << prefixes[0] << "\" of " << prefixes.size();
        }
    }
}

TEST(TodoReferenceSearch, MarkersAgreeWithTheEntryByEntrySearch) {
    struct Case {
        std::string text;
        std::vector<std::string> markers;
        std::vector<std::string> prefixes;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"TODO fix", {"TODO"}, {"#"}, {"0:TODO"}},
        {"TODO #1", {"TODO"}, {"#"}, {}},
        // A marker listed again is judged once; distinct markers at one start come in the order of
        // their first entries.
        {"TODO fix", {"TODO", "FIXME", "TODO"}, {"#"}, {"0:TODO"}},
        {"TODO: fix", {"TODO:", "TODO", "TODO:"}, {"#"}, {"0:TODO:", "0:TODO"}},
        {"TODO: fix", {"TODO", "TODO:", "TODO"}, {"#"}, {"0:TODO", "0:TODO:"}},
        {"TODO: #1 TODO", {"TODO", "TODO:"}, {"#"}, {"9:TODO"}},
        // Markers that overlap each other keep their tails to the next marker after their end.
        {"TODO x TODO #1", {"TODO x", "TODO", "x"}, {"#"}, {"0:TODO x", "0:TODO", "5:x"}},
        {"a-b-c #1", {"a-b", "b-c"}, {"#"}, {}},
        // A marker's occurrences do not overlap each other.
        {"x--x--x", {"x--x"}, {"#"}, {"0:x--x"}},
        {"XXX XXXX XXX #1", {"XXX", "XX"}, {"#"}, {"0:XXX"}},
        {"TODO TODOTODO TODO #2", {"TODO"}, {"#"}, {"0:TODO"}},
        {"\u00e9TODO \u2014TODO\u2014 #1", {"TODO"}, {"#"}, {}},
        {"TODO \u2014TODO\u2014 #1", {"TODO"}, {"#"}, {"0:TODO"}},
        {"todo TODO", {"TODO", "todo"}, {"#"}, {"0:todo", "5:TODO"}},
        {"TODO", {"", "TODO"}, {"#"}, {"0:TODO"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plain_check(c.text, c.markers, c.prefixes), c.expected) << c.text;
        EXPECT_EQ(rule_check(c.text, c.markers, c.prefixes), c.expected) << c.text;
    }
}

TEST(TodoReferenceSearch, MarkersAgreeOnGeneratedComments) {
    const std::vector<std::string_view> pieces = {"TODO", "T", "O", "D", "X", ":", " ", "#", "1", "_", "\u00e9", "-"};
    const std::vector<std::string_view> marker_pieces = {"TODO", "T", "O", "X", ":", "-", "#"};
    const std::vector<std::string_view> prefix_pieces = {"#", "-", "X", "1", ":"};
    Pieces random(11);
    for (int round = 0; round < 2000; ++round) {
        // Every third list holds a run of nested markers, in a comment made mostly of their piece.
        const std::string piece = random.text(marker_pieces, 1);
        const bool runs = round % 3 == 0;
        std::vector<std::string> markers = runs ? nested(piece, 1, 12) : std::vector<std::string>{};
        std::vector<std::string> prefixes;
        for (std::uint32_t i = 0, count = 1 + random.next(4); i < count; ++i) {
            markers.push_back(random.text(marker_pieces, 1 + random.next(3)));
        }
        for (std::uint32_t i = 0, count = 1 + random.next(3); i < count; ++i) {
            prefixes.push_back(random.text(prefix_pieces, 1 + random.next(2)));
        }
        const std::string text = runs ? random.text({piece, piece, piece, piece, " ", "#1", "_"}, random.next(40))
                                      : random.text(pieces, 1 + random.next(30));
        ASSERT_EQ(rule_check(text, markers, prefixes), plain_check(text, markers, prefixes))
            << "comment \"" << text << "\", first marker \"" << markers[0] << "\", first prefix \"" << prefixes[0]
            << "\"";
    }
}

}  // namespace
}  // namespace trelvane::rules
