#include "discovery/discovery.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <unordered_set>

#include "glob/glob_set.hpp"
#include "paths/order.hpp"
#include "paths/paths.hpp"
#include "paths/read.hpp"
#include "source/source_file.hpp"
#include "support/assert.hpp"
#include "support/keyed_hash.hpp"
#include "text/unicode.hpp"

namespace fs = std::filesystem;

namespace trelvane::discovery {

namespace {

// Discovered files, ascending in path order, each once.
using FileSet = std::set<std::string, paths::PathLess>;

std::error_code system_error(const paths::ReadError& error) {
    // Opening and listing fail only with system errors.
    const int code = error.is<paths::ReadError::System>() ? error.get<paths::ReadError::System>().code : EIO;
    return {code, std::system_category()};
}

// A path still to examine. Every path of one scan path is opened below one base directory, never
// through a link; the path's text from `relative_from` on names it from there.
struct Pending {
    std::string path;
    std::size_t relative_from = 0;
    // Its status as its directory's listing read it (file type bits), or the error reading it gave.
    unsigned type = 0;
    int error = 0;
};

// The walk below one scan path. It keeps its own stack, so that deep trees do not deepen the call
// stack, and it opens each directory from `base_` by a resolution that refuses every link, so
// that a directory swapped for a link after it was listed is never entered.
class Walk {
public:
    Walk(const DiscoveryScope& scope, const glob::GlobSet& excludes, FileSet& found, const ListedHook& listed,
         paths::Resolution resolution)
        : scope_(scope), excludes_(excludes), found_(found), listed_(listed), resolution_(resolution) {}

    // Examines a scan path, given as `path` and in its plain form `walked`, and everything below it.
    // Such a directory is entered even when it is a nested repository.
    std::expected<void, DiscoveryError> run(const std::string& path, const std::string& walked) {
        auto opened = open_scan_path(walked);
        if (!opened) {
            return std::unexpected(DiscoveryError::Metadata{path, opened.error()});
        }
        struct stat info{};
        if (::fstat(opened->get(), &info) != 0) {
            return std::unexpected(DiscoveryError::Metadata{path, std::error_code(errno, std::system_category())});
        }
        if (auto result = examine(walked, relative_, info.st_mode & S_IFMT, &*opened, true); !result) {
            return result;
        }
        while (!pending_.empty()) {
            const Pending next = std::move(pending_.back());
            pending_.pop_back();
            if (next.error != 0) {
                return std::unexpected(
                    DiscoveryError::Metadata{next.path, std::error_code(next.error, std::system_category())});
            }
            const std::string_view relative = std::string_view(next.path).substr(next.relative_from);
            if (auto result = examine(next.path, relative, next.type, nullptr, false); !result) {
                return result;
            }
        }
        return {};
    }

private:
    // A path-only descriptor of the scan path itself (a link at its end opened as the link). The
    // walk below it opens from the root for a path below the root, else from the path's parent
    // directory; the base itself may be reached through links, like the root.
    std::expected<paths::Descriptor, std::error_code> open_scan_path(const fs::path& path) {
        auto below = paths::relative_to(path.native(), scope_.root.native());
        below_root_ = below.has_value();
        if (below) {
            relative_ = std::move(*below);
        } else {
            relative_ = path.filename().native();
        }
        auto base = relative_.empty() ? paths::open_path(path)
                                      : paths::open_directory(below ? scope_.root : path.parent_path());
        if (!base) {
            return std::unexpected(system_error(base.error()));
        }
        base_.emplace(std::move(*base));
        auto opened = relative_.empty() ? paths::open_path(path)
                                        : paths::open_path_beneath(*base_, relative_, resolution_);
        if (!opened) {
            return std::unexpected(system_error(opened.error()));
        }
        return std::move(*opened);
    }

    bool is_excluded(std::string_view path, std::string_view relative) const {
        const std::string_view text = below_root_ ? relative : path;
        if (!text::is_valid_utf8(text)) {
            return false;
        }
        return excludes_.matches(text);
    }

