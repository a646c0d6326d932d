#include "config/config.hpp"

#include <filesystem>

#include "commands/commands.hpp"
#include "output.hpp"

namespace trelvane::commands::config {

std::optional<ExitStatus> run(Arguments arguments) {
    if (arguments.size() == 2 && arguments[0] == "config" && arguments[1] == "validate") {
        return validate("trelvane.yaml");
    }
    if (arguments.size() == 4 && arguments[0] == "config" && arguments[1] == "validate" &&
        arguments[2] == "--config") {
        return validate(arguments[3]);
    }
    return std::nullopt;
}

ExitStatus validate(std::string_view path) {
    const auto loaded = trelvane::config::Config::load(std::filesystem::path(path));
    if (!loaded) {
        output::err("Configuration is invalid: " + loaded.error().message());
        return 2;
    }
    output::out("Configuration is valid: " + std::string(path));
    return 0;
}

}  // namespace trelvane::commands::config
