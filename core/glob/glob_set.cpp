#include "glob/glob_set.hpp"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "glob/glob.hpp"
#include "text/unicode.hpp"

namespace trelvane::glob {

namespace {

// Tags of the lookup tables.
constexpr std::uint8_t EXACT = 0;
constexpr std::uint8_t PREFIX = 1;
constexpr std::uint8_t ANY = 0;
constexpr std::uint8_t LAST = 1;

constexpr std::string_view GLOBSTAR = "**";

// The segment with every run of "*" made one "*", which matches the same texts.
std::string collapse_stars(std::string_view segment) {
    std::string out;
    out.reserve(segment.size());
    for (const char c : segment) {
        if (c != '*' || out.empty() || out.back() != '*') {
            out.push_back(c);
        }
    }
    return out;
}

// Wildcard matching that keeps only the last star and, on a mismatch, lets it take one more text
// item: no recursion, and at worst the product of the two lengths. `star` (p) tells a star item
// of the pattern, `step` (p, t) gives the positions after the pattern item at p matched the text
// item at t (none on a mismatch), and `next` (t) the text position after the item at t. A star
// is one pattern position long.
template <class Star, class Step, class Next>
bool wildcard_match(std::size_t pattern_end, std::size_t text_end, Star&& star, Step&& step, Next&& next) {
    std::size_t p = 0;
    std::size_t t = 0;
    std::optional<std::size_t> resume;
    std::size_t taken = 0;
    while (t < text_end) {
        if (p < pattern_end && star(p)) {
            resume = ++p;
            taken = t;
            continue;
        }
        if (p < pattern_end) {
            if (const std::optional<std::pair<std::size_t, std::size_t>> after = step(p, t)) {
                std::tie(p, t) = *after;
                continue;
            }
        }
        if (!resume) {
            return false;
        }
        p = *resume;
        taken = next(taken);
        t = taken;
    }
    while (p < pattern_end && star(p)) {
        ++p;
    }
    return p == pattern_end;
}

// Whether the text is the segments joined by "/".
bool joins(std::string_view text, std::span<const std::string_view> segments) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            if (!text.starts_with('/')) {
                return false;
            }
            text.remove_prefix(1);
        }
        if (!text.starts_with(segments[i])) {
            return false;
        }
        text.remove_prefix(segments[i].size());
    }
    return text.empty();
}

// The greatest rank among the matches met; with `first`, the search ends at the first match.
struct Found {
    bool first = false;
    std::optional<std::size_t> rank;

    void add(std::optional<std::size_t> found) {
        if (found && (!rank || *found > *rank)) {
            rank = found;
        }
    }
    [[nodiscard]] bool done() const { return first && rank.has_value(); }
};

// Literal paths of the table that the whole path is (EXACT), or that its first segments are (PREFIX).
void find_paths(const TextTable& table, std::span<const std::string_view> segments, Found& found) {
    std::uint64_t hash = TextTable::BASIS;
    if (segments.empty()) {
        found.add(
            table.best(hash, [](std::string_view text, std::uint8_t tag) { return tag == EXACT && text.empty(); }));
        return;
    }
    std::size_t length = 0;
    for (std::size_t k = 0; k < segments.size() && !found.done(); ++k) {
        if (k > 0) {
            hash = TextTable::step(hash, '/');
            ++length;
        }
        hash = TextTable::hash(segments[k], hash);
        length += segments[k].size();
        if (length > table.longest()) {
            return;
        }
        const bool whole = k + 1 == segments.size();
        found.add(table.best(hash, [&](std::string_view text, std::uint8_t tag) {
            return (tag == PREFIX || whole) && text.size() == length && joins(text, segments.first(k + 1));
        }));
    }
}

