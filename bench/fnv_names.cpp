// Prints `names` exclude names, then `files` file names, all of one shape ("e" or "f", ten hex
// digits), whose 64-bit FNV-1a hashes fall into one bucket of a std::unordered_multimap holding
// `names` entries: what an attacker finds against a table keyed by an unkeyed hash. Built and run
// by bench/hostile.
//
//   fnv_names NAMES FILES
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

namespace {

std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char byte : text) {
        hash = (hash ^ byte) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: fnv_names NAMES FILES\n", stderr);
        return 2;
    }
    const long names = std::atol(argv[1]);
    const long files = std::atol(argv[2]);
    std::unordered_multimap<std::uint64_t, std::size_t> table;
    for (long i = 0; i < names; ++i) {
        table.emplace(static_cast<std::uint64_t>(i), 0);
    }
    const std::size_t buckets = table.bucket_count();
    std::string name_lines;
    std::string file_lines;
    long found_names = 0;
    long found_files = 0;
    char digits[16];
    for (unsigned long long i = 0; found_names < names || found_files < files; ++i) {
        std::snprintf(digits, sizeof digits, "%010llx", i);
        const std::string name = std::string("e") + digits;
        if (found_names < names && fnv1a(name) % buckets == 0) {
            name_lines += name + "\n";
            ++found_names;
        }
        const std::string file = std::string("f") + digits + ".js";
        if (found_files < files && fnv1a(file) % buckets == 0) {
            file_lines += file + "\n";
            ++found_files;
        }
    }
    std::fputs(name_lines.c_str(), stdout);
    std::fputs(file_lines.c_str(), stdout);
    return 0;
}
