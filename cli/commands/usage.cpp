/*
 * Builds the usage text from the COMMANDS table, one indented row per command, then the help and
 * version row and a short description.
 */
#include "commands/commands.hpp"

namespace trelvane::commands {

std::string usage() {
    std::string text = "Usage:\n";
    for (std::size_t i = 0; i < COMMANDS.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += "  trelvane ";
        text += COMMANDS[i].usage;
    }
    text +=
        "\n  trelvane [--help] [--version]\n\nTrelvane is a deterministic code-policy engine for polyglot "
        "repositories.";
    return text;
}

}  // namespace trelvane::commands
