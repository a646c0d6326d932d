#include "glob/glob_set.hpp"

#include <algorithm>
#include <optional>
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

// Wildcard matching run by run: the pattern items between two stars each match one text item, so
// the run before the first star must match at the start, the run after the last star at the end
// (compared from its last item back), and each run between at its first place after the run before
// it, as a later place leaves the rest no more room. No recursion, and a run is compared item by
// item at each place at most once: at worst the product of the two lengths. `star` (p) tells a
// star of the pattern and `same` (p, t) whether the pattern item at p matches the text item at t.
template <class Star, class Same>
bool match_runs(std::size_t pattern_end, std::size_t text_end, Star&& star, Same&& same) {
    std::size_t p = 0;
    std::size_t t = 0;
    for (; p < pattern_end && !star(p); ++p, ++t) {
        if (t == text_end || !same(p, t)) {
            return false;
        }
    }
    if (p == pattern_end) {
        return t == text_end;
    }
    std::size_t last = pattern_end;
    while (!star(last - 1)) {
        --last;
    }
    if (text_end - t < pattern_end - last) {
        return false;
    }
    std::size_t limit = text_end;
    for (std::size_t q = pattern_end; q > last; --q) {
        if (!same(q - 1, --limit)) {
            return false;
        }
    }
    // p is at a star; the star before `last` closes the last run between.
    while (p + 1 < last) {
        const std::size_t from = p + 1;
        std::size_t to = from;
        while (!star(to)) {
            ++to;
        }
        const std::size_t length = to - from;
        for (;; ++t) {
            if (limit - t < length) {
                return false;
            }
            std::size_t i = 0;
            while (i < length && same(from + i, t + i)) {
                ++i;
            }
            if (i == length) {
                break;
            }
        }
        t += length;
        p = to;
    }
    return true;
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
void find_paths(const TextTable& table, const support::RollingHash& hasher, std::span<const std::string_view> segments,
                Found& found) {
    std::uint64_t hash = support::RollingHash::EMPTY;
    if (segments.empty()) {
        found.add(
            table.best(hash, [](std::string_view text, std::uint8_t tag) { return tag == EXACT && text.empty(); }));
        return;
    }
    std::size_t length = 0;
    for (std::size_t k = 0; k < segments.size() && !found.done(); ++k) {
        if (k > 0) {
            hash = hasher.step(hash, '/');
            ++length;
        }
        hash = hasher.hash(segments[k], hash);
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
void find_names(const TextTable& table, const support::RollingHash& hasher, std::span<const std::string_view> segments,
                Found& found) {
    each_segment(segments, found, [&](std::string_view segment, bool last) {
        if (segment.size() <= table.longest()) {
            found.add(table.best(hasher.hash(segment), [&](std::string_view text, std::uint8_t tag) {
                return (tag == ANY || last) && text == segment;
            }));
        }
    });
}

// Endings of the table that end some segment (ANY) or the last (LAST).
void find_endings(const TextTable& table, const support::RollingHash& hasher,
                  std::span<const std::string_view> segments, Found& found) {
    each_segment(segments, found, [&](std::string_view segment, bool last) {
        std::uint64_t hash = support::RollingHash::EMPTY;
        const std::size_t shortest = segment.size() - std::min(segment.size(), table.longest());
        for (std::size_t from = segment.size(); from-- > shortest && !found.done();) {
            hash = hasher.step(hash, segment[from]);
            found.add(table.best(hash, [&](std::string_view text, std::uint8_t tag) {
                return (tag == ANY || last) && text == segment.substr(from);
            }));
        }
    });
}

}  // namespace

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

GlobSet::GlobSet(std::span<const std::string> patterns, std::span<const std::size_t> ranks, support::RollingHash hash)
    : hash_(hash) {
    Seen seen;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        add(patterns[i], ranks[i], seen);
    }
    std::ranges::stable_sort(others_, std::ranges::greater(), &Compiled::rank);
    index_others();
}

void GlobSet::index_others() {
    by_literal_.resize(literals_.size());
    for (std::size_t at = 0; at < others_.size(); ++at) {
        std::optional<std::size_t> key;
        for (const Piece& piece : std::span(pieces_).subspan(others_[at].first, others_[at].count)) {
            if (piece.kind == Piece::Kind::Literal &&
                (!key || by_literal_[piece.literal].size() < by_literal_[*key].size())) {
                key = piece.literal;
            }
        }
        (key ? by_literal_[*key] : unkeyed_).push_back(at);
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
        paths_.insert(joined, hash_.hash(joined), EXACT, rank);
        return;
    }
    if (kept.size() == 1 && globstars == 1) {
        everything_ = std::max(everything_.value_or(rank), rank);
        return;
    }
    if (literal && globstars == 1 && kept.back() == GLOBSTAR) {
        join(std::span(kept).first(kept.size() - 1));
        paths_.insert(joined, hash_.hash(joined), PREFIX, rank);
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
        names_.insert(collapsed, hash_.hash(collapsed), tag, rank);
        return true;
    }
    // "*" and a literal ending: the segment ends with it. Comparing bytes is comparing code points
    // when the ending is valid UTF-8, as its first byte cannot continue a sequence before it.
    const std::string_view ending = std::string_view(collapsed).substr(1);
    if (collapsed.front() == '*' && !ending.empty() && is_literal(ending) && text::is_valid_utf8(ending)) {
        endings_.insert(ending, hash_.hash(std::string(ending.rbegin(), ending.rend())), tag, rank);
        return true;
    }
    return false;
}

void GlobSet::add_compiled(std::span<const std::string_view> segments, bool unanchored, std::size_t rank, Seen& seen) {
    std::string key(unanchored ? "1" : "0");
    Compiled compiled{.first = pieces_.size(), .count = segments.size(), .unanchored = unanchored, .rank = rank};
    const std::size_t decoded = units_.size();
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
        if (is_literal(collapsed)) {
            pieces_.push_back(Piece{.literal = literals_.try_emplace(collapsed, literals_.size()).first->second});
        } else {
            const auto stars = static_cast<std::size_t>(std::ranges::count(collapsed, '*'));
            pieces_.push_back(Piece{
                .min_bytes = collapsed.size() - stars, .units_start = units_.size(), .kind = Piece::Kind::Wildcard});
            append_units(collapsed, units_);
            pieces_.back().units_size = units_.size() - pieces_.back().units_start;
        }
        ++compiled.fixed;
    }
    if (const auto [known, added] = seen.try_emplace(std::move(key), others_.size()); !added) {
        pieces_.resize(compiled.first);
        units_.resize(decoded);
        others_[known->second].rank = std::max(others_[known->second].rank, rank);
        return;
    }
    others_.push_back(compiled);
}

