#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trelvane::glob {

// Texts found by FNV-1a hashes, each text and tag once. The hash is taken one byte at a time, so a
// walk over a path has the hash of each of its prefixes (or, backwards over a name, of each of its
// endings) as it goes, and one pass looks them all up.
class TextTable {
public:
    static constexpr std::uint64_t BASIS = 14695981039346656037ULL;

    static constexpr std::uint64_t step(std::uint64_t hash, char byte) {
        return (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    }
    static std::uint64_t hash(std::string_view text, std::uint64_t from = BASIS);
    static std::uint64_t hash_backwards(std::string_view text);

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
// the paths that hold that segment, found by lookup too.
//
// Each pattern may carry a rank, and `greatest` answers the greatest rank of a pattern that
// matches. Of the patterns that match alike (the same text after collapsing) only the greatest
// rank is kept, and the patterns tried on their own are tried from the greatest rank down, so a
// lookup stops at the first of them that matches or cannot beat the rank found.
class GlobSet {
public:
    // Every pattern of rank 0.
    explicit GlobSet(std::span<const std::string> patterns);
    // `ranks` holds the rank of each pattern, in the same order.
    GlobSet(std::span<const std::string> patterns, std::span<const std::size_t> ranks);

    // Whether any of the patterns matches the repository-relative path.
    [[nodiscard]] bool matches(std::string_view path) const;

    // The greatest rank of a pattern that matches the path; none when no pattern matches.
    [[nodiscard]] std::optional<std::size_t> greatest(std::string_view path) const;

private:
    // One segment of a pattern tried on its own.
    struct Piece {
        enum class Kind : std::uint8_t { Literal, Wildcard, Globstar };
        // The segment's text in `store_`, "*" runs collapsed.
        std::size_t start = 0;
        std::size_t size = 0;
        // The fewest bytes of a path segment that it matches: its literal characters and a byte per "?".
        std::size_t min_bytes = 0;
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
    using Seen = std::unordered_map<std::string, std::size_t>;

    void add(std::string_view pattern, std::size_t rank, Seen& seen);
    bool add_name(std::string_view segment, std::uint8_t tag, std::size_t rank);
    void add_compiled(std::span<const std::string_view> segments, bool unanchored, std::size_t rank, Seen& seen);
    // The greatest rank of a matching pattern; with `first`, the rank of the first match found.
    [[nodiscard]] std::optional<std::size_t> search(std::string_view path, bool first) const;
    // Files each pattern of `others_` under one of its literal segments, or with those it tries on
    // every path.
    void index_others();
    [[nodiscard]] bool matches_piece(const Piece& piece, std::string_view segment) const;
    [[nodiscard]] bool matches_compiled(const Compiled& pattern, std::span<const std::string_view> segments) const;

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
    // Positions in `others_`, in order: under the hash of the literal segment that a path must hold
    // for the pattern to match (of the pattern's literal segments, the one shared by the fewest),
    // and the patterns without one.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> by_segment_;
    std::vector<std::size_t> unkeyed_;
    std::vector<Piece> pieces_;
    std::string store_;
};

}  // namespace trelvane::glob
