/*
 * Keeps one in-memory buffer per standard stream and appends whole lines to it. A buffer is
 * written out when it reaches 64 KiB, when the other stream is about to take a line, or at finish.
 * One shared failure flag, set by the first write error other than EINTR, stops every later write.
 */
#include "output.hpp"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace trelvane::output {

namespace {

constexpr std::size_t kFlushAt = std::size_t{64} * 1024;

struct Stream {
    int fd;
    std::string buffer;
};

Stream standard_output{STDOUT_FILENO, {}};
Stream standard_error{STDERR_FILENO, {}};
bool failed = false;

void write_all(int fd, const char* data, std::size_t left) {
    // Partial writes advance the pointer and loop; EINTR retries without counting as a failure.
    while (left > 0 && !failed) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            failed = true;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

void flush(Stream& stream) {
    write_all(stream.fd, stream.buffer.data(), stream.buffer.size());
    // The buffer is cleared even when the write failed, so text that was dropped is never sent
    // again.
    stream.buffer.clear();
}

// The buffer of `stream` ready for one more line, the other stream flushed first; null after a
// failed write.
std::string* begin_line(Stream& stream, Stream& other) {
    if (failed) {
        return nullptr;
    }
    // Emptying the other buffer first keeps standard output and standard error lines in call order
    // when both reach one terminal.
    if (!other.buffer.empty()) {
        flush(other);
    }
    return &stream.buffer;
}

void end_line(Stream& stream) {
    stream.buffer.push_back('\n');
    // The size is checked only after a whole line, so a flush never splits a line and a buffer can
    // pass 64 KiB by one line.
    if (stream.buffer.size() >= kFlushAt) {
        flush(stream);
    }
}

void write_line(Stream& stream, Stream& other, std::string_view text) {
    if (std::string* buffer = begin_line(stream, other)) {
        buffer->append(text);
        end_line(stream);
    }
}

}  // namespace

void out(std::string_view text) { write_line(standard_output, standard_error, text); }

void err(std::string_view text) { write_line(standard_error, standard_output, text); }

namespace detail {

std::string* begin_out_line() { return begin_line(standard_output, standard_error); }

void end_out_line() { end_line(standard_output); }

}  // namespace detail

bool finish() {
    flush(standard_output);
    flush(standard_error);
    return !failed;
}

bool finish_with_error(std::string_view text) {
    flush(standard_output);
    flush(standard_error);
    write_all(STDERR_FILENO, text.data(), text.size());
    write_all(STDERR_FILENO, "\n", 1);
    return !failed;
}

}  // namespace trelvane::output
