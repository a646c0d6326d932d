#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "support/keyed_hash.hpp"

namespace trelvane::rules {

// Configured texts, each with a value, found by a hash keyed per run. A text is found whole, or
// every held text that is a leading part of a module text is found in one walk over the module:
// the walk has the hash of each leading part one byte further on, and a hit is confirmed byte for
// byte, so a lookup costs the length of the module once, however many separators it holds.
class TextTable {
public:
    TextTable() = default;
    // Under a chosen key, for tests.
    explicit TextTable(const support::HashKey& key) : hasher_(key) {}

    void reserve(std::size_t texts) {
        first_.reserve(texts);
        slots_.reserve(texts);
    }

    // The value held for `text`: `value` when the text is new, else the value held before. The text
    // must outlive the table.
    std::size_t& insert(std::string_view text, std::size_t value) {
        const std::uint64_t hash = hasher_.hash(text);
        const auto next = static_cast<std::uint32_t>(slots_.size());
        const auto [first, added] = first_.try_emplace(hash, next);
        if (!added) {
            // Texts of one hash are chained; a distinct text of a held hash is all but impossible.
            std::uint32_t slot = first->second;
            for (;; slot = slots_[slot].next) {
                if (slots_[slot].text == text) {
                    return slots_[slot].value;
                }
                if (slots_[slot].next == NONE) {
                    break;
                }
            }
            slots_[slot].next = next;
        }
        slots_.push_back(Slot{.text = text, .value = value, .next = NONE});
        return slots_.back().value;
    }

    // The value held for `text`, or none.
    [[nodiscard]] std::optional<std::size_t> find(std::string_view text) const {
        const std::size_t* value = find(hasher_.hash(text), text);
        return value != nullptr ? std::optional(*value) : std::nullopt;
    }

    // Calls `visit` (value) for every held text that names the module: the module itself, or a
    // leading part of it that `separator` follows. Shortest first.
    template <class Visit>
    void each_naming(std::string_view module, std::string_view separator, Visit&& visit) const {
        if (slots_.empty()) {
            return;
        }
        std::uint64_t hash = support::RollingHash::EMPTY;
        for (std::size_t end = 0;; ++end) {
            const bool whole = end == module.size();
            if (whole || module.substr(end).starts_with(separator)) {
                if (const std::size_t* value = find(hash, module.substr(0, end)); value != nullptr) {
                    visit(*value);
                }
            }
            if (whole) {
                return;
            }
            hash = hasher_.step(hash, module[end]);
        }
    }

private:
    static constexpr std::uint32_t NONE = UINT32_MAX;

    struct Slot {
        std::string_view text;
        std::size_t value;
        // The next slot whose text has the same hash, or NONE.
        std::uint32_t next;
    };

    [[nodiscard]] const std::size_t* find(std::uint64_t hash, std::string_view text) const {
        const auto first = first_.find(hash);
        if (first == first_.end()) {
            return nullptr;
        }
        for (std::uint32_t slot = first->second; slot != NONE; slot = slots_[slot].next) {
            if (slots_[slot].text == text) {
                return &slots_[slot].value;
            }
        }
        return nullptr;
    }

    support::RollingHash hasher_;
    // The first slot of each hash. The hash is keyed per run, so its values spread over the buckets
    // whatever the texts.
    std::unordered_map<std::uint64_t, std::uint32_t> first_;
    std::vector<Slot> slots_;
};

}  // namespace trelvane::rules
