#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "support/assert.hpp"

namespace trelvane::paths {

// The system's path order: component by component, bytes within a component, so that a/b sorts
// before a.b. Repeated separators and "." components after the first carry no component.
std::strong_ordering compare(std::string_view a, std::string_view b);

// Path order for ordered containers of path texts; transparent, so a view finds a held text.
struct PathLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return compare(a, b) < 0; }
};

// Per path, its rank in path order: paths that compare equal share one, and a greater path has a
// greater rank. Each distinct text is ranked once, however often it repeats.
std::vector<std::uint32_t> ranks(std::span<const std::string_view> paths);

// The positions 0..count-1 in stable order of `path_of(i)` in path order, then `key_of(i)` (a
// default-constructible value with <=>). The paths are ranked once and the positions grouped by
// rank (a counting sort); each group is then sorted by its keys alone, so no comparison crosses
// files and none compares paths.
template <class PathOf, class KeyOf>
std::vector<std::size_t> order_by_path(std::size_t count, PathOf path_of, KeyOf key_of) {
    TRELVANE_ASSERT(count <= std::numeric_limits<std::uint32_t>::max());
    std::vector<std::uint32_t> rank;
    {
        std::vector<std::string_view> texts;
        texts.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            texts.push_back(path_of(i));
        }
        rank = ranks(texts);
    }
    const std::size_t groups = rank.empty() ? 0 : 1 + *std::ranges::max_element(rank);
    std::vector<std::size_t> group_start(groups + 1, 0);
    for (const std::uint32_t r : rank) {
        ++group_start[r + 1];
    }
    for (std::size_t g = 0; g < groups; ++g) {
        group_start[g + 1] += group_start[g];
    }
    struct Entry {
        decltype(key_of(std::size_t{})) key;
        // The position before sorting, which keeps equal items in order.
        std::uint32_t index;
        auto operator<=>(const Entry&) const = default;
    };
    std::vector<Entry> entries(count);
    {
        std::vector<std::size_t> next(group_start.begin(), group_start.end() - 1);
        for (std::size_t i = 0; i < count; ++i) {
            entries[next[rank[i]]++] = Entry{key_of(i), static_cast<std::uint32_t>(i)};
        }
    }
    for (std::size_t g = 0; g < groups; ++g) {
        std::sort(entries.begin() + static_cast<std::ptrdiff_t>(group_start[g]),
                  entries.begin() + static_cast<std::ptrdiff_t>(group_start[g + 1]));
    }
    std::vector<std::size_t> positions;
    positions.reserve(count);
    for (const Entry& entry : entries) {
        positions.push_back(entry.index);
    }
    return positions;
}

}  // namespace trelvane::paths