class GlobSet::Walked {
public:
    Walked(std::span<const std::string_view> segments, const Literals& literals) : segments_(segments) {
        if (literals.empty()) {
            return;
        }
        literals_.reserve(segments.size());
        for (const std::string_view segment : segments) {
            const auto known = literals.find(segment);
            literals_.push_back(known == literals.end() ? NONE : known->second);
        }
    }

    [[nodiscard]] std::span<const std::string_view> segments() const { return segments_; }
    // The literal that the segment at `at` is, or NONE.
    [[nodiscard]] std::size_t literal(std::size_t at) const { return literals_.empty() ? NONE : literals_[at]; }
    // The literals that some segment is, each once.
    [[nodiscard]] std::vector<std::size_t> distinct_literals() const {
        std::vector<std::size_t> out(literals_);
        std::ranges::sort(out);
        const auto repeated = std::ranges::unique(out);
        out.erase(repeated.begin(), repeated.end());
        if (!out.empty() && out.back() == NONE) {
            out.pop_back();
        }
        return out;
    }
    // The characters of the segment at `at`.
    std::span<const char32_t> units(std::size_t at) {
        if (starts_.empty()) {
            starts_.reserve(segments_.size() + 1);
            for (const std::string_view segment : segments_) {
                starts_.push_back(units_.size());
                append_units(segment, units_);
            }
            starts_.push_back(units_.size());
        }
        return std::span(units_).subspan(starts_[at], starts_[at + 1] - starts_[at]);
    }

    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

private:
    std::span<const std::string_view> segments_;
    std::vector<std::size_t> literals_;
    std::vector<char32_t> units_;
    std::vector<std::size_t> starts_;
};

bool GlobSet::matches_piece(const Piece& piece, Walked& path, std::size_t at) const {
    if (piece.kind == Piece::Kind::Literal) {
        return path.literal(at) == piece.literal;
    }
    if (path.segments()[at].size() < piece.min_bytes) {
        return false;
    }
    const std::span<const char32_t> pattern = std::span(units_).subspan(piece.units_start, piece.units_size);
    const std::span<const char32_t> text = path.units(at);
    return match_runs(
        pattern.size(), text.size(), [&](std::size_t p) { return pattern[p] == '*'; },
        [&](std::size_t p, std::size_t t) { return pattern[p] == '?' || pattern[p] == text[t]; });
}

bool GlobSet::matches_compiled(const Compiled& pattern, Walked& path) const {
    const std::span<const Piece> pieces = std::span(pieces_).subspan(pattern.first, pattern.count);
    const std::size_t segments = path.segments().size();
    if (pattern.unanchored) {
        for (std::size_t at = 0; at < segments; ++at) {
            if (matches_piece(pieces.front(), path, at)) {
                return true;
            }
        }
        return false;
    }
    if (pattern.fixed > segments || (!pattern.globstar && pattern.fixed != segments)) {
        return false;
    }
    return match_runs(
        pieces.size(), segments, [&](std::size_t p) { return pieces[p].kind == Piece::Kind::Globstar; },
        [&](std::size_t p, std::size_t s) { return matches_piece(pieces[p], path, s); });
}

std::optional<std::size_t> GlobSet::search(std::string_view path, bool first) const {
    Found found{.first = first, .rank = {}};
    found.add(everything_);
    if (found.done()) {
        return found.rank;
    }
    const std::vector<std::string_view> segments = split(path);
    if (!paths_.empty()) {
        find_paths(paths_, hash_, segments, found);
    }
    if (!names_.empty() && !found.done()) {
        find_names(names_, hash_, segments, found);
    }
    if (!endings_.empty() && !found.done()) {
        find_endings(endings_, hash_, segments, found);
    }
    if (found.done()) {
        return found.rank;
    }
    Walked walked(segments, literals_);
    // Each list from the greatest rank down: its first match is the greatest of the list.
    const auto try_each = [&](std::span<const std::size_t> list) {
        for (const std::size_t at : list) {
            const Compiled& pattern = others_[at];
            if (found.done() || (found.rank && *found.rank >= pattern.rank)) {
                return;
            }
            if (matches_compiled(pattern, walked)) {
                found.add(pattern.rank);
                return;
            }
        }
    };
    for (const std::size_t literal : walked.distinct_literals()) {
        try_each(by_literal_[literal]);
    }
    try_each(unkeyed_);
    return found.rank;
}

bool GlobSet::matches(std::string_view path) const { return search(path, true).has_value(); }

std::optional<std::size_t> GlobSet::greatest(std::string_view path) const { return search(path, false); }

}  // namespace trelvane::glob
