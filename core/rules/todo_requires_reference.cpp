#include "rules/todo_requires_reference.hpp"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <unordered_set>
#include <utility>

#include "support/keyed_hash.hpp"
#include "text/unicode.hpp"

namespace trelvane::rules::todo_requires_reference {

namespace {

// The character that starts at `offset`, if one does.
std::optional<char32_t> char_at(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) {
        return std::nullopt;
    }
    const auto decoded = text::decode(text, offset);
    return decoded ? std::optional(decoded->code_point) : std::nullopt;
}

// The character that ends just before `offset`, if one does.
std::optional<char32_t> char_before(std::string_view text, std::size_t offset) {
    const auto decoded = text::decode_before(text, offset);
    return decoded ? std::optional(decoded->code_point) : std::nullopt;
}

bool is_alphanumeric(std::optional<char32_t> c) { return c && (text::is_alphabetic(*c) || text::is_numeric(*c)); }

bool is_word_character(std::optional<char32_t> c) { return c && (*c == U'_' || is_alphanumeric(c)); }

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// Whether a reference may start at `at`: the tail starts there or no letter or digit ends there.
bool is_reference_start(std::string_view tail, std::size_t at) { return !is_alphanumeric(char_before(tail, at)); }

// Whether the run of ASCII digits that starts at `at` is followed by no letter or digit.
bool ends_reference(std::string_view tail, std::size_t at, std::size_t& run_end) {
    run_end = at;
    while (run_end < tail.size() && is_ascii_digit(tail[run_end])) {
        ++run_end;
    }
    return !is_alphanumeric(char_at(tail, run_end));
}

// Whether no word character (alphanumeric or "_") touches text[start, start + length) on either side.
bool is_word_bounded(std::string_view text, std::size_t start, std::size_t length) {
    return !is_word_character(char_before(text, start)) && !is_word_character(char_at(text, start + length));
}

// The most bordered texts that one position may end and that the one-pass search follows each;
// the texts nested deeper (a long run of texts such as "#", "##", "###") are searched one by one.
constexpr std::uint32_t NESTED_LIMIT = 8;

// Calls `visit` (start) for the occurrences of `pattern` left to right without overlap (each search
// resuming at the end of the last occurrence); stops and gives true as soon as `visit` does.
template <class Visit>
bool any_occurrence(std::string_view text, std::string_view pattern, Visit&& visit) {
    for (auto at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + pattern.size())) {
        if (visit(at)) {
            return true;
        }
    }
    return false;
}

// Whether one occurrence of `prefix`, the occurrences taken left to right without overlap, is a
// reference.
bool holds_reference(std::string_view tail, std::string_view prefix) {
    return any_occurrence(tail, prefix, [&](std::size_t at) {
        const std::size_t digits = at + prefix.size();
        std::size_t run_end = 0;
        return is_reference_start(tail, at) && digits < tail.size() && is_ascii_digit(tail[digits]) &&
               ends_reference(tail, digits, run_end);
    });
}

// The distinct non-empty entries that `keep` accepts, in the order of their first appearance.
template <class Keep>
std::vector<std::string_view> distinct(const std::vector<std::string>& entries, Keep keep) {
    std::vector<std::string_view> texts;
    std::unordered_set<std::string_view, support::TextHash, std::equal_to<>> seen;
    for (const std::string& entry : entries) {
        if (!entry.empty() && keep(entry) && seen.emplace(entry).second) {
            texts.emplace_back(entry);
        }
    }
    return texts;
}

bool is_well_formed(std::string_view text) { return text::is_valid_utf8(text); }

bool is_ill_formed(std::string_view text) { return !text::is_valid_utf8(text); }

bool any_text(std::string_view /*text*/) { return true; }

}  // namespace

TextSet::TextSet(std::vector<std::string_view> texts) : texts_(std::move(texts)) {
    build();
    for (std::uint32_t c = 1; c <= child_count_[0]; ++c) {
        root_children_[label_[c]] = c;
    }
    link_.assign(size(), 0);
    for (std::uint32_t node = 1; node < size(); ++node) {
        for (std::uint32_t c = first_child_[node]; c < first_child_[node] + child_count_[node]; ++c) {
            link_[c] = step(link_[node], label_[c]);
        }
    }
}

