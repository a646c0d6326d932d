#include "config/config.hpp"

#include <filesystem>

#include "commands/commands.hpp"
#include "output.hpp"
#include "text/escape.hpp"

namespace trelvane::commands::config {

namespace {

ExitStatus report(std::string_view path,
                  const std::expected<trelvane::config::Config, trelvane::config::error::ConfigError>& loaded) {
    if (!loaded) {
        output::err("Configuration is invalid: " + loaded.error().message());
        return 2;
    }
    output::out("Configuration is valid: " + text::printable(path));
    return 0;
}

}  // namespace

std::optional<ExitStatus> run(Arguments arguments) {
    if (arguments.size() == 2 && arguments[0] == "config" && arguments[1] == "validate") {
        // The repository's own file, read as `check` reads it: never through a link out of the
        // current directory, and only when it is a regular file.
        return report("trelvane.yaml", trelvane::config::Config::load_inside("", "trelvane.yaml"));
    }
    if (arguments.size() == 4 && arguments[0] == "config" && arguments[1] == "validate" && arguments[2] == "--config") {
        return validate(arguments[3]);
    }
    return std::nullopt;
}

ExitStatus validate(std::string_view path) {
    return report(path, trelvane::config::Config::load(std::filesystem::path(path)));
}

}  // namespace trelvane::commands::config
