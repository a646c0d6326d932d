/*
 * Chains the two fallible steps, workspace preparation and then the scan, stopping at the first
 * one that fails after printing its message.
 */
#include "commands/scanned.hpp"

#include "output.hpp"

namespace trelvane::commands {

std::optional<Scanned> prepare_and_scan(Arguments scan_paths) {
    auto workspace = workspace::Workspace::prepare(scan_paths);
    if (!workspace) {
        output::err(workspace.error());
        return std::nullopt;
    }
    auto report = workspace->scan();
    if (!report) {
        output::err(report.error());
        return std::nullopt;
    }
    return Scanned{std::move(*workspace), std::move(*report)};
}

}  // namespace trelvane::commands
