#include "suppression/coverage.hpp"

#include <algorithm>
#include <bitset>
#include <compare>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

#include "paths/order.hpp"
#include "support/assert.hpp"
#include "suppression/enclosing.hpp"

namespace trelvane::suppression {

namespace {

bool contains(source::SourceRange range, const rules::Finding& finding) {
    return range.start() <= finding.start && finding.end <= range.end();
}

bool admits(const SuppressionTarget& target, const rules::Finding& finding) {
    if (const auto* line = std::get_if<SuppressionTarget::Line>(&target.value)) {
        return finding.line == line->line;
    }
    if (const auto* enclosing = std::get_if<SuppressionTarget::Enclosing>(&target.value)) {
        return contains(enclosing->range, finding) &&
               std::ranges::none_of(enclosing->nested,
                                    [&](source::SourceRange nested) { return contains(nested, finding); });
    }
    return false;
}

// One place under one rule where a suppression silences findings and a finding can be silenced:
// a line, or the innermost function holding the finding as one of the file's function indexes
// knows it. A suppression covers a finding exactly when the two share a place.
struct Place {
    // 0 for a line; otherwise 1 + the number of the function index.
    std::uint32_t space = 0;
    // The rule's registry row.
    std::uint32_t rule = 0;
    // The line, or the function's start and end.
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    friend auto operator<=>(const Place&, const Place&) = default;
};

// The findings and suppressions of one path.
struct FileGroup {
    std::vector<std::size_t> findings;
    std::vector<std::size_t> suppressions;
};

using Entries = std::vector<std::pair<Place, std::size_t>>;

class FileCoverage {
public:
    FileCoverage(std::span<const rules::Finding> findings, std::span<const Suppression> suppressions, FileGroup& group,
                 Coverage& result)
        : findings_(findings), suppressions_(suppressions), group_(group), result_(result) {
        std::ranges::stable_sort(group_.findings, {}, [&](std::size_t i) { return findings_[i].start; });
        for (const std::size_t i : group_.findings) {
            carried_.set(findings_[i].rule.row());
        }
    }

    void run() {
        Entries offered;
        for (const std::size_t i : group_.suppressions) {
            offer(i, offered);
        }
        if (offered.empty()) {
            return;
        }
        Entries wanted = places_of_findings();
        std::ranges::sort(offered);
        std::ranges::sort(wanted);
        match(offered, wanted);
    }

private:
    // The places of one suppression, one per listed rule that some finding of the file carries; the
    // identifiers as written are looked up here, once per suppression.
    void offer(std::size_t i, Entries& offered) {
        const Suppression& suppression = suppressions_[i];
        Place place;
        if (const auto* line = std::get_if<SuppressionTarget::Line>(&suppression.target.value)) {
            place.first = line->line;
        } else if (const auto* enclosing = std::get_if<SuppressionTarget::Enclosing>(&suppression.target.value)) {
            if (!enclosing->functions) {
                scan(i, enclosing->range);
                return;
            }
            place.space = space_of(*enclosing->functions);
            place.first = enclosing->range.start();
            place.second = enclosing->range.end();
        } else {
            return;
        }
        for (const auto& rule : suppression.rules) {
            if (const auto id = rules::RuleId::find(rule); id && carried_.test(id->row())) {
                place.rule = static_cast<std::uint32_t>(id->row());
                offered.emplace_back(place, i);
            }
        }
    }

    std::uint32_t space_of(const FunctionIndex& functions) {
        const auto at = std::ranges::find(spaces_, &functions);
        if (at != spaces_.end()) {
            return static_cast<std::uint32_t>(at - spaces_.begin()) + 1;
        }
        spaces_.push_back(&functions);
        return static_cast<std::uint32_t>(spaces_.size());
    }

    // A target without an index: each finding whose start lies in its range, tested by `covers`.
    void scan(std::size_t i, source::SourceRange range) {
        const auto start_of = [&](std::size_t at) { return findings_[at].start; };
        const auto first = std::ranges::lower_bound(group_.findings, range.start(), {}, start_of);
        const auto last = std::ranges::upper_bound(group_.findings, range.end(), {}, start_of);
        for (auto at = first; at != last; ++at) {
            if (suppressions_[i].covers(findings_[*at])) {
                result_.covered[*at] = true;
                result_.used[i] = true;
            }
        }
    }

