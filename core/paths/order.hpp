#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace trelvane::paths {

// The system's path order: component by component, bytes within a component, so that a/b sorts
// before a.b. Repeated separators and "." components after the first carry no component.
std::strong_ordering compare(std::string_view a, std::string_view b);
std::strong_ordering compare(const std::filesystem::path& a, const std::filesystem::path& b);

struct PathLess {
    bool operator()(const std::filesystem::path& a, const std::filesystem::path& b) const {
        return compare(a, b) < 0;
    }
};

// Per path, its rank in path order: paths that compare equal share one, and a greater path has a
// greater rank. Each distinct text is ranked once, however often it repeats.
std::vector<std::uint32_t> ranks(std::span<const std::string_view> paths);

// The positions 0..count-1 in stable order of `path_of(i)` in path order, then `key_of(i)` (any
// value with <=>). The paths are ranked once, so the sort itself compares plain keys.
template <class PathOf, class KeyOf>
std::vector<std::size_t> order_by_path(std::size_t count, PathOf path_of, KeyOf key_of) {
    std::vector<std::uint32_t> rank;
    {
        std::vector<std::string_view> texts;
        texts.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            texts.push_back(path_of(i));
        }
        rank = ranks(texts);
    }
    struct Entry {
        std::uint32_t rank;
        decltype(key_of(std::size_t{})) key;
        // The position before sorting, which keeps equal items in order.
        std::size_t index;
        auto operator<=>(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        entries.push_back(Entry{rank[i], key_of(i), i});
    }
    std::ranges::sort(entries);
    std::vector<std::size_t> positions;
    positions.reserve(count);
    for (const Entry& entry : entries) {
        positions.push_back(entry.index);
    }
    return positions;
}

}  // namespace trelvane::paths
