#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "paths/read.hpp"
#include "support/one_of.hpp"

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

class DiscoveryError : public support::OneOf<DiscoveryErrorKinds> {
public:
    using OneOf::OneOf;
    [[nodiscard]] std::string message() const;
};

// The source files below the scan paths, in path order, each as one text, or the first error met.
std::expected<std::vector<std::string>, DiscoveryError> discover(const std::vector<std::string>& scan_paths,
                                                                 const DiscoveryScope& scope);

// Called with each directory's path once it is listed, before any of its entries is examined.
using ListedHook = std::function<void(const std::filesystem::path&)>;

// `discover`, calling `listed` between listing each directory and examining its entries: the moment
// at which a concurrent writer could swap an entry for a link. `resolution` says how each directory
// is opened below its base (`paths::open_path_beneath`); Walk stands in for a kernel without openat2.
std::expected<std::vector<std::string>, DiscoveryError> discover(
    const std::vector<std::string>& scan_paths, const DiscoveryScope& scope, const ListedHook& listed,
    paths::Resolution resolution = paths::Resolution::Automatic);

}  // namespace trelvane::discovery