    // Examines one path whose status is `type`: adds a source file to the set or queues a
    // directory's entries. `opened` is the path's descriptor when the caller holds one already.
    std::expected<void, DiscoveryError> examine(const std::string& path, std::string_view relative, unsigned type,
                                                const paths::Descriptor* opened, bool explicit_path) {
        if (type == S_IFLNK || is_excluded(path, relative)) {
            return {};
        }
        if (type == S_IFREG) {
            add_file(path);
            return {};
        }
        if (type != S_IFDIR) {
            return {};
        }
        std::optional<paths::Descriptor> own;
        if (opened == nullptr) {
            // The scan path was opened, and the base with it, before anything below it is examined.
            TRELVANE_ASSERT(base_.has_value());
            auto directory = paths::open_path_beneath(*base_, relative, resolution_);
            if (!directory) {
                // A link on the way means that a directory became a link after it was listed: the
                // walk does not pass through it.
                if (const auto error = system_error(directory.error()); error.value() != ELOOP) {
                    return std::unexpected(DiscoveryError::ReadDirectory{path, error});
                }
                return {};
            }
            own.emplace(std::move(*directory));
            opened = &*own;
            // What the name is now decides: a directory swapped for a link or a file since its
            // listing is taken as what it has become.
            struct stat info{};
            if (::fstat(opened->get(), &info) != 0) {
                return std::unexpected(
                    DiscoveryError::ReadDirectory{path, std::error_code(errno, std::system_category())});
            }
            if (S_ISREG(info.st_mode)) {
                add_file(path);
            }
            if (!S_ISDIR(info.st_mode)) {
                return {};
            }
        }
        if (!explicit_path && is_repository_root(*opened)) {
            return {};
        }
        return queue_entries(path, relative, *opened);
    }

    void add_file(const std::string& path) {
        if (source::language_from_path(path)) {
            // The walk meets files in path order, so each mostly belongs at the end.
            found_.insert(found_.end(), path);
        }
    }

    // Whether the directory holds ".git" (links followed), as `paths::is_repository_root` asks.
    static bool is_repository_root(const paths::Descriptor& directory) {
        struct stat info{};
        return ::fstatat(directory.get(), ".git", &info, 0) == 0;
    }

    // Queues a directory's entries so that they come off the stack in path order.
    std::expected<void, DiscoveryError> queue_entries(const std::string& directory, std::string_view relative,
                                                      const paths::Descriptor& opened) {
        auto entries = paths::list_directory(opened);
        if (!entries) {
            return std::unexpected(DiscoveryError::ReadDirectory{directory, system_error(entries.error())});
        }
        // Names of one directory: path order is the order of their bytes.
        std::ranges::sort(*entries, [](const paths::DirectoryEntry& a, const paths::DirectoryEntry& b) {
            return paths::compare(std::string_view(a.name), std::string_view(b.name)) < 0;
        });
        const std::string_view separator = directory.ends_with('/') ? "" : "/";
        // The directory's text ends in its name from the base; an entry's name from the base adds
        // its own name to that.
        const std::size_t relative_from = directory.size() + separator.size() -
                                          (relative.empty() ? 0 : relative.size() + 1);
        pending_.reserve(pending_.size() + entries->size());
        for (auto entry = entries->rbegin(); entry != entries->rend(); ++entry) {
            std::string path;
            path.reserve(directory.size() + separator.size() + entry->name.size());
            path.append(directory).append(separator).append(entry->name);
            entry->name = std::string();
            pending_.push_back(Pending{std::move(path), relative_from, entry->type, entry->error});
        }
        if (listed_) {
            listed_(fs::path(directory));
        }
        return {};
    }

    const DiscoveryScope& scope_;
    const glob::GlobSet& excludes_;
    FileSet& found_;
    const ListedHook& listed_;
    paths::Resolution resolution_;
    std::optional<paths::Descriptor> base_;
    // The scan path's name from the base.
    std::string relative_;
    bool below_root_ = true;
    std::vector<Pending> pending_;
};

}  // namespace

std::string DiscoveryError::message() const {
    return std::visit([](const auto& e) { return paths::display(e.path) + ": " + e.source.message(); }, payload());
}

std::expected<std::vector<std::string>, DiscoveryError> discover(const std::vector<std::string>& scan_paths,
                                                                 const DiscoveryScope& scope) {
    return discover(scan_paths, scope, ListedHook());
}

std::expected<std::vector<std::string>, DiscoveryError> discover(const std::vector<std::string>& scan_paths,
                                                                 const DiscoveryScope& scope, const ListedHook& listed,
                                                                 paths::Resolution resolution) {
    FileSet found;
    const glob::GlobSet excludes(scope.excludes);
    // The plain forms of the scan paths walked: a path given again would add nothing.
    std::unordered_set<std::string, support::TextHash, std::equal_to<>> walked;
    for (const std::string& path : scan_paths) {
        // The walk joins names to the path's plain form, which ends in its name from the base.
        const std::optional<std::string> normal = paths::normalize(path);
        const std::string& plain = normal ? *normal : path;
        if (!walked.insert(plain).second) {
            continue;
        }
        Walk walk(scope, excludes, found, listed, resolution);
        if (auto result = walk.run(path, plain); !result) {
            return std::unexpected(std::move(result.error()));
        }
    }
    std::vector<std::string> files;
    files.reserve(found.size());
    while (!found.empty()) {
        files.push_back(std::move(found.extract(found.begin()).value()));
    }
    return files;
}

}  // namespace trelvane::discovery
