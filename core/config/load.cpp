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

}  // namespace

std::expected<Config, ConfigError> Config::load(const std::filesystem::path& path) {
    auto text = paths::read_stream(path, MAX_FILE_BYTES);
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
