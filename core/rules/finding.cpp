#include "rules/finding.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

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
    if (file_ == nullptr || !file_->same_as(file) || offset < offset_) {
        const source::Position position = file.position(offset);
        line_ = position.line;
        column_ = position.column;
    } else {
        const auto& starts = file.line_starts();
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
            line_ = static_cast<std::size_t>(std::upper_bound(starts.begin() + static_cast<std::ptrdiff_t>(low) + 1, end,
                                                              offset) -
                                             starts.begin());
            offset_ = starts[line_ - 1];
            column_ = 1;
        }
        column_ += text::count_code_points(file.text().substr(offset_, offset - offset_));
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

namespace {

// Per finding, the rank of its rule identifier in byte order; equal identifiers share one. The
// identifiers are few, mostly the same constants and mostly in runs, so each finding's is matched
// by its address against the previous one, then against the distinct ones met so far.
std::vector<std::uint32_t> rule_ranks(const std::vector<Finding>& findings) {
    const auto same_constant = [](std::string_view a, std::string_view b) {
        return a.data() == b.data() && a.size() == b.size();
    };
    std::vector<std::string_view> distinct;
    std::vector<std::uint32_t> slots;
    slots.reserve(findings.size());
    for (const Finding& finding : findings) {
        const std::string_view rule = finding.rule;
        if (!slots.empty() && same_constant(distinct[slots.back()], rule)) {
            slots.push_back(slots.back());
            continue;
        }
        auto found = std::ranges::find_if(distinct, [&](std::string_view known) { return same_constant(known, rule); });
        if (found == distinct.end()) {
            found = std::ranges::find(distinct, rule);
        }
        if (found == distinct.end()) {
            distinct.push_back(rule);
            found = distinct.end() - 1;
        }
        slots.push_back(static_cast<std::uint32_t>(found - distinct.begin()));
    }
    std::vector<std::string_view> sorted = distinct;
    std::ranges::sort(sorted);
    std::vector<std::uint32_t> rank_of(distinct.size());
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        rank_of[i] = static_cast<std::uint32_t>(std::ranges::lower_bound(sorted, distinct[i]) - sorted.begin());
    }
    for (std::uint32_t& slot : slots) {
        slot = rank_of[slot];
    }
    return slots;
}

// The positions of the findings in finding order. The findings are first grouped by the rank of
// their path, keeping their order (a counting sort), and each file's group is then sorted by line,
// column, rule and position, so the comparisons stay within files.
std::vector<std::size_t> finding_order(const std::vector<Finding>& findings) {
    // Findings of one file mostly come in runs; each run's path is ranked once.
    std::vector<std::uint32_t> path_rank;
    path_rank.reserve(findings.size());
    {
        std::vector<std::string_view> texts;
        for (std::size_t i = 0; i < findings.size(); ++i) {
            if (i == 0 || !findings[i].path.same_file(findings[i - 1].path)) {
                texts.push_back(findings[i].path.path().native());
            }
            path_rank.push_back(static_cast<std::uint32_t>(texts.size() - 1));
        }
        const std::vector<std::uint32_t> run_rank = paths::ranks(texts);
        for (std::uint32_t& rank : path_rank) {
            rank = run_rank[rank];
        }
    }
    const std::size_t groups = path_rank.empty() ? 0 : 1 + *std::ranges::max_element(path_rank);
    std::vector<std::size_t> group_start(groups + 1, 0);
    for (const std::uint32_t rank : path_rank) {
        ++group_start[rank + 1];
    }
    for (std::size_t g = 0; g < groups; ++g) {
        group_start[g + 1] += group_start[g];
    }
    struct Entry {
        // Line in the high half, column in the low half.
        std::uint64_t position;
        std::uint32_t rule;
        // The position before sorting, which keeps equal findings in order.
        std::uint32_t index;
        auto operator<=>(const Entry&) const = default;
    };
    const std::vector<std::uint32_t> rule_rank = rule_ranks(findings);
    std::vector<Entry> entries(findings.size());
    {
        std::vector<std::size_t> next(group_start.begin(), group_start.end() - 1);
        for (std::size_t i = 0; i < findings.size(); ++i) {
            const Finding& finding = findings[i];
            entries[next[path_rank[i]]++] = Entry{(std::uint64_t{finding.line} << 32) | finding.column,
                                                   rule_rank[i], narrow(i)};
        }
    }
    for (std::size_t g = 0; g < groups; ++g) {
        std::sort(entries.begin() + static_cast<std::ptrdiff_t>(group_start[g]),
                  entries.begin() + static_cast<std::ptrdiff_t>(group_start[g + 1]));
    }
    std::vector<std::size_t> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries) {
        order.push_back(entry.index);
    }
    return order;
}

}  // namespace

void sort_findings(std::vector<Finding>& findings) {
    std::vector<std::size_t> source = finding_order(findings);

    // Move each finding to its place, one cycle of the permutation at a time.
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
