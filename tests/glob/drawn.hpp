#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace trelvane::testing {

// Numbers and texts drawn from a fixed seed: a test compares two ways of answering over many
// shapes, and fails the same way on every run.
class Drawn {
public:
    explicit Drawn(std::uint64_t seed) : state_(seed) {}

    // A number below `bound`.
    std::size_t below(std::size_t bound) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>(state_ >> 33U) % bound;
    }

    // Up to `most` pieces, each drawn from `pieces`.
    std::string text(std::span<const std::string_view> pieces, std::size_t most) {
        std::string out;
        for (std::size_t n = below(most + 1); n > 0; --n) {
            out += pieces[below(pieces.size())];
        }
        return out;
    }

private:
    std::uint64_t state_;
};

// Pieces that make every shape of pattern: literals, a two-byte character, wildcards, "**" and "/".
inline constexpr std::array<std::string_view, 10> PATTERN_PIECES{"a",  "b", "\xC3\xA9", "*",   "?",
                                                                 "**", "/", "/",        ".ts", "**/"};

}  // namespace trelvane::testing
