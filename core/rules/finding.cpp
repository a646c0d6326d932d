/*
 * Turns each violation a rule reports into a finding with a line and column, writes findings as
 * text lines, and puts a list of findings into output order. Report::add gets the position from
 * Report::position. Report::position keeps the last file, offset, line and column it returned, so
 * ascending offsets in one file are resolved by counting on from there; any other call asks the
 * file for the position. sort_findings gets a permutation from paths::order_by_path and applies it
 * in place.
 */
#include "rules/finding.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "paths/order.hpp"
#include "support/assert.hpp"
#include "text/escape.hpp"
#include "text/unicode.hpp"

namespace trelvane::rules {

// Casts to 32 bits after asserting that the value fits.
std::uint32_t narrow(std::size_t value) {
    TRELVANE_ASSERT(value <= std::numeric_limits<std::uint32_t>::max());
    return static_cast<std::uint32_t>(value);
}

source::Position Report::position(const source::SourceFile& file, std::size_t offset) {
    // No previous answer, another file, or an offset that went backwards: the file works out the
    // position from scratch.
    if (file_ == nullptr || !file_->same_as(file) || offset < offset_) {
        const source::Position position = file.position(offset);
        line_ = position.line;
        column_ = position.column;
    } else {
        const auto& starts = file.line_starts();
        // line_ is 1-based, so starts[line_] is the start of the next line; when the offset
        // reaches it, the finding is on a later line.
        if (line_ < starts.size() && starts[line_] <= offset) {
            // A later line: found by galloping forward from the previous one, which costs little
            // when findings come in document order.
            std::size_t low = line_;
            std::size_t step = 1;
            while (low + step < starts.size() && starts[low + step] <= offset) {
                low += step;
                step *= 2;
            }
            const auto end = starts.begin() + static_cast<std::ptrdiff_t>(std::min(low + step, starts.size()));
            line_ = static_cast<std::size_t>(
                std::upper_bound(starts.begin() + static_cast<std::ptrdiff_t>(low) + 1, end, offset) - starts.begin());
            offset_ = starts[line_ - 1];
            column_ = 1;
        }
        // On the same line this counts only the code points between the previous offset and this
        // one.
        column_ += text::count_code_points(file.text().substr(offset_, offset - offset_));
    }
    file_ = &file;
    offset_ = offset;
    return source::Position{line_, column_};
}

void Report::add(const source::SourceFile& file, std::size_t start, std::size_t end, violation::Violation violation) {
    const source::Position at = position(file, start);
    // The rule identifier and severity come from the RuleInfo the Report was built with; offsets,
    // line and column are narrowed to 32 bits.
    out_.push_back(Finding{
        .path = FindingPath(file),
        .violation = std::move(violation),
        .rule = info_.id,
        .start = narrow(start),
        .end = narrow(end),
        .line = narrow(at.line),
        .column = narrow(at.column),
        .severity = info_.severity,
    });
}

// The path is written through append_printable, the severity through config::label, and the
// message is appended by the violation itself.
void append_line(std::string& out, const Finding& finding) {
    text::append_printable(out, finding.path.display());
    out.push_back(':');
    out.append(Decimal(finding.line).text());
    out.push_back(':');
    out.append(Decimal(finding.column).text());
    out.append(": ");
    out.append(config::label(finding.severity));
    out.push_back('[');
    out.append(finding.rule.text());
    out.append("] ");
    finding.violation.append_message(out);
}

void sort_findings(std::vector<Finding>& findings) {
    // Within a file: line in the high half and column in the low half of one key, then the rule.
    struct Key {
        std::uint64_t position = 0;
        std::uint8_t rule = 0;
        auto operator<=>(const Key&) const = default;
    };
    // source[i] is the index of the finding that belongs at position i.
    std::vector<std::size_t> source = paths::order_by_path(
        findings.size(), [&findings](std::size_t i) { return std::string_view(findings[i].path.path()); },
        [&findings](std::size_t i) {
            const Finding& finding = findings[i];
            return Key{(std::uint64_t{finding.line} << 32) | finding.column, finding.rule.rank()};
        });

    // Move each finding to its place, one cycle of the permutation at a time.
    for (std::size_t start = 0; start < source.size(); ++start) {
        if (source[start] == start) {
            continue;
        }
        // Example: source {2,0,1}. Finding 0 is held, 2 moves to 0, 1 moves to 2, and the held one
        // lands at 1. Each finding moves once.
        Finding held = std::move(findings[start]);
        std::size_t at = start;
        while (source[at] != start) {
            const std::size_t from = source[at];
            findings[at] = std::move(findings[from]);
            // Marks the slot as placed, so later starts inside this cycle are skipped.
            source[at] = at;
            at = from;
        }
        findings[at] = std::move(held);
        source[at] = at;
    }
}

}  // namespace trelvane::rules
