#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace trelvane::discovery {

// What every step of one discovery needs: the repository root and the effective exclude patterns.
struct DiscoveryScope {
    const std::filesystem::path& root;
    const std::vector<std::string>& excludes;
};

class DiscoveryError {
public:
    enum class Kind : std::uint8_t {
        // A directory, or one of its entries, cannot be read; the path is the directory's.
        ReadDirectory,
        // The status of the path cannot be read.
        Metadata,
    };

    Kind kind;
    std::filesystem::path path;
    std::error_code source;

    [[nodiscard]] std::string message() const;
};

// The source files below the scan paths, in path order, or the first error met.
std::expected<std::vector<std::filesystem::path>, DiscoveryError> discover(
    const std::vector<std::filesystem::path>& scan_paths, const DiscoveryScope& scope);

}  // namespace trelvane::discovery
