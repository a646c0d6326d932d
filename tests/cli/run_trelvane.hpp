#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace trelvane::testing {

struct RunResult {
    std::string out;
    std::string err;
    int status = -1;
    friend bool operator==(const RunResult&, const RunResult&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const RunResult& r) {
    return os << "{status " << r.status << "\nstdout:\n" << r.out << "\nstderr:\n" << r.err << "}";
}

// How the child's standard output is connected.
enum class Stdout : std::uint8_t { File, Closed, BrokenPipe };

// What else the child gets: its standard input (a pipe holding this text, at most a pipe buffer's
// worth), a cap on its address space, and a cap on the size of the files it writes.
struct ChildSetup {
    std::optional<std::string> input;
    rlim_t address_space = RLIM_INFINITY;
    rlim_t file_size = RLIM_INFINITY;
};

// Runs the built trelvane in `cwd` with `arguments`; its standard output and error go to files in
// `scratch`. The status is the exit status, or 128 plus the signal number.
inline RunResult run_trelvane(const std::filesystem::path& cwd, const std::vector<std::string>& arguments,
                              const std::filesystem::path& scratch, Stdout mode = Stdout::File,
                              const ChildSetup& setup = {}) {
    const std::filesystem::path out_file = scratch / "stdout";
    const std::filesystem::path err_file = scratch / "stderr";
    int input[2] = {-1, -1};
    if (setup.input) {
        if (::pipe(input) != 0 ||
            ::write(input[1], setup.input->data(), setup.input->size()) != static_cast<ssize_t>(setup.input->size())) {
            return {};
        }
        ::close(input[1]);
    }
    int broken[2] = {-1, -1};
    if (mode == Stdout::BrokenPipe) {
        // Only the write end survives, so the first write fails with a broken pipe.
        if (::pipe(broken) != 0) {
            return {};
        }
        ::close(broken[0]);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(cwd.c_str()) != 0) {
            ::_exit(120);
        }
        if (setup.input) {
            ::dup2(input[0], STDIN_FILENO);
        }
        if (setup.address_space != RLIM_INFINITY) {
            const rlimit limit{setup.address_space, setup.address_space};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        if (setup.file_size != RLIM_INFINITY) {
            const rlimit limit{setup.file_size, setup.file_size};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, STDERR_FILENO);
        if (mode == Stdout::File) {
            const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, STDOUT_FILENO);
        } else if (mode == Stdout::Closed) {
            ::close(STDOUT_FILENO);
        } else {
            ::dup2(broken[1], STDOUT_FILENO);
        }
        std::vector<char*> argv;
        std::string program = TRELVANE_EXE;
        argv.push_back(program.data());
        std::vector<std::string> copies = arguments;
        for (auto& a : copies) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(121);
    }
    if (mode == Stdout::BrokenPipe) {
        ::close(broken[1]);
    }
    if (setup.input) {
        ::close(input[0]);
    }
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    const auto slurp = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    RunResult result;
    result.out = mode == Stdout::File ? slurp(out_file) : "";
    result.err = slurp(err_file);
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    return result;
}

}  // namespace trelvane::testing
