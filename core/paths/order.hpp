#pragma once

#include <compare>
#include <filesystem>
#include <string_view>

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

}  // namespace trelvane::paths
