#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Hashes keyed with a secret drawn once per run from the system's random source, for every hash
// table that texts from a configuration or a repository fill: without the key, nobody can choose
// texts that share a bucket. Nothing printed may depend on a hash value or on a table's order.
namespace trelvane::support {

__extension__ typedef unsigned __int128 Uint128;  // NOLINT(modernize-use-using): __extension__ needs a typedef

struct HashKey {
    std::uint64_t k0;
    std::uint64_t k1;
};

// This run's key: drawn by the first call and the same for the rest of the run.
const HashKey& run_key();

// SipHash-1-3 of the bytes under `key`.
std::uint64_t keyed_hash(std::string_view text, const HashKey& key);
inline std::uint64_t keyed_hash(std::string_view text) { return keyed_hash(text, run_key()); }

// The hasher of unordered containers keyed by text; transparent, so a std::string key is found
// through a std::string_view.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return keyed_hash(text); }
    std::size_t operator()(const std::string& text) const { return keyed_hash(text); }
    std::size_t operator()(const char* text) const { return keyed_hash(text); }
};

// A polynomial hash modulo the prime 2^61 - 1 at a point drawn per run, taken one byte at a time:
// a walk over a text has the hash of each of its prefixes as it goes. Two different texts of at
// most n bytes share a value with a chance of at most n / 2^61 whatever they are.
class RollingHash {
public:
    static constexpr std::uint64_t PRIME = (std::uint64_t{1} << 61) - 1;
    // The hash of the empty text.
    static constexpr std::uint64_t EMPTY = 0;

    RollingHash() : point_(point_of(run_key())) {}
    explicit RollingHash(const HashKey& key) : point_(point_of(key)) {}

    [[nodiscard]] std::uint64_t step(std::uint64_t hash, char byte) const {
        const auto product = static_cast<Uint128>(hash) * point_ + static_cast<unsigned char>(byte) + 1;
        return reduce(product);
    }
    [[nodiscard]] std::uint64_t hash(std::string_view text, std::uint64_t from = EMPTY) const {
        for (const char byte : text) {
            from = step(from, byte);
        }
        return from;
    }

private:
    static std::uint64_t point_of(const HashKey& key) { return 2 + (key.k0 ^ key.k1) % (PRIME - 3); }
    static std::uint64_t reduce(Uint128 value) {
        auto folded = static_cast<std::uint64_t>(value & PRIME) + static_cast<std::uint64_t>(value >> 61);
        folded = (folded & PRIME) + (folded >> 61);
        return folded >= PRIME ? folded - PRIME : folded;
    }

    std::uint64_t point_;
};

}  // namespace trelvane::support
