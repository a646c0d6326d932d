/*
 * Picks, for a source file, the configured item whose matching path pattern is most specific,
 * where a longer pattern counts as more specific. `rank` flattens every item's patterns and orders
 * them by length, then by item. It records each pattern's rank and the item at each rank. The
 * pattern set built from those ranks then yields the greatest rank whose pattern matches the
 * file's display path, and that rank maps back to its item.
 */
#include "rules/scoped.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

#include "glob/glob.hpp"

namespace trelvane::rules::scoped {

std::optional<std::size_t> specificity(const std::vector<std::string>& patterns, std::string_view path) {
    return longest(patterns, [path](std::string_view pattern) { return glob::matches(pattern, path); });
}

struct MostSpecific::Ranked {
    std::vector<std::string> patterns;
    std::vector<std::size_t> ranks;
    std::vector<std::size_t> items;
};

MostSpecific::Ranked MostSpecific::rank(const Paths& paths) {
    struct Entry {
        std::size_t length;
        std::size_t item;
        std::size_t pattern;
    };
    Ranked ranked;
    std::vector<Entry> entries;
    for (std::size_t item = 0; item < paths.size(); ++item) {
        for (const std::string& pattern : *paths[item]) {
            entries.push_back(Entry{.length = pattern.size(), .item = item, .pattern = ranked.patterns.size()});
            ranked.patterns.push_back(pattern);
        }
    }
    std::ranges::sort(entries, {}, [](const Entry& entry) { return std::tie(entry.length, entry.item); });
    ranked.ranks.resize(entries.size());
    ranked.items.reserve(entries.size());
    for (const Entry& entry : entries) {
        // `ranks` is indexed by a pattern's place in the flattened list and `items` by rank, so a
        // rank found by the matcher leads straight to its item.
        ranked.ranks[entry.pattern] = ranked.items.size();
        ranked.items.push_back(entry.item);
    }
    return ranked;
}

MostSpecific::MostSpecific(const Paths& paths) : MostSpecific(rank(paths)) {}

MostSpecific::MostSpecific(Ranked ranked) : items_(std::move(ranked.items)), patterns_(ranked.patterns, ranked.ranks) {}

std::optional<std::size_t> MostSpecific::of(const source::SourceFile& file) const {
    // The display path is what the patterns match against; there is no item when no pattern
    // matches it.
    const std::optional<std::size_t> found = patterns_.greatest(file.display());
    if (!found) {
        return std::nullopt;
    }
    return items_[*found];
}

}  // namespace trelvane::rules::scoped
