/*
 * Lexical and filesystem helpers for "/"-separated paths. `components` splits a path into an
 * optional root marker and its names, with empty pieces and "." dropped; `normalize` and
 * `relative_to` work only on those lists and never touch the disk. `is_symlink`,
 * `is_repository_root`, `find_upward` and `contains_symlink` query the filesystem through error
 * codes rather than exceptions, and `contains_symlink` relies on `relative_to` for the part below
 * the root.
 */
#include "paths/paths.hpp"

#include <system_error>
#include <vector>

#include "paths/segments.hpp"
#include "text/escape.hpp"
#include "text/unicode.hpp"

namespace fs = std::filesystem;

namespace trelvane::paths {

namespace {

// The components of a "/"-separated path: "/" for a leading root, then the non-empty pieces
// other than ".".
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> out;
    // The root becomes its own "/" component, so "/x" and "x" differ when `relative_to` compares
    // lists.
    if (path.starts_with('/')) {
        out.emplace_back("/");
    }
    for (const std::string_view piece : Segments(path)) {
        if (piece != ".") {
            out.push_back(piece);
        }
    }
    return out;
}

}  // namespace

bool is_symlink(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return !error && status.type() == fs::file_type::symlink;
}

bool is_repository_root(const fs::path& directory) {
    std::error_code error;
    // Any readable status counts, file or directory alike; only the error decides.
    [[maybe_unused]] const fs::file_status status = fs::status(directory / ".git", error);
    return !error;
}

std::optional<fs::path> find_upward(const fs::path& start, std::string_view name) {
    fs::path current = start;
    while (true) {
        std::error_code error;
        if (fs::status(current / name, error).type() == fs::file_type::regular && !error) {
            return current;
        }
        // The root's own directory is searched before this check stops the climb, so a file beside
        // ".git" is still found.
        if (is_repository_root(current)) {
            return std::nullopt;
        }
        fs::path parent = current.parent_path();
        // "/" is its own parent and a single relative name has an empty one; either ends the
        // search.
        if (parent.empty() || parent == current) {
            return std::nullopt;
        }
        current = std::move(parent);
    }
}

bool contains_symlink(const fs::path& root, const fs::path& path) {
    const auto relative = relative_to(path.native(), root.native());
    if (!relative) {
        return false;
    }
    fs::path current = root;
    for (const std::string_view name : components(*relative)) {
        if (name == "..") {
            continue;
        }
        // Each prefix is checked in turn: for root/a/b, first root/a, then root/a/b.
        current /= name;
        if (paths::is_symlink(current)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> normalize(std::string_view path) {
    std::vector<std::string_view> names;
    bool absolute = false;
    for (const std::string_view piece : components(path)) {
        // Example: "a/./b/../c" gives "a/c", while "../a" gives none.
        if (piece == "/") {
            absolute = true;
            names.clear();
        } else if (piece == "..") {
            if (names.empty()) {
                return std::nullopt;
            }
            names.pop_back();
        } else {
            names.push_back(piece);
        }
    }
    // "a/.." yields the empty text, not ".", and "/" alone stays "/".
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            out += '/';
        }
        out += names[i];
    }
    return out;
}

std::optional<std::string> relative_to(std::string_view path, std::string_view base) {
    const std::vector<std::string_view> whole = components(path);
    const std::vector<std::string_view> prefix = components(base);
    // Example: "/x/y/z" against "/x" matches "/" and "x" and yields "y/z"; "x/y" against "/x"
    // fails on the root.
    if (prefix.size() > whole.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (whole[i] != prefix[i]) {
            return std::nullopt;
        }
    }
    std::string out;
    for (std::size_t i = prefix.size(); i < whole.size(); ++i) {
        if (!out.empty()) {
            out += '/';
        }
        out += whole[i];
    }
    return out;
}

std::string display(std::string_view path) { return text::printable(text::lossy_utf8(path)); }

}  // namespace trelvane::paths
