#include "paths/read.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

#include "paths/paths.hpp"
#include "paths/segments.hpp"
#include "text/unicode.hpp"

namespace fs = std::filesystem;

namespace trelvane::paths {

namespace {

constexpr int READ_FLAGS = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW;
constexpr int PATH_FLAGS = O_PATH | O_NOFOLLOW | O_CLOEXEC;
// A directory on the way of a walk, opened by itself and never through a link.
constexpr int DIRECTORY_FLAGS = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr std::size_t FIRST_CHUNK = std::size_t{64} * 1024;
constexpr std::size_t LISTING_CHUNK = std::size_t{32} * 1024;
// The links one walk may follow, as many as the kernel follows in one lookup.
constexpr int MAX_LINK_HOPS = 40;

std::unexpected<ReadError> last_error() { return std::unexpected<ReadError>(ReadError::System{errno}); }

// The names of a relative path, or none when it is absolute or holds "..".
std::optional<std::vector<std::string_view>> names_of(std::string_view text) {
    if (text.starts_with('/')) {
        return std::nullopt;
    }
    std::vector<std::string_view> names;
    for (const std::string_view name : Segments(text)) {
        if (name == "..") {
            return std::nullopt;
        }
        if (name != ".") {
            names.push_back(name);
        }
    }
    return names;
}

// openat2 confined to `base` with no link resolved.
int open_resolved(int base, const std::string& path, int flags) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    return static_cast<int>(::syscall(SYS_openat2, base, path.c_str(), &how, sizeof how));
}

// How a walk treats a symbolic link on its way: refuses it (ELOOP), or follows it while it stays
// below the walk's base, which absolute targets may name by any of `base_paths`.
struct Links {
    bool follow = false;
    std::span<const fs::path> base_paths;
};

// The target of the link `name` in the directory `at`; none when it is not a link.
std::optional<std::string> link_target(int at, const std::string& name) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(at, name.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    return target;
}

// Puts the names of a relative path in front of the names still to walk (the next one last).
void walk_next(std::vector<std::string>& pending, std::string_view path) {
    const std::size_t end = pending.size();
    for (const std::string_view name : Segments(path)) {
        pending.emplace_back(name);
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(end), pending.end());
}

// A directory's device and inode numbers, by which a walk knows whether ".." leads back to the very
// directory it came from.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> identity_of(int fd) {
    struct stat info{};
    if (::fstat(fd, &info) != 0) {
        return std::nullopt;
    }
    return Identity{info.st_dev, info.st_ino};
}

// Where a walk stands below its base. Only the innermost directory is held open; the ones around it
// are kept by name and, when the walk may go back up (`climbs`), by identity, so that a walk at any
// depth holds two descriptors at most. ".." reopens the parent from the innermost directory and
// takes it when it is the very directory the walk came from; when something has moved since, the
// names are walked again from the base, one at a time and through no link.
class Position {
public:
    Position(int base, bool climbs) : base_(base), climbs_(climbs) {}

    [[nodiscard]] int at() const { return current_.get() >= 0 ? current_.get() : base_; }
    [[nodiscard]] bool at_base() const { return names_.empty(); }

    std::expected<void, ReadError> enter(Descriptor directory, std::string name) {
        names_.push_back(std::move(name));
        return keep(std::move(directory));
    }

    // Back to the directory around the innermost one, which must not be the base.
    std::expected<void, ReadError> leave() {
        names_.pop_back();
        if (names_.empty()) {
            reset();
            return {};
        }
        if (climbs_) {
            identities_.pop_back();
            Descriptor parent(::openat(at(), "..", DIRECTORY_FLAGS));
            if (parent.get() >= 0 && identity_of(parent.get()) == identities_.back()) {
                current_ = std::move(parent);
                return {};
            }
        }
        return retrace();
    }

    void reset() {
        current_ = Descriptor(-1);
        names_.clear();
        identities_.clear();
    }

private:
    // Makes `directory` the innermost one, noting its identity when the walk climbs.
    std::expected<void, ReadError> keep(Descriptor directory) {
        if (climbs_) {
            const auto identity = identity_of(directory.get());
            if (!identity) {
                return last_error();
            }
            identities_.push_back(*identity);
        }
        current_ = std::move(directory);
        return {};
    }

    std::expected<void, ReadError> retrace() {
        current_ = Descriptor(-1);
        identities_.clear();
        for (const std::string& name : names_) {
            Descriptor next(::openat(at(), name.c_str(), DIRECTORY_FLAGS));
            if (next.get() < 0) {
                return last_error();
            }
            if (auto kept = keep(std::move(next)); !kept) {
                return kept;
            }
        }
        return {};
    }

    int base_;
    bool climbs_;
    // The innermost directory, or -1 at the base.
    Descriptor current_{-1};
    std::vector<std::string> names_;
    std::vector<Identity> identities_;
};

