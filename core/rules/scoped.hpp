#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "glob/glob_set.hpp"
#include "source/source_file.hpp"

namespace trelvane::rules::scoped {

// The byte length of the longest text of the list that satisfies the predicate; none when none does.
template <typename Predicate>
std::optional<std::size_t> longest(const std::vector<std::string>& texts, Predicate&& predicate) {
    std::optional<std::size_t> length;
    for (const std::string& text : texts) {
        if ((!length || text.size() > *length) && predicate(std::string_view(text))) {
            length = text.size();
        }
    }
    return length;
}

// The byte length of the longest pattern that matches the path; none when no pattern matches.
std::optional<std::size_t> specificity(const std::vector<std::string>& patterns, std::string_view path);

// The position of the item with the greatest measure (an optional size); on equal measures the
// later item wins. Items measured as none take no part; none when no item takes part.
template <typename Item, typename Measure>
std::optional<std::size_t> greatest(const std::vector<Item>& items, Measure&& measure) {
    std::optional<std::size_t> best;
    std::size_t best_value = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::optional<std::size_t> value = measure(items[i]);
        if (value && (!best || *value >= best_value)) {
            best = i;
            best_value = *value;
        }
    }
    return best;
}

// The position of the item whose "paths" hold the file most specifically (the longest matching
// pattern); on equal specificity the later item wins. None when no item holds the file. Serves the
// naming scopes and the layers alike.
template <typename Item>
std::optional<std::size_t> most_specific(const std::vector<Item>& items, const source::SourceFile& file) {
    return greatest(items, [&file](const Item& item) { return specificity(item.paths, file.display()); });
}

// The items' "paths" compiled once, answering as `most_specific` in time that grows with the path,
// not with the number of patterns. Every pattern is ranked by its length and then by its item's
// position, so the greatest rank that matches names the item: of each pattern text only its latest
// item can win.
class MostSpecific {
public:
    template <typename Item>
    explicit MostSpecific(const std::vector<Item>& items) : MostSpecific(paths_of(items)) {}

    // The position of the item whose paths hold the file most specifically; none when none does.
    [[nodiscard]] std::optional<std::size_t> of(const source::SourceFile& file) const;

private:
    using Paths = std::vector<const std::vector<std::string>*>;

    template <typename Item>
    static Paths paths_of(const std::vector<Item>& items) {
        Paths paths;
        paths.reserve(items.size());
        for (const Item& item : items) {
            paths.push_back(&item.paths);
        }
        return paths;
    }

    // The patterns of all items, each pattern's rank and the item of each rank.
    struct Ranked;
    // Every pattern ranked by its place among all patterns ordered by length, then item.
    static Ranked rank(const Paths& paths);

    explicit MostSpecific(const Paths& paths);
    explicit MostSpecific(Ranked ranked);

    // The item of each rank.
    std::vector<std::size_t> items_;
    glob::GlobSet patterns_;
};

}  // namespace trelvane::rules::scoped
