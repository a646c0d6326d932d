#include "rules/allow_in.hpp"

#include <algorithm>

#include "glob/glob.hpp"

namespace trelvane::rules {

bool allows(const std::vector<std::string>& patterns, std::string_view path) {
    return std::ranges::any_of(patterns, [path](const std::string& pattern) { return glob::matches(pattern, path); });
}

bool AllowList::allows(const source::SourceFile& file) const {
    // Every handle of a file shares its path text.
    if (!last_ || &last_->display() != &file.display()) {
        last_ = file;
        allowed_ = patterns_.matches(file.display());
    }
    return allowed_;
}

}  // namespace trelvane::rules
