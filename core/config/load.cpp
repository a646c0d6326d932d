#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "config/config.hpp"
#include "config/excludes.hpp"
#include "suites/suites.hpp"
#include "text/unicode.hpp"

namespace trelvane::config {
namespace {

using error::ConfigError;

std::string system_error_text(int code) { return std::error_code(code, std::system_category()).message(); }

// The whole file as UTF-8 text, or the text of the failure.
std::expected<std::string, std::string> read_text(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::unexpected(system_error_text(errno));
    }
    std::string bytes;
    char buffer[65536];
    int failure = 0;
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            failure = errno;
            break;
        }
    }
    ::close(fd);
    if (failure != 0) {
        return std::unexpected(system_error_text(failure));
    }
    if (!text::is_valid_utf8(bytes)) {
        return std::unexpected(std::string("stream did not contain valid UTF-8"));
    }
    return bytes;
}

}  // namespace

std::expected<Config, ConfigError> Config::load(const std::filesystem::path& path) {
    auto text = read_text(path);
    if (!text) {
        return std::unexpected(ConfigError::Read{path, std::move(text.error())});
    }
    auto config = Config::parse(*text);
    if (!config) {
        return std::unexpected(ConfigError::Parse{path, std::move(config.error())});
    }
    if (auto expanded = config->expand_suites(); !expanded) {
        return std::unexpected(std::move(expanded.error()));
    }
    if (auto valid = config->validate(); !valid) {
        return std::unexpected(std::move(valid.error()));
    }
    return std::move(*config);
}

std::expected<void, ConfigError> Config::expand_suites() {
    for (const std::string& suite : suites) {
        if (suite != trelvane::suites::RECOMMENDED) {
            return std::unexpected(ConfigError::UnknownSuite{suite});
        }
        trelvane::suites::recommended(rules);
    }
    return {};
}

std::vector<std::string> Config::excludes() const {
    if (!exclude.empty()) {
        return exclude;
    }
    return {DEFAULT_EXCLUDES.begin(), DEFAULT_EXCLUDES.end()};
}

}  // namespace trelvane::config
