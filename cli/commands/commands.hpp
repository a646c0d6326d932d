#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace trelvane {

// The process exit status: 0 success, 1 findings at the failure severity, 2 failure.
using ExitStatus = std::uint8_t;

// The program's arguments after its name; a command receives all of them, its own word included.
using Arguments = std::span<const std::string>;

namespace commands {

struct Command {
    // The row's line in the usage text, without the program name.
    std::string_view usage;
    // Declines (no value) when the arguments are not this command's.
    std::optional<ExitStatus> (*run)(Arguments arguments);
};

namespace check {
std::optional<ExitStatus> run(Arguments arguments);
}

namespace config {
std::optional<ExitStatus> run(Arguments arguments);
// Loads and validates one configuration file, reporting the outcome.
ExitStatus validate(std::string_view path);
}  // namespace config

namespace suppressions {
std::optional<ExitStatus> run(Arguments arguments);
}

inline constexpr std::array<Command, 3> COMMANDS = {{
    {"check [paths...]", &check::run},
    {"config validate [--config <path>]", &config::run},
    {"suppressions [paths...]", &suppressions::run},
}};

// The usage text, without a trailing newline.
std::string usage();

}  // namespace commands
}  // namespace trelvane
