// Runs a fuzz target's entry without libFuzzer, as an ordinary test: every argument is a file or a
// directory, and every regular file named or directly inside a named directory is passed once to
// LLVMFuzzerTestOneInput, in path order. An entry that finds a fault aborts; an argument that cannot
// be read, or no input at all, fails the run.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The inputs an argument names: the file itself, or the regular files directly inside the directory.
bool add_inputs(const fs::path& argument, std::vector<fs::path>& inputs) {
    std::error_code error;
    if (!fs::is_directory(argument, error)) {
        inputs.push_back(argument);
        return true;
    }
    for (fs::directory_iterator entry(argument, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_regular_file(error)) {
            inputs.push_back(entry->path());
        }
    }
    if (error) {
        std::fprintf(stderr, "%s: %s\n", argument.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool read_whole(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (const char* argument : std::span(argv, static_cast<std::size_t>(argc)).subspan(1)) {
        if (!add_inputs(argument, inputs)) {
            return 1;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    std::ranges::sort(inputs);
    std::string data;
    for (const fs::path& input : inputs) {
        if (!read_whole(input, data)) {
            std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
            return 1;
        }
        static_cast<void>(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
    }
    std::printf("%zu inputs\n", inputs.size());
    return 0;
}
