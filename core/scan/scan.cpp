/*
 * Turns a root and scan paths into analysed facts for each discovered file. `scan` discovers the
 * files, opens the root directory once and passes each repository-relative path to `analyze_file`,
 * which reads the file beneath that descriptor, builds a `SourceFile` and runs the analyzers. A
 * per-file failure becomes a `ScanIssue` whose message names the failing stage; issues are sorted
 * at the end, while files keep discovery order.
 */
#include "scan/scan.hpp"

#include <algorithm>

#include "paths/order.hpp"
#include "paths/paths.hpp"
#include "source/source_file.hpp"

namespace fs = std::filesystem;

namespace trelvane::scan {

std::string ScanError::message() const {
    return std::visit(
        support::Overloaded{
            [](const Discovery& e) { return "unable to discover files: " + e.error.message(); },
            [](const OutsideRoot& e) { return "source file is outside scan root: " + paths::display(e.path); },
        },
        payload());
}

std::expected<analyzers::SourceFacts, ScanIssue> analyze_file(const paths::Descriptor& root, std::string relative) {
    auto text = paths::read_file_beneath(root, relative, source::MAX_TEXT_BYTES);
    if (!text) {
        // Each failure prefixes its stage, "unable to read: " or "invalid source: "; analyzer
        // errors are passed on with no prefix.
        return std::unexpected(ScanIssue{std::move(relative), "unable to read: " + text.error().message()});
    }
    auto file = source::SourceFile::create(relative, std::move(*text));
    if (!file) {
        return std::unexpected(ScanIssue{std::move(relative), "invalid source: " + file.error().message()});
    }
    auto facts = analyzers::analyze(*file);
    if (!facts) {
        return std::unexpected(ScanIssue{std::move(relative), facts.error().message()});
    }
    return std::move(*facts);
}

std::expected<ScanReport, ScanError> scan(const fs::path& root, const std::vector<std::string>& scan_paths,
                                          const std::vector<std::string>& excludes) {
    auto discovered = discovery::discover(scan_paths, discovery::DiscoveryScope{root, excludes});
    if (!discovered) {
        return std::unexpected(ScanError::Discovery{std::move(discovered.error())});
    }
    // Every file is opened below this descriptor; when the root cannot be opened, no file can be read.
    const auto base = paths::open_directory(root);
    ScanReport report;
    for (std::string& path : *discovered) {
        // A path that cannot be made relative ends the whole scan rather than becoming an issue.
        auto relative = paths::relative_to(path, root.native());
        if (!relative) {
            return std::unexpected(ScanError::OutsideRoot{std::move(path)});
        }
        // Each file's path is held once, by its facts or its issue, from here on.
        std::string().swap(path);
        // When the root failed to open, every file gets the same read issue carrying the root's
        // error.
        auto facts = base ? analyze_file(*base, std::move(*relative))
                          : std::unexpected(
                                ScanIssue{std::move(*relative), "unable to read: " + base.error().message()});
        if (facts) {
            // Releases spare capacity before the facts are kept for the rest of the scan.
            facts->shrink_to_fit();
            report.files.push_back(std::move(*facts));
        } else {
            report.issues.push_back(std::move(facts.error()));
        }
    }
    // Paths compare by component order; equal paths fall back to the message so the order is fully
    // determined.
    std::ranges::stable_sort(report.issues, [](const ScanIssue& a, const ScanIssue& b) {
        if (const auto order = paths::compare(a.path, b.path); order != 0) {
            return order < 0;
        }
        return a.message < b.message;
    });
    return report;
}

}  // namespace trelvane::scan
