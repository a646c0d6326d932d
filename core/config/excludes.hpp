#pragma once

#include <array>
#include <string_view>

namespace trelvane::config {

// The exclude patterns that apply when the configuration names none; each matches a path segment of
// that name at any depth.
inline constexpr std::array<std::string_view, 12> DEFAULT_EXCLUDES{
    ".git",  ".mypy_cache", ".next", ".tox",         ".venv",  "__pycache__",
    "build", "coverage",    "dist",  "node_modules", "target", "vendor",
};

}  // namespace trelvane::config
