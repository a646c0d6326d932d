#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/config.hpp"

// Reads arbitrary bytes as a configuration document: it must neither crash nor leak, and reading the same
// text twice must give the same result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto first = trelvane::config::Config::parse(text);
    auto second = trelvane::config::Config::parse(text);
    if (first.has_value() != second.has_value()) {
        std::abort();
    }
    if (first) {
        if (*first != *second) {
            std::abort();
        }
    } else if (first.error().message() != second.error().message() || first.error().message().empty()) {
        std::abort();
    }
    return 0;
}
