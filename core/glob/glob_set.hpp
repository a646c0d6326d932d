#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "support/keyed_hash.hpp"

namespace trelvane::glob {

// Texts found by their hashes, each text and tag once. The caller hashes with a keyed
// `support::RollingHash`, one byte at a time, so a walk over a path has the hash of each of its
// prefixes (or, backwards over a name, of each of its endings) as it goes, and one pass looks them
// all up; without the key, no one can choose texts that share a bucket.
class TextTable {
public:
    // A text under the hash of its bytes in the order the lookups walk them, with the caller's tag
    // and a rank; a text met again with the same tag keeps the greater rank.
    void insert(std::string_view text, std::uint64_t hash, std::uint8_t tag, std::size_t rank);

    // The greatest rank of an entry under `hash` that satisfies `same` (text, tag); none when none does.
    template <class Same>
    [[nodiscard]] std::optional<std::size_t> best(std::uint64_t hash, Same&& same) const {
        std::optional<std::size_t> rank;
        const auto [first, last] = by_hash_.equal_range(hash);
        for (auto at = first; at != last; ++at) {
            const Entry& entry = entries_[at->second];
            if ((!rank || entry.rank > *rank) && same(std::string_view(entry.text), entry.tag)) {
                rank = entry.rank;
            }
        }
        return rank;
    }

    [[nodiscard]] bool empty() const { return entries_.empty(); }
    // The byte length of the longest text.
    [[nodiscard]] std::size_t longest() const { return longest_; }

private:
    struct Entry {
        std::string text;
        std::uint8_t tag = 0;
        std::size_t rank = 0;
    };
    std::vector<Entry> entries_;
    std::unordered_multimap<std::uint64_t, std::size_t> by_hash_;
    std::size_t longest_ = 0;
};

// A list of path patterns compiled once and asked as a whole: `matches` answers as `glob::matches`
// would for some pattern of the list. Runs of "**" segments, and of "*" within a segment, are
// collapsed. Literal paths, literal prefixes ("a/b/**"), names ("node_modules", "**/name") and
// name endings ("*.ts", "**/*.min.js") are found by lookup, in time that grows with the path
// alone. Every other pattern is tried on its own after the checks that reject it by the number of
// the path's segments and the length of each; one with a literal segment ("src/*/x.ts") only on
// the paths that hold that segment, found by lookup too. Such a try, of a pattern's segments
// between its "**" or of a segment's characters between its "*", compares each run between two
// wildcards item by item: the first run at the start, the last at the end, and each other one at
// its first place after the run before it, so a try costs at most the product of the two lengths,
// and most far less.
//
// Each pattern may carry a rank, and `greatest` answers the greatest rank of a pattern that
// matches. Of the patterns that match alike (the same text after collapsing) only the greatest
// rank is kept, and the patterns tried on their own are tried from the greatest rank down, so a
// lookup stops at the first of them that matches or cannot beat the rank found.
class GlobSet {
public:
    // Every pattern of rank 0.
    explicit GlobSet(std::span<const std::string> patterns);
    // `ranks` holds the rank of each pattern, in the same order; `hash` keys the lookup tables (this
    // run's key unless given), which changes no answer.
    GlobSet(std::span<const std::string> patterns, std::span<const std::size_t> ranks,
            support::RollingHash hash = support::RollingHash());

    // Whether any of the patterns matches the repository-relative path.
    [[nodiscard]] bool matches(std::string_view path) const;

    // The greatest rank of a pattern that matches the path; none when no pattern matches.
    [[nodiscard]] std::optional<std::size_t> greatest(std::string_view path) const;

private:
    // One segment of a pattern tried on its own.
    struct Piece {
        enum class Kind : std::uint8_t { Literal, Wildcard, Globstar };
        // A literal segment's text, "*" runs collapsed, as its position in `literals_`.
        std::size_t literal = 0;
        // The fewest bytes of a path segment that it matches: its literal characters and a byte per "?".
        std::size_t min_bytes = 0;
        // A wildcard segment's characters (`unit_at`) in `units_`.
        std::size_t units_start = 0;
        std::size_t units_size = 0;
        Kind kind = Kind::Literal;
    };

    // A pattern tried on its own: pieces first .. first + count of `pieces_`.
    struct Compiled {
        std::size_t first = 0;
        std::size_t count = 0;
        // The pieces other than "**": the fewest path segments it matches, and with no "**" the only number.
        std::size_t fixed = 0;
        bool globstar = false;
        // One segment without "/": it may match any segment of the path.
        bool unanchored = false;
        std::size_t rank = 0;
    };

    // `seen` holds the keys of the patterns in `others_` and their positions.
    using Seen = std::unordered_map<std::string, std::size_t, support::TextHash, std::equal_to<>>;
    // Texts and their positions.
    using Literals = std::unordered_map<std::string, std::size_t, support::TextHash, std::equal_to<>>;
    // A path's segments as the patterns tried on their own ask for them: the literal each one is,
    // and its characters, decoded when a wildcard segment first asks.
    class Walked;

    void add(std::string_view pattern, std::size_t rank, Seen& seen);
    bool add_name(std::string_view segment, std::uint8_t tag, std::size_t rank);
    void add_compiled(std::span<const std::string_view> segments, bool unanchored, std::size_t rank, Seen& seen);
    // The greatest rank of a matching pattern; with `first`, the rank of the first match found.
    [[nodiscard]] std::optional<std::size_t> search(std::string_view path, bool first) const;
    // Files each pattern of `others_` under one of its literal segments, or with those it tries on
    // every path.
    void index_others();
    // Whether the piece matches the path segment at `at`.
    [[nodiscard]] bool matches_piece(const Piece& piece, Walked& path, std::size_t at) const;
    [[nodiscard]] bool matches_compiled(const Compiled& pattern, Walked& path) const;

    support::RollingHash hash_;

    // The rank of a pattern ("**/") that matches every path.
    std::optional<std::size_t> everything_;
    // Literal paths (EXACT) and literal prefixes before a last "**" (PREFIX), segments joined by "/".
    TextTable paths_;
    // Literal names of any segment (ANY) or of the last (LAST).
    TextTable names_;
    // The literal text after a leading "*", hashed backwards: the ending of any segment or of the last.
    TextTable endings_;
    // Every other pattern, each once, the greatest rank first.
    std::vector<Compiled> others_;
    // The literal segments of the patterns in `others_`, each once.
    Literals literals_;
    // Positions in `others_`, in order: under the literal segment that a path must hold for the
    // pattern to match (of the pattern's literal segments, the one shared by the fewest), and the
    // patterns without one.
    std::vector<std::vector<std::size_t>> by_literal_;
    std::vector<std::size_t> unkeyed_;
    std::vector<Piece> pieces_;
    std::vector<char32_t> units_;
};

}  // namespace trelvane::glob
