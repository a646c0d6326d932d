#include "rules/finding.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "paths/order.hpp"
#include "text/unicode.hpp"

namespace trelvane::rules {

std::uint32_t narrow(std::size_t value) {
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        std::abort();
    }
    return static_cast<std::uint32_t>(value);
}

source::Position Report::position(const source::SourceFile& file, std::size_t offset) {
    const auto on_line = [&] {
        const auto& starts = file_->line_starts();
        return line_ >= starts.size() || offset < starts[line_];
    };
    if (file_ != nullptr && file_->same_as(file) && offset >= offset_ && on_line()) {
        column_ += text::count_code_points(file.text().substr(offset_, offset - offset_));
    } else {
        const source::Position position = file.position(offset);
        line_ = position.line;
        column_ = position.column;
    }
    file_ = &file;
    offset_ = offset;
    return source::Position{line_, column_};
}

void Report::add(const source::SourceFile& file, std::size_t start, std::size_t end, violation::Violation violation) {
    const source::Position at = position(file, start);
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

void append_line(std::string& out, const Finding& finding) {
    out.append(finding.path.display());
    out.push_back(':');
    out.append(Decimal(finding.line).text());
    out.push_back(':');
    out.append(Decimal(finding.column).text());
    out.append(": ");
    out.append(config::label(finding.severity));
    out.push_back('[');
    out.append(finding.rule);
    out.append("] ");
    finding.violation.append_message(out);
}

void sort_findings(std::vector<Finding>& findings) {
    // Each distinct path text once, in order of first appearance.
    std::unordered_map<std::string_view, std::uint32_t> slot_of;
    std::vector<std::string_view> paths;
    std::vector<std::uint32_t> slots;
    slots.reserve(findings.size());
    for (const Finding& finding : findings) {
        const std::string_view path = finding.path.path().native();
        // Findings of one file mostly come in a row.
        if (!slots.empty() && paths[slots.back()] == path) {
            slots.push_back(slots.back());
            continue;
        }
        const auto [slot, added] = slot_of.try_emplace(path, static_cast<std::uint32_t>(paths.size()));
        if (added) {
            paths.push_back(slot->first);
        }
        slots.push_back(slot->second);
    }
    // Rank the paths in path order; texts that compare equal share a rank.
    std::vector<std::uint32_t> by_order(paths.size());
    std::iota(by_order.begin(), by_order.end(), 0U);
    std::ranges::sort(by_order,
                      [&paths](std::uint32_t a, std::uint32_t b) { return paths::compare(paths[a], paths[b]) < 0; });
    std::vector<std::uint32_t> rank(paths.size());
    for (std::size_t i = 0; i < by_order.size(); ++i) {
        const bool same = i > 0 && paths::compare(paths[by_order[i - 1]], paths[by_order[i]]) == 0;
        rank[by_order[i]] = i == 0 ? 0 : rank[by_order[i - 1]] + (same ? 0 : 1);
    }

    struct Key {
        std::uint32_t rank;
        std::uint32_t line;
        std::uint32_t column;
        std::string_view rule;
        // The position before sorting, which keeps equal findings in order.
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(findings.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
        keys.push_back(Key{rank[slots[i]], findings[i].line, findings[i].column, findings[i].rule, i});
    }
    std::ranges::sort(keys, [](const Key& a, const Key& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        if (a.line != b.line) {
            return a.line < b.line;
        }
        if (a.column != b.column) {
            return a.column < b.column;
        }
        if (const int order = a.rule.compare(b.rule); order != 0) {
            return order < 0;
        }
        return a.index < b.index;
    });

    // Move each finding to its place, one cycle of the permutation at a time.
    std::vector<std::size_t> source(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        source[i] = keys[i].index;
    }
    for (std::size_t start = 0; start < source.size(); ++start) {
        if (source[start] == start) {
            continue;
        }
        Finding held = std::move(findings[start]);
        std::size_t at = start;
        while (source[at] != start) {
            const std::size_t from = source[at];
            findings[at] = std::move(findings[from]);
            source[at] = at;
            at = from;
        }
        findings[at] = std::move(held);
        source[at] = at;
    }
}

}  // namespace trelvane::rules
