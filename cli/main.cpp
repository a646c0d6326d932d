#include <malloc.h>

#include <csignal>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "output.hpp"
#include "text/escape.hpp"
#include "text/unicode.hpp"

namespace trelvane {
namespace {

ExitStatus dispatch(Arguments arguments) {
    if (arguments.empty()) {
        output::out(commands::usage());
        return 0;
    }
    if (arguments.size() == 1) {
        if (arguments[0] == "-h" || arguments[0] == "--help") {
            output::out(commands::usage());
            return 0;
        }
        if (arguments[0] == "-V" || arguments[0] == "--version") {
            output::out("trelvane " TRELVANE_VERSION);
            return 0;
        }
    }
    for (const commands::Command& command : commands::COMMANDS) {
        if (const auto status = command.run(arguments)) {
            return *status;
        }
    }
    std::string joined;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) {
            joined += ' ';
        }
        text::append_printable(joined, arguments[i]);
    }
    output::err("Unknown command or arguments: " + joined + "\n\n" + commands::usage());
    return 2;
}

ExitStatus run(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
        if (!text::is_valid_utf8(arguments.back())) {
            output::err("Argument " + std::to_string(i) + " is not valid UTF-8.");
            return 2;
        }
    }
    return dispatch(arguments);
}

}  // namespace
}  // namespace trelvane

namespace {

// Memory ran out somewhere in the command, perhaps inside a library function that cannot pass an
// exception on: like every command-level failure, one line, after what was already written.
[[noreturn]] void out_of_memory() {
    trelvane::output::finish_with_error("Out of memory.");
    std::_Exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe, or a file grown to the file-size limit, shows up as a failed write, which ends
    // the program quietly.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // No fast bins: the scan frees each file's syntax tree, many small blocks, just before it
    // reads the next file; with fast bins, that and every other large allocation would first
    // sweep all of those blocks together, once per file. Freed blocks are merged as they go.
    ::mallopt(M_MXFAST, 0);
    std::set_new_handler(out_of_memory);
    trelvane::ExitStatus status = 2;
    try {
        status = trelvane::run(argc, argv);
    } catch (const std::bad_alloc&) {
        // An allocation refused without consulting the handler, such as an array too long to size.
        out_of_memory();
    }
    if (!trelvane::output::finish()) {
        return 2;
    }
    return status;
}
