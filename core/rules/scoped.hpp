#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "source/source_file.hpp"

namespace trelvane::rules::scoped {

// The byte length of the longest pattern that matches the path; none when no pattern matches.
std::optional<std::size_t> specificity(const std::vector<std::string>& patterns, std::string_view path);

// The position of the item whose "paths" hold the file most specifically (the longest matching
// pattern); on equal specificity the later item wins. None when no item holds the file. Serves the
// naming scopes and the layers alike.
template <typename Item>
std::optional<std::size_t> most_specific(const std::vector<Item>& items, const source::SourceFile& file) {
    std::optional<std::size_t> best;
    std::size_t best_length = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto length = specificity(items[i].paths, file.display());
        if (length && (!best || *length >= best_length)) {
            best = i;
            best_length = *length;
        }
    }
    return best;
}

}  // namespace trelvane::rules::scoped
