#pragma once

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trelvane::paths {

// Whether the path itself (not what it points to) is a symbolic link; false when unreadable.
bool is_symlink(const std::filesystem::path& path);

// Whether the directory holds ".git" (a file or a directory, links followed).
bool is_repository_root(const std::filesystem::path& directory);

// The nearest directory at or above `start` holding a regular file `name` (links followed). The
// search looks into a directory holding ".git" but never above it.
std::optional<std::filesystem::path> find_upward(const std::filesystem::path& start, std::string_view name);

// Whether any path from just below `root` down to `path` itself is a symbolic link. False when
// `path` does not lie below `root`.
bool contains_symlink(const std::filesystem::path& root, const std::filesystem::path& path);

// Lexical normalisation: drops "." and resolves ".." against the preceding name. None when a ".."
// has no name left to remove.
std::optional<std::string> normalize(std::string_view path);

// `path` with the components of `base` removed from its front, compared component by component;
// the empty text when both are the same, none when `path` does not lie at or below `base`.
std::optional<std::string> relative_to(std::string_view path, std::string_view base);

// The path as text for messages: bytes that are not valid UTF-8 become U+FFFD, and a path holding a
// character that needs escaping is escaped (`text::printable`).
std::string display(std::string_view path);
template <class Path>
    requires std::same_as<Path, std::filesystem::path>
std::string display(const Path& path) {
    return display(std::string_view(path.native()));
}

}  // namespace trelvane::paths