// Calls `visit` (segment, whether it is the last) for each segment until the search is done.
template <class Visit>
void each_segment(std::span<const std::string_view> segments, const Found& found, Visit&& visit) {
    for (std::size_t k = 0; k < segments.size() && !found.done(); ++k) {
        visit(segments[k], k + 1 == segments.size());
    }
}

// Names of the table that are some segment (ANY) or the last (LAST).
void find_names(const TextTable& table, std::span<const std::string_view> segments, Found& found) {
    each_segment(segments, found, [&](std::string_view segment, bool last) {
        if (segment.size() <= table.longest()) {
            found.add(table.best(TextTable::hash(segment), [&](std::string_view text, std::uint8_t tag) {
                return (tag == ANY || last) && text == segment;
            }));
        }
    });
}

// Endings of the table that end some segment (ANY) or the last (LAST).
void find_endings(const TextTable& table, std::span<const std::string_view> segments, Found& found) {
    each_segment(segments, found, [&](std::string_view segment, bool last) {
        std::uint64_t hash = TextTable::BASIS;
        const std::size_t shortest = segment.size() - std::min(segment.size(), table.longest());
        for (std::size_t from = segment.size(); from-- > shortest && !found.done();) {
            hash = TextTable::step(hash, segment[from]);
            found.add(table.best(hash, [&](std::string_view text, std::uint8_t tag) {
                return (tag == ANY || last) && text == segment.substr(from);
            }));
        }
    });
}

}  // namespace

std::uint64_t TextTable::hash(std::string_view text, std::uint64_t from) {
    for (const char c : text) {
        from = step(from, c);
    }
    return from;
}

std::uint64_t TextTable::hash_backwards(std::string_view text) {
    std::uint64_t hash = BASIS;
    for (auto c = text.rbegin(); c != text.rend(); ++c) {
        hash = step(hash, *c);
    }
    return hash;
}

void TextTable::insert(std::string_view text, std::uint64_t hash, std::uint8_t tag, std::size_t rank) {
    const auto [first, last] = by_hash_.equal_range(hash);
    for (auto at = first; at != last; ++at) {
        Entry& entry = entries_[at->second];
        if (entry.tag == tag && entry.text == text) {
            entry.rank = std::max(entry.rank, rank);
            return;
        }
    }
    by_hash_.emplace(hash, entries_.size());
    entries_.push_back(Entry{.text = std::string(text), .tag = tag, .rank = rank});
    longest_ = std::max(longest_, text.size());
}

GlobSet::GlobSet(std::span<const std::string> patterns)
    : GlobSet(patterns, std::vector<std::size_t>(patterns.size())) {}

GlobSet::GlobSet(std::span<const std::string> patterns, std::span<const std::size_t> ranks) {
    Seen seen;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        add(patterns[i], ranks[i], seen);
    }
    std::ranges::stable_sort(others_, std::ranges::greater(), &Compiled::rank);
    index_others();
}

void GlobSet::index_others() {
    for (std::size_t at = 0; at < others_.size(); ++at) {
        std::optional<std::uint64_t> key;
        std::size_t fewest = 0;
        for (const Piece& piece : std::span(pieces_).subspan(others_[at].first, others_[at].count)) {
            if (piece.kind != Piece::Kind::Literal) {
                continue;
            }
            const std::uint64_t hash = TextTable::hash(std::string_view(store_).substr(piece.start, piece.size));
            const auto known = by_segment_.find(hash);
            const std::size_t count = known == by_segment_.end() ? 0 : known->second.size();
            if (!key || count < fewest) {
                key = hash;
                fewest = count;
            }
        }
        (key ? by_segment_[*key] : unkeyed_).push_back(at);
    }
}

