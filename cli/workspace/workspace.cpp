/*
 * Turns the scan path arguments into a prepared workspace. The arguments become absolute,
 * normalised paths. The root is the nearest directory above the first path that holds the
 * configuration file, each path is checked against it, and the configuration is loaded from it.
 * Each step returns its first failure as a finished one-line message; scan() wraps the scanner's
 * error the same way.
 */
#include "workspace/workspace.hpp"

#include <system_error>

#include "paths/paths.hpp"
#include "text/escape.hpp"

namespace fs = std::filesystem;

namespace trelvane::workspace {

std::expected<std::vector<std::string>, Message> requested_paths(const fs::path& current,
                                                                 std::span<const std::string> arguments) {
    std::vector<std::string> requested;
    if (arguments.empty()) {
        // With no arguments the current directory is the only scan path.
        requested.push_back(current.native());
    }
    for (const std::string& argument : arguments) {
        // A relative argument is joined to the current directory before normalising; a normalise
        // failure is reported as escaping the filesystem root.
        auto normalized = paths::normalize(argument.starts_with('/') ? argument : current.native() + "/" + argument);
        if (!normalized) {
            return std::unexpected("Invalid scan path: " + text::printable(argument) + " escapes the filesystem root");
        }
        requested.push_back(std::move(*normalized));
    }
    if (requested.empty()) {
        return std::unexpected(Message("Invalid scan path: no scan paths were provided"));
    }
    return requested;
}

std::expected<void, Message> scan_paths(const fs::path& root, const std::vector<std::string>& requested) {
    for (const std::string& path : requested) {
        // Paths are checked in argument order, and the first one that fails ends the check, so
        // later paths are not examined.
        if (!paths::relative_to(path, root.native())) {
            return std::unexpected("Invalid scan path: " + paths::display(path) + " is outside " +
                                   paths::display(root));
        }
        if (paths::contains_symlink(root, path)) {
            return std::unexpected("Invalid scan path: " + paths::display(path) + " contains a symbolic link");
        }
    }
    return {};
}

std::expected<Located, Message> locate(std::span<const std::string> arguments) {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error) {
        return std::unexpected("Unable to determine the scan root: " + error.message());
    }
    auto requested = requested_paths(current, arguments);
    if (!requested) {
        return std::unexpected(std::move(requested.error()));
    }
    // Only the first requested path picks the root; a regular file is replaced by its directory so
    // the upward search starts where the file lives.
    fs::path anchor = requested->front();
    // If the status query fails, the path is used as given, since the error is not checked here.
    if (fs::is_regular_file(anchor, error)) {
        anchor = anchor.parent_path();
    }
    auto root = paths::find_upward(anchor, CONFIG_FILE);
    if (!root) {
        return std::unexpected("No " + std::string(CONFIG_FILE) + " found in " + paths::display(anchor) +
                               " or any parent directory within the repository.");
    }
    // A root that is itself a link is refused before any scan path is compared with it.
    if (paths::is_symlink(*root)) {
        return std::unexpected("Invalid scan path: " + paths::display(*root) + " is a symbolic link");
    }
    if (auto checked = scan_paths(*root, *requested); !checked) {
        return std::unexpected(std::move(checked.error()));
    }
    return Located{std::move(*root), std::move(*requested)};
}

std::expected<Workspace, Message> Workspace::prepare(std::span<const std::string> arguments) {
    auto located = locate(arguments);
    if (!located) {
        return std::unexpected(std::move(located.error()));
    }
    // The configuration is read only after every scan path has passed its checks, so a bad path is
    // reported even when the configuration is also invalid.
    auto loaded = config::Config::load_inside(located->root, CONFIG_FILE);
    if (!loaded) {
        return std::unexpected("Configuration is invalid: " + loaded.error().message());
    }
    return Workspace{std::move(*loaded), std::move(located->root), std::move(located->paths)};
}

std::expected<scan::ScanReport, Message> Workspace::scan() const {
    auto report = scan::scan(root, paths, config.excludes());
    if (!report) {
        return std::unexpected("Unable to scan source files: " + report.error().message());
    }
    return std::move(*report);
}

}  // namespace trelvane::workspace