void TextSet::build() {
    // The trie is built from the texts in byte order, so that every node's children are added in
    // byte order too; then it is renumbered breadth-first, which makes each node's children adjacent.
    std::vector<std::uint32_t> order(texts_.size());
    std::iota(order.begin(), order.end(), 0U);
    std::ranges::sort(order, {}, [&](std::uint32_t i) { return texts_[i]; });
    struct Built {
        unsigned char label = 0;
        std::uint32_t text = NONE;
        std::uint32_t source = 0;
        std::uint32_t first = NONE;
        std::uint32_t next = NONE;
    };
    std::vector<Built> built(1);
    // The nodes of the text last added, by depth.
    std::vector<std::uint32_t> path{0};
    std::string_view previous;
    for (const std::uint32_t index : order) {
        const std::string_view text = texts_[index];
        const auto common = static_cast<std::size_t>(std::ranges::mismatch(previous, text).in2 - text.begin());
        // The last child so far of the node where the text leaves the previous one.
        std::uint32_t sibling = common + 1 < path.size() ? path[common + 1] : NONE;
        path.resize(common + 1);
        for (std::size_t depth = common; depth < text.size(); ++depth) {
            const auto node = static_cast<std::uint32_t>(built.size());
            built.push_back(Built{.label = static_cast<unsigned char>(text[depth]), .source = index});
            (sibling == NONE ? built[path.back()].first : built[sibling].next) = node;
            sibling = NONE;
            path.push_back(node);
        }
        built[path.back()].text = index;
        previous = text;
    }

    const std::size_t count = built.size();
    label_.resize(count);
    first_child_.resize(count);
    child_count_.resize(count);
    depth_.resize(count);
    text_.resize(count);
    source_.resize(count);
    std::vector<std::uint32_t> breadth_first{0};
    breadth_first.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const Built& node = built[breadth_first[i]];
        label_[i] = node.label;
        text_[i] = node.text;
        source_[i] = node.source;
        first_child_[i] = static_cast<std::uint32_t>(breadth_first.size());
        for (std::uint32_t c = node.first; c != NONE; c = built[c].next) {
            depth_[breadth_first.size()] = depth_[i] + 1;
            breadth_first.push_back(c);
            ++child_count_[i];
        }
    }
}

std::uint32_t TextSet::child(std::uint32_t node, unsigned char byte) const {
    const auto first = label_.begin() + first_child_[node];
    const auto last = first + child_count_[node];
    const auto found = std::lower_bound(first, last, byte);
    return found != last && *found == byte ? static_cast<std::uint32_t>(found - label_.begin()) : NONE;
}

std::uint32_t TextSet::step(std::uint32_t node, unsigned char byte) const {
    for (;;) {
        if (node == 0) {
            return root_children_[byte];
        }
        if (const std::uint32_t next = child(node, byte); next != NONE) {
            return next;
        }
        node = link_[node];
    }
}

TextSet::Starts::Starts(const TextSet& set, std::string_view text) : set_(set), text_(text) {}

std::size_t TextSet::Starts::from(std::size_t from) {
    if (from >= text_.size()) {
        return text_.size();
    }
    const std::uint16_t firsts = set_.child_count_[0];
    if (firsts > FEW) {
        while (from < text_.size() && set_.root_children_[static_cast<unsigned char>(text_[from])] == 0) {
            ++from;
        }
        return from;
    }
    std::size_t first = text_.size();
    for (std::uint16_t i = 0; i < firsts; ++i) {
        std::size_t& next = next_[i];
        if (next < from || !searched_) {
            const void* found = std::memchr(text_.data() + from, set_.label_[1 + i], text_.size() - from);
            next = found == nullptr ? text_.size()
                                    : static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
        }
        first = std::min(first, next);
    }
    searched_ = true;
    return first;
}