// Opens `relative` below `base` one name at a time without ever letting the kernel follow a link:
// each directory on the way is opened by itself, the last name with `flags`. A link on the way is
// refused or replaced by its target (`links`): a relative target is walked from the directory holding
// the link, an absolute one from the base when it names a place below it. ".." returns to the
// directory the walk came from; above the base, or anywhere outside it, the walk fails with
// LeadsOutside before opening anything there. A walk ending on a directory fails with EISDIR.
std::expected<Descriptor, ReadError> open_walked(int base, std::string_view relative, int flags, const Links& links) {
    std::vector<std::string> pending;
    walk_next(pending, relative);
    if (pending.empty()) {
        return std::unexpected(ReadError::System{ENOENT});
    }
    Position position(base, links.follow);
    int hops = 0;
    while (!pending.empty()) {
        std::string name = std::move(pending.back());
        pending.pop_back();
        if (name == "." || name == "..") {
            if (name == "..") {
                if (position.at_base()) {
                    return std::unexpected(ReadError::LeadsOutside{});
                }
                if (auto left = position.leave(); !left) {
                    return std::unexpected(left.error());
                }
            }
            continue;
        }
        const int at = position.at();
        const bool last = pending.empty();
        Descriptor next(::openat(at, name.c_str(), last ? flags : DIRECTORY_FLAGS));
        if (next.get() >= 0) {
            if (last) {
                return next;
            }
            if (auto entered = position.enter(std::move(next), std::move(name)); !entered) {
                return std::unexpected(entered.error());
            }
            continue;
        }
        // A link fails the open: with ELOOP as the last name, with ENOTDIR on the way.
        const int error = errno;
        std::optional<std::string> target;
        if (error == ELOOP || error == ENOTDIR) {
            target = link_target(at, name);
        }
        if (!target) {
            return std::unexpected(ReadError::System{error});
        }
        if (!links.follow || ++hops > MAX_LINK_HOPS) {
            return std::unexpected(ReadError::System{ELOOP});
        }
        if (target->starts_with('/')) {
            std::optional<std::string> below;
            for (const fs::path& base_path : links.base_paths) {
                below = relative_to(*target, base_path.native());
                if (below) {
                    break;
                }
            }
            if (!below) {
                return std::unexpected(ReadError::LeadsOutside{});
            }
            *target = std::move(*below);
            position.reset();
        }
        walk_next(pending, *target);
    }
    return std::unexpected(ReadError::System{EISDIR});
}

// Opens `relative` below `base` with `flags`, following no link on the way: openat2 where the kernel
// offers it, the component walk otherwise.
std::expected<Descriptor, ReadError> open_confined(int base, std::string_view relative, int flags,
                                                   Resolution resolution) {
    const auto names = names_of(relative);
    if (!names) {
        return std::unexpected(ReadError::System{EXDEV});
    }
    if (names->empty()) {
        return std::unexpected(ReadError::System{ENOENT});
    }
    std::string joined;
    for (const std::string_view name : *names) {
        if (!joined.empty()) {
            joined += '/';
        }
        joined += name;
    }
    // As long a path as openat2 takes and no longer, so that the walk resolves the same paths, and a
    // walk's cost stays bounded however deep the tree.
    if (joined.size() >= PATH_MAX) {
        return std::unexpected(ReadError::System{ENAMETOOLONG});
    }
    if (resolution == Resolution::Automatic) {
        Descriptor file(open_resolved(base, joined, flags));
        if (file.get() >= 0) {
            return file;
        }
        // Without openat2 (ENOSYS; EPERM from some container seccomp filters) the walk decides.
        if (errno != ENOSYS && errno != EPERM) {
            return last_error();
        }
    }
    return open_walked(base, joined, flags, Links{});
}

// Sets the text's size to `size`; bytes beyond the old size are left for `read` to fill, not zeroed.
void resize_unfilled(std::string& text, std::size_t size) {
    text.resize_and_overwrite(size, [](char*, std::size_t n) { return n; });
}

// Everything the descriptor yields, in chunks read straight into the text; `expected` (the size of
// a regular file, 0 when unknown) sizes the first chunk so that a file is read in one piece.
std::expected<std::string, ReadError> read_all(int fd, std::size_t max_bytes, std::size_t expected) {
    const std::size_t ceiling = max_bytes == SIZE_MAX ? max_bytes : max_bytes + 1;
    std::string text;
    resize_unfilled(text, std::min(expected > 0 ? expected + 1 : FIRST_CHUNK, ceiling));
    std::size_t used = 0;
    while (true) {
        if (used == text.size()) {
            if (used > max_bytes) {
                return std::unexpected(ReadError::TooLarge{max_bytes});
            }
            resize_unfilled(text, std::min(std::max(used * 2, FIRST_CHUNK), ceiling));
        }
        const ssize_t count = ::read(fd, text.data() + used, text.size() - used);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return last_error();
        }
        if (count == 0) {
            break;
        }
        used += static_cast<std::size_t>(count);
    }
    if (used > max_bytes) {
        return std::unexpected(ReadError::TooLarge{max_bytes});
    }
    text.resize(used);
    // What was read and no more: an empty file, or one that yielded less than its first chunk, does
    // not keep the chunk for as long as its text lives.
    if (text.capacity() > used + 1) {
        text.shrink_to_fit();
    }
    if (!text::is_valid_utf8(text)) {
        return std::unexpected(ReadError::InvalidUtf8{});
    }
    return text;
}

