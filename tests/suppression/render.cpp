/*
 * Renders collected suppressions as one-line strings so that tests can compare them exactly.
 * render writes the position, kind, rule lists, optional fields and target in a fixed order into
 * one string, with the anonymous helpers adding the list, span and target pieces. collected runs
 * suppression::collect over one file's facts and renders each result in the order collect returns
 * them.
 */
#include "render.hpp"

#include <cstddef>
#include <variant>
#include <vector>

namespace trelvane::testing {

namespace {

// Built by appending: GCC 12 at -O3 warns falsely on a literal added to a temporary string.
void append_list(std::string& out, const std::vector<std::string>& items) {
    // Items are joined by commas with no spaces, so {"a","b"} gives "[a,b]" and an empty list
    // gives "[]".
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

// Any alternative other than Line or Enclosing prints "none"; an enclosing target prints its own
// span, then each nested span, as in "fn 10..40 nested[15..20]".
void append_target(std::string& out, const suppression::SuppressionTarget& target) {
    if (const auto* line = std::get_if<suppression::SuppressionTarget::Line>(&target.value)) {
        out += "line ";
        out += std::to_string(line->line);
    } else if (const auto* enclosing = std::get_if<suppression::SuppressionTarget::Enclosing>(&target.value)) {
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

std::string render(const suppression::Suppression& s) {
    const auto start = s.file.position(s.start);
    const auto end = s.file.position(s.end);
    // The leading number is the suppression's own line, while the columns come from the start and
    // end offsets; the end line follows an "@" only when it differs from the start's line, as in
    // "3:5-2@4".
    std::string out = std::to_string(s.line);
    out += ':';
    out += std::to_string(start.column);
    out += '-';
    out += std::to_string(end.column);
    if (end.line != start.line) {
        out += '@';
        out += std::to_string(end.line);
    }
    // Every kind other than NextLine prints as enclosing.
    out += s.kind == suppression::SuppressionKind::NextLine ? " next" : " enclosing";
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
    // An absent justification prints "-"; a present one is wrapped in single quotes, so the two
    // cases stay distinct.
    out += " just=";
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

std::vector<std::string> collected(const analyzers::SourceFacts& facts) {
    // collect takes several files, so the one file's facts go in a one-element array.
    const analyzers::SourceFacts files[] = {facts};
    std::vector<std::string> out;
    for (const auto& s : suppression::collect(files)) {
        out.push_back(render(s));
    }
    return out;
}

}  // namespace trelvane::testing
