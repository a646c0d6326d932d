/*
 * Reads a file through POSIX calls into one string and accepts it only when the whole text is
 * valid UTF-8, returning the system's error description for any open or read failure.
 */
#include "scan/read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "text/unicode.hpp"

namespace trelvane::scan {

namespace {

std::string last_error() { return std::error_code(errno, std::generic_category()).message(); }

}  // namespace

std::expected<std::string, std::string> read_text(const std::filesystem::path& path) {
    // O_CLOEXEC keeps the descriptor from passing into a program started by exec.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::unexpected(last_error());
    }
    std::string text;
    struct stat info {};
    // The size only sets the reservation; reading goes on to end of file whatever it says, and a
    // failed `fstat` just skips reserving.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        text.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            // The reason is taken before `close`, which may change `errno`.
            std::string reason = last_error();
            ::close(fd);
            return std::unexpected(std::move(reason));
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!text::is_valid_utf8(text)) {
        return std::unexpected(std::string("stream did not contain valid UTF-8"));
    }
    return text;
}

}  // namespace trelvane::scan
