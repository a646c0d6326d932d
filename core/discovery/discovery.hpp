#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "errors/one_of.hpp"
#include "paths/order.hpp"

namespace trelvane::discovery {

// What every step of one discovery needs: the repository root and the effective exclude patterns.
struct DiscoveryScope {
    const std::filesystem::path& root;
    const std::vector<std::string>& excludes;
};

// The kinds of failure of a discovery, each with the path concerned and the system error.
struct DiscoveryErrorKinds {
    // A directory, or one of its entries, cannot be read; the path is the directory's.
    struct ReadDirectory {
        std::filesystem::path path;
        std::error_code source;
    };
    // The status of the path cannot be read.
    struct Metadata {
        std::filesystem::path path;
        std::error_code source;
    };
    using Payload = std::variant<ReadDirectory, Metadata>;
};

class DiscoveryError : public errors::OneOf<DiscoveryErrorKinds> {
public:
    using OneOf::OneOf;
    [[nodiscard]] std::string message() const;
};

// Discovered files, ascending in path order, each once.
using FileSet = std::set<std::filesystem::path, paths::PathLess>;

// The source files below the scan paths, in path order, or the first error met.
std::expected<std::vector<std::filesystem::path>, DiscoveryError> discover(
    const std::vector<std::filesystem::path>& scan_paths, const DiscoveryScope& scope);

// Examines one path and everything below it. `explicit_path` is true for a scan path itself: such a
// directory is entered even when it is a nested repository.
std::expected<void, DiscoveryError> discover_path(const std::filesystem::path& path, const DiscoveryScope& scope,
                                                  FileSet& found, bool explicit_path);

// Lists one directory and examines its entries in path order.
std::expected<void, DiscoveryError> discover_directory(const std::filesystem::path& directory,
                                                       const DiscoveryScope& scope, FileSet& found);

// The paths of a directory's entries, in listing order.
std::expected<std::vector<std::filesystem::path>, DiscoveryError> entry_paths(const std::filesystem::path& directory);

}  // namespace trelvane::discovery
