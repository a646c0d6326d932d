/*
 * Matches file paths against "allow-in" glob patterns, either one pattern at a time through
 * glob::matches or through a compiled GlobSet whose answer is kept for the last file asked.
 */
#include "rules/allow_in.hpp"

#include <algorithm>

#include "glob/glob.hpp"

namespace trelvane::rules {

bool allows(const std::vector<std::string>& patterns, std::string_view path) {
    return std::ranges::any_of(patterns, [path](const std::string& pattern) { return glob::matches(pattern, path); });
}

bool AllowList::allows(const source::SourceFile& file) const {
    return last_.get(file, [this](const source::SourceFile& f) { return patterns_.matches(f.display()); });
}

}  // namespace trelvane::rules
