#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "glob/glob_set.hpp"
#include "rules/last_file.hpp"
#include "rules/name_index.hpp"
#include "source/source_file.hpp"

namespace trelvane::rules {

// Whether any of the path patterns, tried in order, matches the repository-relative path; an empty
// list allows nothing.
bool allows(const std::vector<std::string>& patterns, std::string_view path);

// An "allow-in" list compiled once per run, answering as `allows` for a file's path. Its answer
// depends on the file alone, and the drivers judge the facts of one file after another, so the
// answer for the file judged last is kept.
class AllowList {
public:
    explicit AllowList(const std::vector<std::string>& patterns) : patterns_(patterns) {}

    [[nodiscard]] bool allows(const source::SourceFile& file) const;

private:
    glob::GlobSet patterns_;
    LastFile<bool> last_;
};

// A section's named entries indexed by name, with each entry's "allow-in" list compiled when a
// file is first judged by it.
template <class Entry>
class AllowingIndex {
public:
    explicit AllowingIndex(const std::vector<Entry>& entries) : names_(entries), lists_(entries.size()) {}

    [[nodiscard]] const NameIndex<Entry>& names() const { return names_; }

    // Whether the "allow-in" list of the entry at `position` allows the file.
    [[nodiscard]] bool allows(std::size_t position, const source::SourceFile& file) const {
        std::unique_ptr<AllowList>& list = lists_[position];
        if (!list) {
            list = std::make_unique<AllowList>(names_[position].allow_in);
        }
        return list->allows(file);
    }

private:
    NameIndex<Entry> names_;
    mutable std::vector<std::unique_ptr<AllowList>> lists_;
};

}  // namespace trelvane::rules