void GlobSet::add(std::string_view pattern, std::size_t rank, Seen& seen) {
    const std::vector<std::string_view> segments = split(pattern);
    // One segment without "/" matches any segment of the path; it is an ordinary segment, "**" too.
    if (!pattern.empty() && pattern.find('/') == std::string_view::npos) {
        if (!add_name(segments.front(), ANY, rank)) {
            add_compiled(segments, true, rank, seen);
        }
        return;
    }
    std::vector<std::string_view> kept;
    kept.reserve(segments.size());
    for (const std::string_view segment : segments) {
        if (segment != GLOBSTAR || kept.empty() || kept.back() != GLOBSTAR) {
            kept.push_back(segment);
        }
    }
    const auto globstars = static_cast<std::size_t>(std::ranges::count(kept, GLOBSTAR));
    const bool literal = std::ranges::none_of(
        kept, [](std::string_view segment) { return segment != GLOBSTAR && !is_literal(segment); });
    std::string joined;
    const auto join = [&](std::span<const std::string_view> literal_segments) {
        for (const std::string_view segment : literal_segments) {
            if (!joined.empty()) {
                joined.push_back('/');
            }
            joined.append(segment);
        }
    };
    if (literal && globstars == 0) {
        join(kept);
        paths_.insert(joined, TextTable::hash(joined), EXACT, rank);
        return;
    }
    if (kept.size() == 1 && globstars == 1) {
        everything_ = std::max(everything_.value_or(rank), rank);
        return;
    }
    if (literal && globstars == 1 && kept.back() == GLOBSTAR) {
        join(std::span(kept).first(kept.size() - 1));
        paths_.insert(joined, TextTable::hash(joined), PREFIX, rank);
        return;
    }
    // "**/x/**" and "**/x": x at any depth, or last.
    if (kept.front() == GLOBSTAR && globstars + 1 == kept.size()) {
        if (kept.size() == 3 && add_name(kept[1], ANY, rank)) {
            return;
        }
        if (kept.size() == 2 && add_name(kept[1], LAST, rank)) {
            return;
        }
    }
    add_compiled(kept, false, rank, seen);
}

bool GlobSet::add_name(std::string_view segment, std::uint8_t tag, std::size_t rank) {
    const std::string collapsed = collapse_stars(segment);
    if (is_literal(collapsed)) {
        names_.insert(collapsed, TextTable::hash(collapsed), tag, rank);
        return true;
    }
    // "*" and a literal ending: the segment ends with it. Comparing bytes is comparing code points
    // when the ending is valid UTF-8, as its first byte cannot continue a sequence before it.
    const std::string_view ending = std::string_view(collapsed).substr(1);
    if (collapsed.front() == '*' && !ending.empty() && is_literal(ending) && text::is_valid_utf8(ending)) {
        endings_.insert(ending, TextTable::hash_backwards(ending), tag, rank);
        return true;
    }
    return false;
}

void GlobSet::add_compiled(std::span<const std::string_view> segments, bool unanchored, std::size_t rank, Seen& seen) {
    std::string key(unanchored ? "1" : "0");
    Compiled compiled{.first = pieces_.size(), .count = segments.size(), .unanchored = unanchored, .rank = rank};
    const std::size_t stored = store_.size();
    for (const std::string_view segment : segments) {
        key.push_back('/');
        if (!unanchored && segment == GLOBSTAR) {
            key.append(GLOBSTAR);
            pieces_.push_back(Piece{.kind = Piece::Kind::Globstar});
            compiled.globstar = true;
            continue;
        }
        const std::string collapsed = collapse_stars(segment);
        key.append(collapsed);
        const auto stars = static_cast<std::size_t>(std::ranges::count(collapsed, '*'));
        pieces_.push_back(Piece{.start = store_.size(),
                                .size = collapsed.size(),
                                .min_bytes = collapsed.size() - stars,
                                .kind = is_literal(collapsed) ? Piece::Kind::Literal : Piece::Kind::Wildcard});
        store_.append(collapsed);
        ++compiled.fixed;
    }
    if (const auto [known, added] = seen.try_emplace(std::move(key), others_.size()); !added) {
        pieces_.resize(compiled.first);
        store_.resize(stored);
        others_[known->second].rank = std::max(others_[known->second].rank, rank);
        return;
    }
    others_.push_back(compiled);
}

