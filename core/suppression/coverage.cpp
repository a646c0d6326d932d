#include <algorithm>

#include "paths/order.hpp"
#include "rules/finding.hpp"
#include "suppression/suppression.hpp"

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

// Coverage once the finding is known to lie in the suppression's file.
bool covers_in_file(const Suppression& suppression, const rules::Finding& finding) {
    return std::ranges::find(suppression.rules, finding.rule) != suppression.rules.end() &&
           admits(suppression.target, finding);
}

// The suppressions of one file, in collection order.
struct FileGroup {
    const std::filesystem::path* path;
    std::vector<const Suppression*> members;
};

}  // namespace

bool Suppression::covers(const rules::Finding& finding) const {
    return paths::compare(finding.path, file.path()) == 0 && covers_in_file(*this, finding);
}

std::vector<rules::Finding> apply(std::vector<rules::Finding> findings, std::span<const Suppression> suppressions) {
    if (suppressions.empty()) {
        return findings;
    }
    // Group by file so that each finding meets only the suppressions of its own file. Collection
    // sorts by path already; the stable sort keeps collection order within a file either way.
    std::vector<const Suppression*> ordered;
    ordered.reserve(suppressions.size());
    for (const auto& suppression : suppressions) {
        ordered.push_back(&suppression);
    }
    std::ranges::stable_sort(ordered, [](const Suppression* a, const Suppression* b) {
        return paths::compare(a->file.path(), b->file.path()) < 0;
    });
    std::vector<FileGroup> groups;
    for (const Suppression* suppression : ordered) {
        if (groups.empty() || paths::compare(*groups.back().path, suppression->file.path()) != 0) {
            groups.push_back(FileGroup{&suppression->file.path(), {}});
        }
        groups.back().members.push_back(suppression);
    }

    std::erase_if(findings, [&](const rules::Finding& finding) {
        const auto group = std::ranges::lower_bound(groups, finding.path, paths::PathLess{},
                                                    [](const FileGroup& g) -> const std::filesystem::path& { return *g.path; });
        if (group == groups.end() || paths::compare(*group->path, finding.path) != 0) {
            return false;
        }
        return std::ranges::any_of(group->members,
                                   [&](const Suppression* suppression) { return covers_in_file(*suppression, finding); });
    });
    return findings;
}

}  // namespace trelvane::suppression