// Reads an open file whole as UTF-8 text when it is a regular file of at most `max_bytes` bytes;
// anything else fails before any byte is read.
std::expected<std::string, ReadError> read_regular(const Descriptor& file, std::size_t max_bytes) {
    struct stat info{};
    if (::fstat(file.get(), &info) != 0) {
        return last_error();
    }
    if (!S_ISREG(info.st_mode)) {
        return std::unexpected(ReadError::NotRegular{});
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > max_bytes) {
        return std::unexpected(ReadError::TooLarge{max_bytes});
    }
    return read_all(file.get(), max_bytes, static_cast<std::size_t>(size));
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::string ReadError::message() const {
    return std::visit(
        support::Overloaded{
            [](const System& e) { return std::error_code(e.code, std::system_category()).message(); },
            [](const NotRegular&) { return std::string("not a regular file"); },
            [](const LeadsOutside&) { return std::string("symbolic link leads outside the repository"); },
            [](const TooLarge& e) { return "file size exceeds the limit of " + std::to_string(e.limit) + " bytes"; },
            [](const InvalidUtf8&) { return std::string("stream did not contain valid UTF-8"); },
        },
        payload());
}

std::expected<Descriptor, ReadError> open_directory(const fs::path& path) {
    Descriptor directory(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0) {
        return last_error();
    }
    return directory;
}

std::expected<Descriptor, ReadError> open_path(const fs::path& path) {
    Descriptor opened(::open(path.c_str(), PATH_FLAGS));
    if (opened.get() < 0) {
        return last_error();
    }
    return opened;
}

std::expected<Descriptor, ReadError> open_beneath(const Descriptor& base, std::string_view relative,
                                                  Resolution resolution) {
    return open_confined(base.get(), relative, READ_FLAGS, resolution);
}

std::expected<Descriptor, ReadError> open_path_beneath(const Descriptor& base, std::string_view relative,
                                                       Resolution resolution) {
    return open_confined(base.get(), relative, PATH_FLAGS, resolution);
}

std::expected<std::vector<DirectoryEntry>, ReadError> list_directory(const Descriptor& directory) {
    const Descriptor listed(::openat(directory.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (listed.get() < 0) {
        return last_error();
    }
    std::vector<DirectoryEntry> entries;
    std::vector<char> chunk(LISTING_CHUNK);
    while (true) {
        const ssize_t filled = ::getdents64(listed.get(), chunk.data(), chunk.size());
        if (filled < 0) {
            if (errno == EINTR) {
                continue;
            }
            return last_error();
        }
        if (filled == 0) {
            return entries;
        }
        for (std::size_t at = 0; at < static_cast<std::size_t>(filled);) {
            const auto* record = reinterpret_cast<const dirent64*>(chunk.data() + at);
            at += record->d_reclen;
            const std::string_view name(record->d_name);
            if (name == "." || name == "..") {
                continue;
            }
            DirectoryEntry entry{std::string(name)};
            struct stat info{};
            if (::fstatat(listed.get(), record->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
                entry.type = info.st_mode & S_IFMT;
            } else {
                entry.error = errno;
            }
            entries.push_back(std::move(entry));
        }
    }
}

std::expected<std::string, ReadError> read_file_beneath(const Descriptor& base, std::string_view relative,
                                                        std::size_t max_bytes) {
    auto file = open_beneath(base, relative);
    if (!file) {
        return std::unexpected(file.error());
    }
    return read_regular(*file, max_bytes);
}

std::expected<std::string, ReadError> read_file_inside(const fs::path& directory, const fs::path& relative,
                                                       std::size_t max_bytes) {
    const fs::path opened = directory.empty() ? fs::path(".") : directory;
    const auto base = open_directory(opened);
    if (!base) {
        return std::unexpected(base.error());
    }
    // Absolute link targets are compared with absolute names of the directory only.
    std::vector<fs::path> base_paths;
    if (directory.is_absolute()) {
        base_paths.push_back(directory);
    }
    std::error_code error;
    if (fs::path resolved = fs::canonical(opened, error); !error && resolved != directory) {
        base_paths.push_back(std::move(resolved));
    }
    auto file = open_walked(base->get(), relative.native(), READ_FLAGS, Links{true, base_paths});
    if (!file) {
        return std::unexpected(file.error());
    }
    return read_regular(*file, max_bytes);
}

std::expected<std::string, ReadError> read_stream(const fs::path& path, std::size_t max_bytes) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return last_error();
    }
    const Descriptor stream(fd);
    struct stat info{};
    if (::fstat(fd, &info) != 0) {
        return last_error();
    }
    std::size_t expected = 0;
    if (S_ISREG(info.st_mode)) {
        const auto size = static_cast<std::uint64_t>(info.st_size);
        if (size > max_bytes) {
            return std::unexpected(ReadError::TooLarge{max_bytes});
        }
        expected = static_cast<std::size_t>(size);
    }
    return read_all(fd, max_bytes, expected);
}

}  // namespace trelvane::paths
