#include "rules/unused_suppression.hpp"

#include <algorithm>
#include <map>

#include "paths/order.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::unused_suppression {

namespace {

// Whether one of the named rules is registered, suppressible and enabled.
bool names_enabled_rule(const suppression::Suppression& suppression, const config::Config& config) {
    return std::ranges::any_of(suppression.rules, [&](const std::string& rule) {
        const auto row = registry::registration(rule);
        return row && row->suppressible && row->severity(config) != config::Severity::Off;
    });
}

// The unfiltered findings of each file, ordered by start offset (and so by line as well), so that
// a suppression meets only the findings that can lie in its target.
class FindingIndex {
public:
    explicit FindingIndex(const std::vector<Finding>& findings) {
        for (const Finding& finding : findings) {
            by_file_[finding.path].push_back(&finding);
        }
        for (auto& [path, members] : by_file_) {
            std::ranges::stable_sort(members, {}, &Finding::start);
        }
    }

    [[nodiscard]] bool any_covered(const suppression::Suppression& suppression) const {
        const auto file = by_file_.find(suppression.file.path());
        if (file == by_file_.end()) {
            return false;
        }
        const auto& members = file->second;
        const auto covered = [&](const Finding* finding) { return suppression.covers(*finding); };
        if (const auto* line = std::get_if<suppression::SuppressionTarget::Line>(&suppression.target.value)) {
            const auto on_line = std::ranges::equal_range(members, static_cast<std::size_t>(line->line), {},
                                                          [](const Finding* finding) { return finding->line; });
            return std::ranges::any_of(on_line, covered);
        }
        if (const auto* enclosing = std::get_if<suppression::SuppressionTarget::Enclosing>(&suppression.target.value)) {
            auto inside = std::ranges::lower_bound(members, enclosing->range.start(), {},
                                                   [](const Finding* finding) { return finding->start; });
            for (; inside != members.end() && (*inside)->start <= enclosing->range.end(); ++inside) {
                if (covered(*inside)) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    std::map<std::filesystem::path, std::vector<const Finding*>, paths::PathLess> by_file_;
};

}  // namespace

std::vector<Finding> evaluate(std::span<const suppression::Suppression> suppressions,
                              const std::vector<Finding>& unfiltered, const config::Config& config) {
    const auto& section = config.rules.unused_suppression;
    if (!section || section->severity == config::Severity::Off) {
        return {};
    }
    const FindingIndex index(unfiltered);
    std::vector<Located> items;
    for (const auto& suppression : suppressions) {
        if (!names_enabled_rule(suppression, config) || suppression.target.is_no_enclosing() ||
            index.any_covered(suppression)) {
            continue;
        }
        items.push_back(Located{&suppression.file, static_cast<std::size_t>(suppression.start),
                                static_cast<std::size_t>(suppression.end), violation::Violation::unused_suppression()});
    }
    return report(std::move(items), RuleInfo{registry::UNUSED_SUPPRESSION, section->severity});
}

}  // namespace trelvane::rules::unused_suppression
