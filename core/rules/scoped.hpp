#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace trelvane::rules::scoped
