#pragma once

// Findings indexed for coverage questions, so that a suppression meets only the findings of its own
// file that can lie in its target instead of every finding of the run.

#include <cstddef>
#include <filesystem>
#include <map>
#include <span>
#include <vector>

#include "paths/order.hpp"
#include "rules/finding.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::suppression {

class CoverageIndex {
public:
    // The findings must outlive the index.
    explicit CoverageIndex(std::span<const rules::Finding> findings);

    // Positions in the indexed list of the findings that `suppression` covers, each once.
    template <class Visit>
    void for_each_covered(const Suppression& suppression, Visit&& visit) const {
        const auto file = by_file_.find(suppression.file.path());
        if (file == by_file_.end()) {
            return;
        }
        const auto [first, last] = candidates(suppression, file->second);
        for (auto at = first; at != last; ++at) {
            if (suppression.covers(findings_[*at])) {
                if (!visit(*at)) {
                    return;
                }
            }
        }
    }

    [[nodiscard]] bool covers_any(const Suppression& suppression) const;

private:
    using Members = std::vector<std::size_t>;
    // The members whose start offset puts them on the target line or inside the target range.
    [[nodiscard]] std::pair<Members::const_iterator, Members::const_iterator> candidates(const Suppression& suppression,
                                                                                        const Members& members) const;

    std::span<const rules::Finding> findings_;
    // Per file, positions of its findings ordered by start offset (and so by line as well).
    std::map<std::filesystem::path, Members, paths::PathLess> by_file_;
};

}  // namespace trelvane::suppression