    // Each finding's line, and in every index in use the innermost functions holding it: one for a
    // finding with content; for an empty one where a function ends and another starts, the
    // innermost that ends there as well, since neither holds the other.
    Entries places_of_findings() const {
        Entries wanted;
        wanted.reserve(group_.findings.size() * (1 + spaces_.size()));
        for (std::size_t k = 0; k < group_.findings.size(); ++k) {
            const std::size_t i = group_.findings[k];
            wanted.emplace_back(Place{0, rule_of(i), findings_[i].line, 0}, i);
        }
        std::vector<FunctionIndex::Query> queries;
        // Positions in the group of the empty findings after the first byte, and for each the
        // byte before it up to the finding.
        std::vector<std::size_t> empty;
        std::vector<FunctionIndex::Query> before;
        queries.reserve(group_.findings.size());
        for (std::size_t k = 0; k < group_.findings.size(); ++k) {
            const auto& finding = findings_[group_.findings[k]];
            queries.push_back({finding.start, finding.end});
            if (finding.start == finding.end && finding.start > 0) {
                empty.push_back(k);
                before.push_back({finding.start - 1, finding.end});
            }
        }
        const auto add = [&](std::size_t s, std::size_t k, std::size_t at) {
            const auto range = spaces_[s]->ranges()[at];
            wanted.emplace_back(
                Place{static_cast<std::uint32_t>(s + 1), rule_of(group_.findings[k]), range.start(), range.end()},
                group_.findings[k]);
        };
        for (std::size_t s = 0; s < spaces_.size(); ++s) {
            const auto holding = spaces_[s]->innermost(queries);
            for (std::size_t k = 0; k < holding.size(); ++k) {
                if (holding[k] != FunctionIndex::NONE) {
                    add(s, k, holding[k]);
                }
            }
            if (empty.empty()) {
                continue;
            }
            const auto ending = spaces_[s]->innermost(before);
            for (std::size_t e = 0; e < empty.size(); ++e) {
                if (ending[e] != FunctionIndex::NONE && spaces_[s]->ranges()[ending[e]].end() == before[e].end) {
                    add(s, empty[e], ending[e]);
                }
            }
        }
        return wanted;
    }

    // The registry row of a finding's rule.
    [[nodiscard]] std::uint32_t rule_of(std::size_t finding) const {
        return static_cast<std::uint32_t>(findings_[finding].rule.row());
    }

    // Every finding and every suppression that share a place, both lists sorted by place.
    void match(const Entries& offered, const Entries& wanted) {
        TRELVANE_ASSERT(std::ranges::is_sorted(offered) && std::ranges::is_sorted(wanted));
        auto o = offered.begin();
        auto w = wanted.begin();
        while (o != offered.end() && w != wanted.end()) {
            const auto order = o->first <=> w->first;
            if (order < 0) {
                ++o;
            } else if (order > 0) {
                ++w;
            } else {
                const Place place = o->first;
                for (; o != offered.end() && o->first == place; ++o) {
                    result_.used[o->second] = true;
                }
                for (; w != wanted.end() && w->first == place; ++w) {
                    result_.covered[w->second] = true;
                }
            }
        }
    }

    std::span<const rules::Finding> findings_;
    std::span<const Suppression> suppressions_;
    // Its findings ordered by start.
    FileGroup& group_;
    Coverage& result_;
    // The rules that the group's findings carry.
    std::bitset<rules::RuleId::COUNT> carried_;
    // The function indexes of the targets, numbered from 1 in order of first use.
    std::vector<const FunctionIndex*> spaces_;
};

}  // namespace

bool Suppression::covers(const rules::Finding& finding) const {
    return paths::compare(finding.path, file.path()) == 0 &&
           std::ranges::find(rules, finding.rule.text()) != rules.end() && admits(target, finding);
}

Coverage coverage(std::span<const rules::Finding> findings, std::span<const Suppression> suppressions) {
    Coverage result{std::vector<bool>(findings.size(), false), std::vector<bool>(suppressions.size(), false)};
    if (findings.empty() || suppressions.empty()) {
        return result;
    }
    std::map<std::string_view, FileGroup, paths::PathLess> groups;
    FileGroup* group = nullptr;
    for (std::size_t i = 0; i < suppressions.size(); ++i) {
        if (i == 0 || !suppressions[i].file.same_as(suppressions[i - 1].file)) {
            group = &groups[suppressions[i].file.path()];
        }
        group->suppressions.push_back(i);
    }
    // Findings of one file mostly follow each other and share its path: the group is looked up
    // again only when the path changes.
    group = nullptr;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const auto& path = findings[i].path.path();
        if (i == 0 || (&path != &findings[i - 1].path.path() && paths::compare(path, findings[i - 1].path) != 0)) {
            const auto at = groups.find(path);
            group = at == groups.end() ? nullptr : &at->second;
        }
        if (group != nullptr) {
            group->findings.push_back(i);
        }
    }
    for (auto& [path, members] : groups) {
        if (!members.findings.empty()) {
            FileCoverage(findings, suppressions, members, result).run();
        }
    }
    return result;
}

std::vector<rules::Finding> apply(std::vector<rules::Finding> findings, std::span<const Suppression> suppressions) {
    if (suppressions.empty() || findings.empty()) {
        return findings;
    }
    const std::vector<bool> covered = coverage(findings, suppressions).covered;
    // Compacted in place, so the list is never held twice.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (!covered[i]) {
            if (kept != i) {
                findings[kept] = std::move(findings[i]);
            }
            ++kept;
        }
    }
    findings.erase(findings.begin() + static_cast<std::ptrdiff_t>(kept), findings.end());
    return findings;
}

}  // namespace trelvane::suppression