std::vector<bool> bordered(const std::vector<std::string_view>& texts) {
    std::vector<bool> result;
    result.reserve(texts.size());
    std::vector<std::size_t> border;
    for (const std::string_view text : texts) {
        // border[i]: length of the longest proper border of text[0, i + 1).
        border.assign(text.size(), 0);
        for (std::size_t i = 1; i < text.size(); ++i) {
            std::size_t length = border[i - 1];
            while (length > 0 && text[i] != text[length]) {
                length = border[length - 1];
            }
            border[i] = text[i] == text[length] ? length + 1 : 0;
        }
        result.push_back(!text.empty() && border.back() > 0);
    }
    return result;
}

std::vector<bool> deeply_nested(const TextSet& set, const std::vector<bool>& bordered, std::uint32_t limit) {
    std::vector<bool> deep(set.texts().size());
    // Per node: how many bordered texts end there.
    std::vector<std::uint32_t> ending(set.size());
    for (std::uint32_t node = 1; node < set.size(); ++node) {
        const std::uint32_t text = set.text(node);
        const bool counts = text != TextSet::NONE && bordered[text];
        ending[node] = ending[set.link(node)] + (counts ? 1 : 0);
        if (counts && ending[node] > limit) {
            deep[text] = true;
        }
    }
    return deep;
}

void Resumes::start_pass() {
    if (++pass_ == 0) {
        std::ranges::fill(stamp_, 0U);
        pass_ = 1;
    }
}

bool Resumes::take(std::uint32_t text, std::size_t start, std::size_t end) {
    if (stamp_[text] == pass_ && start < at_[text]) {
        return false;
    }
    stamp_[text] = pass_;
    at_[text] = end;
    return true;
}

References::References(const std::vector<std::string>& prefixes)
    : plain_(distinct(prefixes, is_ill_formed)),
      set_(distinct(prefixes, is_well_formed)),
      tracked_(bordered(set_.texts())),
      inner_start_(set_.size()),
      tracked_from_(set_.size(), TextSet::NONE),
      resumes_(set_.texts().size()) {
    const std::vector<bool> deep = deeply_nested(set_, tracked_, NESTED_LIMIT);
    for (std::uint32_t text = 0; text < deep.size(); ++text) {
        if (deep[text]) {
            plain_.push_back(set_.texts()[text]);
        }
    }
    // A prefix that ends at a proper suffix of a node's text starts inside that text, so whether a
    // letter or digit stands before it is known from the node alone. The prefixes are well-formed
    // UTF-8, so the character before such an occurrence lies within the node's text as well.
    for (std::uint32_t node = 1; node < set_.size(); ++node) {
        const std::uint32_t suffix = set_.link(node);
        const std::uint32_t ends = set_.text(suffix);
        inner_start_[node] = inner_start_[suffix] ||
                             (ends != TextSet::NONE && !tracked_[ends] &&
                              is_reference_start(set_.spelled(node), set_.depth(node) - set_.depth(suffix)));
        const std::uint32_t own = set_.text(node);
        tracked_from_[node] = own != TextSet::NONE && tracked_[own] && !deep[own] ? node : tracked_from_[suffix];
    }
}

bool References::has_reference(std::string_view tail) {
    if (std::ranges::any_of(plain_, [&](std::string_view prefix) { return holds_reference(tail, prefix); })) {
        return true;
    }
    // Every prefix occurrence ending at `end` is a suffix of the node reached there. Those of a
    // prefix without a border never overlap, so each counts; those of a bordered prefix are counted
    // one by one, left to right without overlap.
    resumes_.start_pass();
    std::size_t run_end = 0;
    bool run_ends_reference = false;
    return set_.scan(tail, [&](std::uint32_t node, std::size_t end) {
        bool starts = false;
        for (std::uint32_t t = tracked_from_[node]; t != TextSet::NONE; t = tracked_from_[set_.link(t)]) {
            const std::size_t at = end - set_.depth(t);
            if (resumes_.take(set_.text(t), at, end)) {
                starts = starts || is_reference_start(tail, at);
            }
        }
        if (end == tail.size() || !is_ascii_digit(tail[end])) {
            return false;
        }
        const std::uint32_t own = set_.text(node);
        starts = starts || inner_start_[node] ||
                 (own != TextSet::NONE && !tracked_[own] && is_reference_start(tail, end - set_.depth(node)));
        if (starts && end >= run_end) {
            run_ends_reference = ends_reference(tail, end, run_end);
        }
        return starts && run_ends_reference;
    });
}

