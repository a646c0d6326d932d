/*
 * Test helpers build source files, ranges, comment and function facts, and render a Suppression as
 * one line of text for comparison. Failed lookups report through EXPECT checks, so the test keeps
 * running and is marked failed. render shows the directive's line, its start and end columns, and
 * the end line after an at sign when the span crosses lines. Then come the kind, rules, optional
 * lists and options, and the target.
 */
#include "fixture.hpp"

#include <gtest/gtest.h>

namespace trelvane::suppression::testing {

source::SourceFile make_file(std::string text, std::string path) {
    auto file = source::SourceFile::create(std::move(path), std::move(text));
    EXPECT_TRUE(file.has_value());
    return *file;
}

source::SourceRange range(const source::SourceFile& file, std::size_t start, std::size_t end) {
    auto made = file.range(start, end);
    EXPECT_TRUE(made.has_value()) << start << ".." << end;
    // After recording the failure, a default range is returned so the test can go on.
    return made.value_or(source::SourceRange{});
}

source::SourceRange find(const source::SourceFile& file, std::string_view needle, std::size_t occurrence) {
    std::size_t at = file.text().find(needle);
    // occurrence counts from zero, and each search resumes one byte after the last match, so
    // overlapping matches count: "aa" in "aaa" at occurrence 1 is offset 1.
    for (std::size_t i = 0; i < occurrence && at != std::string_view::npos; ++i) {
        at = file.text().find(needle, at + 1);
    }
    EXPECT_NE(at, std::string_view::npos) << needle;
    return range(file, at, at + needle.size());
}

facts::CommentFact comment(const source::SourceFile& file, source::SourceRange range, facts::CommentKind kind) {
    return facts::CommentFact{file, range, kind};
}

std::vector<facts::CommentFact> line_comments(const source::SourceFile& file, std::string_view marker) {
    std::vector<facts::CommentFact> found;
    const auto text = file.text();
    // Each comment runs from the marker to just before the line feed, or to the end of the text.
    // The search resumes at that end, so a second marker on the same line stays inside the first
    // comment.
    for (auto at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at)) {
        auto end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end;
        found.push_back(comment(file, range(file, at, end)));
        at = end;
    }
    return found;
}

facts::FunctionFact function(const source::SourceFile& file, std::string_view first, std::string_view last,
                             std::size_t from) {
    // last is searched from start, so the range ends after the first match of last at or after the
    // function's start; from lets a caller skip earlier matches of first.
    const auto start = file.text().find(first, from);
    const auto last_at = file.text().find(last, start);
    EXPECT_NE(start, std::string_view::npos) << first;
    EXPECT_NE(last_at, std::string_view::npos) << last;
    const auto whole = range(file, start, last_at + last.size());
    // The same range is passed for both range arguments.
    return facts::FunctionFact(file, std::nullopt, whole, whole);
}

analyzers::SourceFacts facts_of(const source::SourceFile& file, std::vector<facts::CommentFact> comments,
                                std::vector<facts::FunctionFact> functions) {
    // Only the file, comments and functions are filled in; the other lists stay empty.
    return analyzers::SourceFacts(file, {}, std::move(comments), {}, std::move(functions), {});
}

namespace {

// Built by appending: GCC 12 at -O3 warns falsely on a literal added to a temporary string.
void append_list(std::string& out, const std::vector<std::string>& items) {
    // Items are joined by commas inside brackets, so an empty list shows as [] and an empty item
    // leaves two adjacent commas.
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "" : ",";
        out += items[i];
    }
    out += ']';
}

void append_span(std::string& out, source::SourceRange range) {
    out += std::to_string(range.start());
    out += "..";
    out += std::to_string(range.end());
}

void append_target(std::string& out, const SuppressionTarget& target) {
    // A line target shows its line number, an enclosing one its byte range and nested ranges, and
    // any other target shows none.
    if (const auto* line = std::get_if<SuppressionTarget::Line>(&target.value)) {
        out += "line ";
        out += std::to_string(line->line);
    } else if (const auto* enclosing = std::get_if<SuppressionTarget::Enclosing>(&target.value)) {
        out += "fn ";
        append_span(out, enclosing->range);
        out += " nested[";
        for (std::size_t i = 0; i < enclosing->nested.size(); ++i) {
            out += i == 0 ? "" : ",";
            append_span(out, enclosing->nested[i]);
        }
        out += ']';
    } else {
        out += "none";
    }
}

}  // namespace

std::string render(const Suppression& s) {
    const auto start = s.file.position(s.start);
    const auto end = s.file.position(s.end);
    // The leading number is the suppression's own line, while the columns come from the byte
    // offsets start and end.
    std::string out = std::to_string(s.line);
    out += ':';
    out += std::to_string(start.column);
    out += '-';
    out += std::to_string(end.column);
    if (end.line != start.line) {
        out += '@';
        out += std::to_string(end.line);
    }
    out += s.kind == SuppressionKind::NextLine ? " next" : " enclosing";
    out += " rules=";
    append_list(out, s.rules);
    if (!s.unrecognised.empty()) {
        out += " unrecognised=";
        append_list(out, s.unrecognised);
    }
    if (!s.repeated.empty()) {
        out += " repeated=";
        append_list(out, s.repeated);
    }
    out += " just=";
    // An absent justification shows as a dash, and a present one sits inside single quotes with no
    // escaping, so quotes at its end run into the closing one.
    out += s.justification ? "'" : "-";
    if (s.justification) {
        out += *s.justification;
        out += '\'';
    }
    if (s.owner) {
        out += " owner=";
        out += *s.owner;
    }
    if (s.expires) {
        out += " expires=";
        out += *s.expires;
    }
    out += " -> ";
    append_target(out, s.target);
    return out;
}

}  // namespace trelvane::suppression::testing
