/*
 * Draws this run's hash key once and computes a keyed 64-bit hash of text with it. The key seeds
 * four state words, each little-endian 8-byte word of the text is mixed in by one round, and three
 * more rounds finish the value.
 */
#include "support/keyed_hash.hpp"

#include <sys/random.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace trelvane::support {
namespace {

HashKey draw_key() {
    HashKey key{};
    auto* bytes = reinterpret_cast<unsigned char*>(&key);
    std::size_t filled = 0;
    // Loops because getrandom may fill fewer bytes than asked. An interrupted call is retried; any
    // other error stops the loop and leaves the key partly drawn, which the clock fallback below
    // then mixes.
    while (filled < sizeof key) {
        const ssize_t got = getrandom(bytes + filled, sizeof key - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            break;
        }
    }
    if (filled < sizeof key) {
        // No random source: a key that still differs between runs, from the clock and the address
        // space layout.
        const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        key.k0 ^= ticks * 0x9e3779b97f4a7c15ULL;
        key.k1 ^= std::bit_cast<std::uint64_t>(&key) ^ std::rotl(ticks, 32);
    }
    return key;
}

struct SipState {
    std::uint64_t v0, v1, v2, v3;

    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }
    void absorb(std::uint64_t word) {
        v3 ^= word;
        round();
        v0 ^= word;
    }
};

// Assembles the word little-endian whatever the host's byte order, so the same text and key give
// the same hash everywhere.
std::uint64_t load_le(const char* bytes, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) {
        word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return word;
}

}  // namespace

const HashKey& run_key() {
    // As a function-local static, draw_key runs once even when first calls are concurrent, and
    // every later call gets the same key.
    static const HashKey key = draw_key();
    return key;
}

std::uint64_t keyed_hash(std::string_view text, const HashKey& key) {
    SipState state{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL, key.k0 ^ 0x6c7967656e657261ULL,
                   key.k1 ^ 0x7465646279746573ULL};
    const std::size_t whole = text.size() / 8 * 8;
    for (std::size_t at = 0; at < whole; at += 8) {
        state.absorb(load_le(text.data() + at, 8));
    }
    // The last word holds the 0 to 7 leftover bytes under the length's low byte. For an 11-byte
    // text, whole is 8, so bytes 8 to 10 fill its low three bytes and 11 sits in the top byte.
    state.absorb(load_le(text.data() + whole, text.size() - whole) | (std::uint64_t{text.size() & 0xff} << 56));
    state.v2 ^= 0xff;
    state.round();
    state.round();
    state.round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

}  // namespace trelvane::support
