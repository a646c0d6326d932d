#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <utility>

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

// Why a whole-file read failed.
class ReadError {
public:
    enum class Kind : std::uint8_t {
        // A system call failed; carries its error number.
        System,
        // The path names something other than a regular file.
        NotRegular,
        // The contents exceed the size limit of the read; carries the limit.
        TooLarge,
        // The contents are not UTF-8.
        InvalidUtf8,
    };

    static ReadError system(int code) { return {Kind::System, code, 0}; }
    static ReadError not_regular() { return {Kind::NotRegular, 0, 0}; }
    static ReadError too_large(std::uint64_t limit) { return {Kind::TooLarge, 0, limit}; }
    static ReadError invalid_utf8() { return {Kind::InvalidUtf8, 0, 0}; }

    [[nodiscard]] Kind kind() const { return kind_; }
    // The one-line reason: the system's description of the failure, or this module's own text.
    [[nodiscard]] std::string message() const;
    friend bool operator==(const ReadError&, const ReadError&) = default;

private:
    ReadError(Kind kind, int code, std::uint64_t limit) : kind_(kind), code_(code), limit_(limit) {}
    Kind kind_;
    int code_;
    std::uint64_t limit_;
};

// How `open_beneath` resolves a path: with openat2 where the kernel offers it (a walk otherwise), or
// always by the walk, one component at a time.
enum class Resolution : std::uint8_t { Automatic, Walk };

// Opens a directory (links followed) to serve as the base of `open_beneath`.
std::expected<Descriptor, ReadError> open_directory(const std::filesystem::path& path);

// Opens `relative` for reading below the directory `base` without following a symbolic link on any
// of its components and without blocking (a pipe or device opens at once). The path must consist
// of ordinary names; ".." and absolute paths fail with EXDEV.
std::expected<Descriptor, ReadError> open_beneath(const Descriptor& base, const std::filesystem::path& relative,
                                                  Resolution resolution = Resolution::Automatic);

// Reads the regular file `relative` below `base` (opened as by `open_beneath`) whole as UTF-8 text.
// Anything but a regular file, and a file of more than `max_bytes` bytes, fails before any byte is
// read.
std::expected<std::string, ReadError> read_file_beneath(const Descriptor& base, const std::filesystem::path& relative,
                                                        std::size_t max_bytes);

// Reads whatever `path` opens to (links followed; a file, a pipe or a device) whole as UTF-8 text,
// failing once it yields more than `max_bytes` bytes.
std::expected<std::string, ReadError> read_stream(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace trelvane::paths