Markers::Markers(const std::vector<std::string>& entries)
    : texts_(distinct(entries, any_text)),
      set_(texts_),
      tracked_(bordered(texts_)),
      output_from_(set_.size(), TextSet::NONE),
      resumes_(texts_.size()) {
    const std::vector<bool> deep = deeply_nested(set_, tracked_, NESTED_LIMIT);
    for (std::uint32_t marker = 0; marker < deep.size(); ++marker) {
        if (deep[marker]) {
            alone_.push_back(marker);
        }
    }
    for (std::uint32_t node = 1; node < set_.size(); ++node) {
        const std::uint32_t own = set_.text(node);
        output_from_[node] = own != TextSet::NONE && !deep[own] ? node : output_from_[set_.link(node)];
    }
}

std::vector<Marker> Markers::markers(std::string_view text) {
    std::vector<Marker> found;
    resumes_.start_pass();
    set_.scan(text, [&](std::uint32_t node, std::size_t end) {
        for (std::uint32_t t = output_from_[node]; t != TextSet::NONE; t = output_from_[set_.link(t)]) {
            const std::uint32_t marker = set_.text(t);
            const std::size_t start = end - set_.depth(t);
            if ((!tracked_[marker] || resumes_.take(marker, start, end)) &&
                is_word_bounded(text, start, set_.depth(t))) {
                found.push_back(Marker{start, marker});
            }
        }
        return false;
    });
    for (const std::uint32_t marker : alone_) {
        any_occurrence(text, texts_[marker], [&](std::size_t start) {
            if (is_word_bounded(text, start, texts_[marker].size())) {
                found.push_back(Marker{start, marker});
            }
            return false;
        });
    }
    std::ranges::sort(found, {}, [](const Marker& o) { return std::pair(o.start, o.marker); });
    return found;
}

Search::Search(const config::TodoRequiresReferenceRule& section)
    : markers_(section.markers), references_(section.reference_prefixes) {}

std::vector<Ranged> Search::check(const facts::CommentFact& comment) {
    std::vector<Ranged> found;
    if (comment.kind == facts::CommentKind::Shebang) {
        return found;
    }
    const std::string_view text = comment.text();
    const std::vector<Marker> occurrences = markers_.markers(text);
    // Each occurrence of a marker text is judged once, however many "markers" entries hold the text;
    // occurrences at one start come in the order of the texts' first entries.
    for (auto it = occurrences.begin(); it != occurrences.end(); ++it) {
        // The tail runs to the next occurrence that starts at or after this one's end; occurrences
        // that overlap this one (one marker inside another) do not cut it.
        const std::string_view marker = markers_.text(it->marker);
        const std::size_t end = it->start + marker.size();
        const auto next = std::ranges::lower_bound(std::next(it), occurrences.end(), end, {}, &Marker::start);
        const std::size_t tail_end = next == occurrences.end() ? text.size() : next->start;
        if (references_.has_reference(text.substr(end, tail_end - end))) {
            continue;
        }
        const std::size_t start = comment.range.start() + it->start;
        if (const auto range = comment.file.range(start, start + marker.size())) {
            found.emplace_back(*range, violation::Violation::missing_reference(std::string(marker)));
        }
    }
    return found;
}

std::vector<Ranged> TodoRequiresReference::check(const facts::CommentFact& comment,
                                                 const config::TodoRequiresReferenceRule& section) {
    return Search(section).check(comment);
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<TodoRequiresReference>(
        config, std::move(found), [&](const config::TodoRequiresReferenceRule& section, Report& report) {
            // The section is prepared once for every comment of the run.
            Search search(section);
            collect_findings(
                files, &analyzers::SourceFacts::comments,
                [&](const facts::CommentFact& comment, const analyzers::SourceFacts&) { return search.check(comment); },
                report);
        });
}

}  // namespace trelvane::rules::todo_requires_reference
