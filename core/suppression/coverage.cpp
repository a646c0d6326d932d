#include "suppression/coverage.hpp"

#include <algorithm>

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

}  // namespace

bool Suppression::covers(const rules::Finding& finding) const {
    return paths::compare(finding.path, file.path()) == 0 &&
           std::ranges::find(rules, finding.rule) != rules.end() && admits(target, finding);
}

CoverageIndex::CoverageIndex(std::span<const rules::Finding> findings) : findings_(findings) {
    for (std::size_t i = 0; i < findings.size(); ++i) {
        by_file_[findings[i].path].push_back(i);
    }
    for (auto& [path, members] : by_file_) {
        std::ranges::stable_sort(members, {}, [&](std::size_t i) { return findings[i].start; });
    }
}

std::pair<CoverageIndex::Members::const_iterator, CoverageIndex::Members::const_iterator> CoverageIndex::candidates(
    const Suppression& suppression, const Members& members) const {
    if (const auto* line = std::get_if<SuppressionTarget::Line>(&suppression.target.value)) {
        const auto on_line = std::ranges::equal_range(members, static_cast<std::size_t>(line->line), {},
                                                      [&](std::size_t i) { return findings_[i].line; });
        return {on_line.begin(), on_line.end()};
    }
    if (const auto* enclosing = std::get_if<SuppressionTarget::Enclosing>(&suppression.target.value)) {
        const auto start_of = [&](std::size_t i) { return findings_[i].start; };
        return {std::ranges::lower_bound(members, enclosing->range.start(), {}, start_of),
                std::ranges::upper_bound(members, enclosing->range.end(), {}, start_of)};
    }
    return {members.end(), members.end()};
}

bool CoverageIndex::covers_any(const Suppression& suppression) const {
    bool found = false;
    for_each_covered(suppression, [&](std::size_t) {
        found = true;
        return false;
    });
    return found;
}

std::vector<rules::Finding> apply(std::vector<rules::Finding> findings, std::span<const Suppression> suppressions) {
    if (suppressions.empty() || findings.empty()) {
        return findings;
    }
    std::vector<bool> covered(findings.size(), false);
    {
        const CoverageIndex index(findings);
        for (const auto& suppression : suppressions) {
            index.for_each_covered(suppression, [&](std::size_t i) {
                covered[i] = true;
                return true;
            });
        }
    }
    std::vector<rules::Finding> kept;
    kept.reserve(findings.size());
    for (std::size_t i = 0; i < findings.size(); ++i) {
        if (!covered[i]) {
            kept.push_back(std::move(findings[i]));
        }
    }
    return kept;
}

}  // namespace trelvane::suppression
