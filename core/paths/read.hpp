#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "support/one_of.hpp"

namespace trelvane::paths {

// An open file descriptor, closed when its holder goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    [[nodiscard]] int get() const { return fd_; }

private:
    int fd_;
};

// The kinds of failure of a whole-file read.
struct ReadErrorKinds {
    // A system call failed.
    struct System {
        int code = 0;
    };
    // The path names something other than a regular file.
    struct NotRegular {};
    // A symbolic link on the way leads outside the directory that the path is read in.
    struct LeadsOutside {};
    // The contents exceed the size limit of the read.
    struct TooLarge {
        std::uint64_t limit = 0;
    };
    // The contents are not UTF-8.
    struct InvalidUtf8 {};
    using Payload = std::variant<System, NotRegular, LeadsOutside, TooLarge, InvalidUtf8>;
};

// Why a whole-file read failed.
class ReadError : public support::OneOf<ReadErrorKinds> {
public:
    using OneOf::OneOf;
    // The one-line reason: the system's description of the failure, or this module's own text.
    [[nodiscard]] std::string message() const;
};

// How `open_beneath` resolves a path: with openat2 where the kernel offers it (a walk otherwise), or
// always by the walk, one component at a time.
enum class Resolution : std::uint8_t { Automatic, Walk };

// Opens a directory (links followed) to serve as the base of `open_beneath`.
std::expected<Descriptor, ReadError> open_directory(const std::filesystem::path& path);

// Opens `path` as a path-only descriptor; a symbolic link at its end is opened as the link itself,
// so that fstat tells what the name is.
std::expected<Descriptor, ReadError> open_path(const std::filesystem::path& path);

// Opens `relative` for reading below the directory `base` without following a symbolic link on any
// of its components and without blocking (a pipe or device opens at once). The path must consist
// of ordinary names; ".." and absolute paths fail with EXDEV, and one of PATH_MAX bytes or more with
// ENAMETOOLONG, as openat2 fails. The walk holds two descriptors at most, however deep the path.
std::expected<Descriptor, ReadError> open_beneath(const Descriptor& base, std::string_view relative,
                                                  Resolution resolution = Resolution::Automatic);

// Opens `relative` below `base` as a path-only descriptor, resolved like `open_beneath`, except that a
// symbolic link at its end is opened as the link itself.
std::expected<Descriptor, ReadError> open_path_beneath(const Descriptor& base, std::string_view relative,
                                                       Resolution resolution = Resolution::Automatic);

// One entry of a directory listing: its name and its status, read without following a link, or the
// error that reading the status gave.
struct DirectoryEntry {
    std::string name;
    // The file type bits of st_mode (S_IFMT), 0 when `error` is set.
    unsigned type = 0;
    int error = 0;
};

// Lists the directory `directory` (a path-only descriptor will do) without following links: the
// entries other than "." and "..", in listing order, each with its status read relative to the
// directory.
std::expected<std::vector<DirectoryEntry>, ReadError> list_directory(const Descriptor& directory);

// Reads the regular file `relative` below `base` (opened as by `open_beneath`) whole as UTF-8 text.
// Anything but a regular file, and a file of more than `max_bytes` bytes, fails before any byte is
// read.
std::expected<std::string, ReadError> read_file_beneath(const Descriptor& base, std::string_view relative,
                                                        std::size_t max_bytes);

// Reads the regular file `relative` in `directory` whole as UTF-8 text, opened without blocking and
// never through a link that leads out of the directory (the current directory when `directory` is
// empty). A link on the way is followed while it stays
// inside: a relative target from the directory holding the link, an absolute one when it names a
// place below `directory` (as given or resolved), 40 links at most. One that leaves the directory, by
// ".." or to an absolute place elsewhere, fails with LeadsOutside, and nothing outside is opened.
// Anything but a regular file, and a file of more than `max_bytes` bytes, fails before any byte is
// read.
std::expected<std::string, ReadError> read_file_inside(const std::filesystem::path& directory,
                                                       const std::filesystem::path& relative, std::size_t max_bytes);

// Reads whatever `path` opens to (links followed; a file, a pipe or a device) whole as UTF-8 text,
// failing once it yields more than `max_bytes` bytes.
std::expected<std::string, ReadError> read_stream(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace trelvane::paths
