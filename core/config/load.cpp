#include "config/config.hpp"
#include "config/excludes.hpp"
#include "paths/read.hpp"
#include "suites/suites.hpp"

namespace trelvane::config {
namespace {

using error::ConfigError;

// A thousand times a large real configuration. Reading holds up to about 30 bytes per byte of text
// (its events, then the lists of texts they make), so any text within the bound is read or refused
// in about a second and 150 MB; the bound also stops an endless input such as a device.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{4} << 20;

// The configuration in what was read from `path`, or the first failure: reading, parsing, the suites,
// validation.
std::expected<Config, ConfigError> from_read(const std::filesystem::path& path,
                                             std::expected<std::string, paths::ReadError> text) {
    if (!text) {
        return std::unexpected(ConfigError::Read{path, text.error().message()});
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

}  // namespace

std::expected<Config, ConfigError> Config::load(const std::filesystem::path& path) {
    return from_read(path, paths::read_stream(path, MAX_FILE_BYTES));
}

std::expected<Config, ConfigError> Config::load_inside(const std::filesystem::path& directory, std::string_view name) {
    return from_read(directory / name, paths::read_file_inside(directory, name, MAX_FILE_BYTES));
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
