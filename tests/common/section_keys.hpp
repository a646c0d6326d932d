#pragma once

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "config/sections.hpp"

// The keys that each rule's section accepts, as its key table reads them.
namespace trelvane::testing {

using Names = std::vector<std::string>;

// A section's keys in key order, and the entry keys of each of its lists of entry records.
struct SectionKeys {
    Names keys;
    std::vector<std::pair<std::string, Names>> entries;
};

namespace detail {

template <class S>
std::pair<std::string, SectionKeys> keys_of_section() {
    SectionKeys accepted;
    for (const auto& field : S::TABLE.fields) {
        accepted.keys.emplace_back(field.key);
        if (!field.entry_keys.empty()) {
            accepted.entries.emplace_back(std::string(field.key),
                                          Names(field.entry_keys.begin(), field.entry_keys.end()));
        }
    }
    return {std::string(S::KEY.id), std::move(accepted)};
}

template <class... S>
std::map<std::string, SectionKeys> keys_of_sections(std::tuple<S...>* /*sections*/) {
    return {keys_of_section<S>()...};
}

}  // namespace detail

// The keys of every rule's section, by rule identifier.
inline std::map<std::string, SectionKeys> section_keys() {
    return detail::keys_of_sections(static_cast<config::read::Sections*>(nullptr));
}

}  // namespace trelvane::testing
