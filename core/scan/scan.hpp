#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "discovery/discovery.hpp"
#include "paths/read.hpp"
#include "support/one_of.hpp"

namespace trelvane::scan {

// A discovered file that could not be read, built or analysed.
struct ScanIssue {
    // Relative to the repository root.
    std::string path;
    std::string message;
};

struct ScanReport {
    // One entry per analysed file, in discovery (path) order.
    std::vector<analyzers::SourceFacts> files;
    // Sorted by path (component order), then by message.
    std::vector<ScanIssue> issues;
};

// The kinds of failure of a whole scan.
struct ScanErrorKinds {
    struct Discovery {
        discovery::DiscoveryError error;
    };
    // A discovered file that does not lie below the root.
    struct OutsideRoot {
        std::string path;
    };
    using Payload = std::variant<Discovery, OutsideRoot>;
};

// The failure of a whole scan.
class ScanError : public support::OneOf<ScanErrorKinds> {
public:
    using OneOf::OneOf;
    [[nodiscard]] std::string message() const;
};

// The facts of one discovered file, or its issue. The file is opened below the root's descriptor by
// its repository-relative path without following any link; only a regular file of at most
// `source::MAX_TEXT_BYTES` bytes is read. Its text, parser and tree are gone on return.
std::expected<analyzers::SourceFacts, ScanIssue> analyze_file(const paths::Descriptor& root, std::string relative);

// Discovers the source files below the scan paths and analyses them one at a time. Per-file
// failures become issues; only a discovery failure or a discovered file outside the root ends the
// scan.
std::expected<ScanReport, ScanError> scan(const std::filesystem::path& root, const std::vector<std::string>& scan_paths,
                                          const std::vector<std::string>& excludes);

}  // namespace trelvane::scan
