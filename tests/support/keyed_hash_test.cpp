/*
 * Tests the keyed hashes. The one-shot hash changes with the key and gives the same value for
 * different string forms of one text. The transparent hasher lets a set look up a string_view. In
 * the rolling hash, byte-by-byte steps, or a hash continued from a prefix's hash, equal the hash
 * of the whole text.
 */
#include "support/keyed_hash.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace trelvane::support {
namespace {

TEST(KeyedHash, IsSipHash13) {
    // Values of the reference SipHash-1-3 under the all-zero key.
    const HashKey zero{0, 0};
    EXPECT_EQ(keyed_hash("a", zero), 4644417185603328019ULL);
    EXPECT_EQ(keyed_hash("abcdefgh", zero), 4574395652268504554ULL);
    EXPECT_EQ(keyed_hash("hello, world, keyed", zero), 17114835004460551961ULL);
}

TEST(KeyedHash, DependsOnTheKey) {
    EXPECT_NE(keyed_hash("node_modules", HashKey{1, 2}), keyed_hash("node_modules", HashKey{1, 3}));
    EXPECT_EQ(keyed_hash("node_modules"), keyed_hash(std::string("node_modules")));
    // TextHash together with std::equal_to<> makes lookup heterogeneous, so a string_view finds a
    // std::string key without building a new string.
    const std::unordered_set<std::string, TextHash, std::equal_to<>> names{"a", "b"};
    EXPECT_TRUE(names.contains(std::string_view("b")));
}

TEST(RollingHash, StepsGiveTheWholeTextsHash) {
    const RollingHash rolling(HashKey{7, 9});
    // The explicit length of 20 keeps the embedded zero byte, and the tail after it, which a C
    // string would cut off.
    const std::string text("src/generated/\xff\x00tail", 20);
    std::uint64_t hash = RollingHash::EMPTY;
    for (const char byte : text) {
        hash = rolling.step(hash, byte);
    }
    EXPECT_EQ(hash, rolling.hash(text));
    EXPECT_EQ(rolling.hash("tail", rolling.hash("src/")), rolling.hash("src/tail"));
    // A leading zero byte still counts.
    EXPECT_NE(rolling.hash(std::string_view("\0a", 2)), rolling.hash("a"));
    EXPECT_NE(RollingHash(HashKey{1, 0}).hash("abc"), RollingHash(HashKey{2, 0}).hash("abc"));
}

}  // namespace
}  // namespace trelvane::support
