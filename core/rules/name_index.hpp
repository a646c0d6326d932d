#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace trelvane::rules {

// A configured list of named entries (texts, or records with a "name") indexed by name, so that a
// lookup costs one hash instead of a scan of the list. Of several entries with one name the index
// keeps the first, the one that a scan of the list in order stops at. The list must outlive it.
template <class Entry>
class NameIndex {
public:
    explicit NameIndex(const std::vector<Entry>& entries) : entries_(entries) {
        first_.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            first_.try_emplace(name_of(entries[i]), i);
        }
    }

    // The position of the first entry named exactly `name`, or none.
    [[nodiscard]] std::optional<std::size_t> position(std::string_view name) const {
        const auto found = first_.find(name);
        if (found == first_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    // The first entry named exactly `name`, or null.
    [[nodiscard]] const Entry* first(std::string_view name) const {
        const std::optional<std::size_t> at = position(name);
        return at ? &entries_[*at] : nullptr;
    }

    [[nodiscard]] const Entry& operator[](std::size_t position) const { return entries_[position]; }

private:
    static std::string_view name_of(const Entry& entry) {
        if constexpr (std::is_convertible_v<const Entry&, std::string_view>) {
            return entry;
        } else {
            return entry.name;
        }
    }

    const std::vector<Entry>& entries_;
    std::unordered_map<std::string_view, std::size_t> first_;
};

}  // namespace trelvane::rules
