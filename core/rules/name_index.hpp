#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rules/text_table.hpp"

namespace trelvane::rules {

// A configured list of named entries (texts, or records with a "name") indexed by name, so that a
// lookup costs one hash of the name instead of a scan of the list. Of several entries with one name
// the index keeps the first, the one that a scan of the list in order stops at. The list must
// outlive it.
template <class Entry>
class NameIndex {
public:
    explicit NameIndex(const std::vector<Entry>& entries) : entries_(entries) {
        first_.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            first_.insert(name_of(entries[i]), i);
        }
    }

    // The position of the first entry named exactly `name`, or none.
    [[nodiscard]] std::optional<std::size_t> position(std::string_view name) const { return first_.find(name); }

    // The first entry named exactly `name`, or null.
    [[nodiscard]] const Entry* first(std::string_view name) const {
        const std::optional<std::size_t> at = position(name);
        return at ? &entries_[*at] : nullptr;
    }

    // Calls `visit` (position) with the first entry of every name that names the module under the
    // separator (`TextTable::each_naming`), shortest name first.
    template <class Visit>
    void each_naming(std::string_view module, std::string_view separator, Visit&& visit) const {
        first_.each_naming(module, separator, visit);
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
    TextTable first_;
};

}  // namespace trelvane::rules
