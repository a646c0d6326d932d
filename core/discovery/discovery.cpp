#include "discovery/discovery.hpp"

#include <algorithm>
#include <set>

#include "glob/glob.hpp"
#include "paths/order.hpp"
#include "paths/paths.hpp"
#include "source/source_file.hpp"
#include "text/unicode.hpp"

namespace fs = std::filesystem;

namespace trelvane::discovery {

namespace {

// Paths still to examine, the next one on top. The walk keeps its own stack so that deep trees do
// not deepen the call stack.
using Pending = std::vector<fs::path>;

// Discovered files, ascending in path order, each once.
using FileSet = std::set<fs::path, paths::PathLess>;

bool is_excluded(const fs::path& path, const DiscoveryScope& scope) {
    const auto relative = paths::relative_to(path, scope.root);
    const std::string& text = relative ? relative->native() : path.native();
    if (!text::is_valid_utf8(text)) {
        return false;
    }
    return std::ranges::any_of(scope.excludes,
                               [&](const std::string& pattern) { return glob::matches(pattern, text); });
}

// The paths of a directory's entries, in listing order.
std::expected<std::vector<fs::path>, DiscoveryError> entry_paths(const fs::path& directory) {
    const auto failure = [&](std::error_code error) {
        return std::unexpected(DiscoveryError::ReadDirectory{directory, error});
    };
    std::error_code error;
    fs::directory_iterator it(directory, error);
    if (error) {
        return failure(error);
    }
    std::vector<fs::path> entries;
    for (const fs::directory_iterator end; it != end;) {
        entries.push_back(directory / it->path().filename());
        it.increment(error);
        if (error) {
            return failure(error);
        }
    }
    return entries;
}

// Queues a directory's entries so that they come off the stack in path order.
std::expected<void, DiscoveryError> queue_entries(const fs::path& directory, Pending& pending) {
    auto entries = entry_paths(directory);
    if (!entries) {
        return std::unexpected(std::move(entries.error()));
    }
    std::ranges::stable_sort(*entries, paths::PathLess{});
    std::move(entries->rbegin(), entries->rend(), std::back_inserter(pending));
    return {};
}

// Examines one path: adds a source file to the set or queues a directory's entries.
std::expected<void, DiscoveryError> examine(const fs::path& path, const DiscoveryScope& scope, FileSet& found,
                                            bool explicit_path, Pending& pending) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error) {
        return std::unexpected(DiscoveryError::Metadata{path, error});
    }
    if (status.type() == fs::file_type::symlink || is_excluded(path, scope)) {
        return {};
    }
    if (status.type() == fs::file_type::regular) {
        if (source::language_from_path(path)) {
            // The walk meets files in path order, so each mostly belongs at the end.
            found.insert(found.end(), path);
        }
        return {};
    }
    if (status.type() == fs::file_type::directory) {
        if (!explicit_path && paths::is_repository_root(path)) {
            return {};
        }
        return queue_entries(path, pending);
    }
    return {};
}

std::expected<void, DiscoveryError> drain(Pending& pending, const DiscoveryScope& scope, FileSet& found) {
    while (!pending.empty()) {
        const fs::path path = std::move(pending.back());
        pending.pop_back();
        if (auto result = examine(path, scope, found, false, pending); !result) {
            return result;
        }
    }
    return {};
}

// Examines one path and everything below it. `explicit_path` is true for a scan path itself: such a
// directory is entered even when it is a nested repository.
std::expected<void, DiscoveryError> discover_path(const fs::path& path, const DiscoveryScope& scope, FileSet& found,
                                                  bool explicit_path) {
    Pending pending;
    if (auto result = examine(path, scope, found, explicit_path, pending); !result) {
        return result;
    }
    return drain(pending, scope, found);
}

}  // namespace

std::string DiscoveryError::message() const {
    return std::visit([](const auto& e) { return paths::display(e.path) + ": " + e.source.message(); }, payload());
}

std::expected<std::vector<fs::path>, DiscoveryError> discover(const std::vector<fs::path>& scan_paths,
                                                              const DiscoveryScope& scope) {
    FileSet found;
    for (const fs::path& path : scan_paths) {
        if (auto result = discover_path(path, scope, found, true); !result) {
            return std::unexpected(std::move(result.error()));
        }
    }
    return std::vector<fs::path>(std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
}

}  // namespace trelvane::discovery
