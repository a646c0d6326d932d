#pragma once

#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "scan/scan.hpp"

namespace trelvane::workspace {

inline constexpr std::string_view CONFIG_FILE = "trelvane.yaml";

// Failures are finished one-line messages, printed as they are.
using Message = std::string;

// The root and the scan paths, before the configuration is loaded.
struct Located {
    std::filesystem::path root;
    std::vector<std::string> paths;
};

class Workspace {
public:
    config::Config config;
    // The absolute directory holding the configuration file.
    std::filesystem::path root;
    // Absolute, normalised, at or below the root, in argument order; duplicates kept.
    std::vector<std::string> paths;

    // Finds the root above the first scan path, checks every scan path against it and loads the
    // configuration from the root, never through a link that leads out of it. `arguments` are the
    // scan path arguments, possibly none.
    static std::expected<Workspace, Message> prepare(std::span<const std::string> arguments);

    // Scans the paths with the effective exclude patterns.
    [[nodiscard]] std::expected<scan::ScanReport, Message> scan() const;
};

// The arguments as absolute, normalised paths; the current directory when there are none.
std::expected<std::vector<std::string>, Message> requested_paths(const std::filesystem::path& current,
                                                                 std::span<const std::string> arguments);

// Checks that each path lies at or below the root and that no path from below the root down to it
// is a symbolic link.
std::expected<void, Message> scan_paths(const std::filesystem::path& root, const std::vector<std::string>& requested);

// Everything of `prepare` but the configuration.
std::expected<Located, Message> locate(std::span<const std::string> arguments);

}  // namespace trelvane::workspace