bool GlobSet::matches_piece(const Piece& piece, std::string_view segment) const {
    if (segment.size() < piece.min_bytes) {
        return false;
    }
    const std::string_view pattern = std::string_view(store_).substr(piece.start, piece.size);
    if (piece.kind == Piece::Kind::Literal) {
        return segment == pattern;
    }
    return wildcard_match(
        pattern.size(), segment.size(), [&](std::size_t p) { return pattern[p] == '*'; },
        [&](std::size_t p, std::size_t t) -> std::optional<std::pair<std::size_t, std::size_t>> {
            const auto [wanted, wanted_length] = unit_at(pattern, p);
            const auto [found, found_length] = unit_at(segment, t);
            if (wanted != '?' && wanted != found) {
                return std::nullopt;
            }
            return std::pair{p + wanted_length, t + found_length};
        },
        [&](std::size_t t) { return t + unit_at(segment, t).second; });
}

bool GlobSet::matches_compiled(const Compiled& pattern, std::span<const std::string_view> segments) const {
    const std::span<const Piece> pieces = std::span(pieces_).subspan(pattern.first, pattern.count);
    if (pattern.unanchored) {
        return std::ranges::any_of(segments,
                                   [&](std::string_view segment) { return matches_piece(pieces.front(), segment); });
    }
    if (pattern.fixed > segments.size() || (!pattern.globstar && pattern.fixed != segments.size())) {
        return false;
    }
    return wildcard_match(
        pieces.size(), segments.size(), [&](std::size_t p) { return pieces[p].kind == Piece::Kind::Globstar; },
        [&](std::size_t p, std::size_t s) -> std::optional<std::pair<std::size_t, std::size_t>> {
            if (!matches_piece(pieces[p], segments[s])) {
                return std::nullopt;
            }
            return std::pair{p + 1, s + 1};
        },
        [](std::size_t s) { return s + 1; });
}

std::optional<std::size_t> GlobSet::search(std::string_view path, bool first) const {
    Found found{.first = first, .rank = {}};
    found.add(everything_);
    if (found.done()) {
        return found.rank;
    }
    const std::vector<std::string_view> segments = split(path);
    if (!paths_.empty()) {
        find_paths(paths_, segments, found);
    }
    if (!names_.empty() && !found.done()) {
        find_names(names_, segments, found);
    }
    if (!endings_.empty() && !found.done()) {
        find_endings(endings_, segments, found);
    }
    if (found.done()) {
        return found.rank;
    }
    // Each list from the greatest rank down: its first match is the greatest of the list.
    const auto try_each = [&](std::span<const std::size_t> list) {
        for (const std::size_t at : list) {
            const Compiled& pattern = others_[at];
            if (found.done() || (found.rank && *found.rank >= pattern.rank)) {
                return;
            }
            if (matches_compiled(pattern, segments)) {
                found.add(pattern.rank);
                return;
            }
        }
    };
    if (!by_segment_.empty()) {
        std::vector<std::uint64_t> hashes;
        hashes.reserve(segments.size());
        for (const std::string_view segment : segments) {
            hashes.push_back(TextTable::hash(segment));
        }
        std::ranges::sort(hashes);
        const auto repeated = std::ranges::unique(hashes);
        hashes.erase(repeated.begin(), repeated.end());
        for (const std::uint64_t hash : hashes) {
            if (const auto keyed = by_segment_.find(hash); keyed != by_segment_.end()) {
                try_each(keyed->second);
            }
        }
    }
    try_each(unkeyed_);
    return found.rank;
}

bool GlobSet::matches(std::string_view path) const { return search(path, true).has_value(); }

std::optional<std::size_t> GlobSet::greatest(std::string_view path) const { return search(path, false); }

}  // namespace trelvane::glob
