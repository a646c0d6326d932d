#pragma once

#include <optional>

#include "commands/commands.hpp"
#include "scan/scan.hpp"
#include "workspace/workspace.hpp"

namespace trelvane::commands {

struct Scanned {
    workspace::Workspace workspace;
    scan::ScanReport report;
};

// Prepares the workspace for the scan path arguments and scans it. On failure the message is
// written to standard error and the result is none.
std::optional<Scanned> prepare_and_scan(Arguments scan_paths);

}  // namespace trelvane::commands
