#include "rules/todo_requires_reference.hpp"

#include <algorithm>
#include <optional>

#include "text/unicode.hpp"

namespace trelvane::rules::todo_requires_reference {

namespace {

// One occurrence of a marker in a comment text.
struct Marker {
    // The "markers" entry that matched.
    std::string_view text;
    std::size_t start = 0;
    std::size_t end = 0;
};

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

// Whether the occurrence of a prefix at `at` is a reference.
bool is_reference_at(std::string_view tail, std::size_t at, std::size_t length) {
    if (is_alphanumeric(char_before(tail, at))) {
        return false;
    }
    std::size_t digits_end = at + length;
    while (digits_end < tail.size() && is_ascii_digit(tail[digits_end])) {
        ++digits_end;
    }
    return digits_end > at + length && !is_alphanumeric(char_at(tail, digits_end));
}

// Whether no word character (alphanumeric or "_") touches text[start, start + length) on either side.
bool is_word_bounded(std::string_view text, std::size_t start, std::size_t length) {
    return !is_word_character(char_before(text, start)) && !is_word_character(char_at(text, start + length));
}

// Starts of the word-bounded, non-overlapping occurrences of `marker`, left to right.
std::vector<std::size_t> word_positions(std::string_view text, std::string_view marker) {
    std::vector<std::size_t> positions;
    if (marker.empty()) {
        return positions;
    }
    for (auto at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + marker.size())) {
        if (is_word_bounded(text, at, marker.size())) {
            positions.push_back(at);
        }
    }
    return positions;
}

// The word-bounded occurrences of every entry, sorted by start (entries in list order at one start).
std::vector<Marker> markers(std::string_view text, const std::vector<std::string>& entries) {
    std::vector<Marker> found;
    for (const auto& entry : entries) {
        for (const std::size_t start : word_positions(text, entry)) {
            found.push_back(Marker{entry, start, start + entry.size()});
        }
    }
    std::ranges::stable_sort(found, {}, &Marker::start);
    return found;
}

// Whether the tail holds a prefix, not preceded by a letter or digit, followed by ASCII digits that
// are not followed by a letter or digit.
bool has_reference(std::string_view tail, const std::vector<std::string>& prefixes) {
    for (const auto& prefix : prefixes) {
        if (prefix.empty()) {
            continue;
        }
        for (auto at = tail.find(prefix); at != std::string_view::npos; at = tail.find(prefix, at + prefix.size())) {
            if (is_reference_at(tail, at, prefix.size())) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::vector<Ranged> TodoRequiresReference::check(const facts::CommentFact& comment,
                                                 const config::TodoRequiresReferenceRule& section) {
    std::vector<Ranged> found;
    if (comment.kind == facts::CommentKind::Shebang) {
        return found;
    }
    const std::string_view text = comment.text();
    const auto occurrences = markers(text, section.markers);
    for (std::size_t i = 0; i < occurrences.size(); ++i) {
        const Marker& marker = occurrences[i];
        // The tail runs to the next occurrence that starts at or after this one's end; occurrences
        // that overlap this one (a marker listed twice, or one marker inside another) do not cut it.
        std::size_t tail_end = text.size();
        for (std::size_t j = i + 1; j < occurrences.size(); ++j) {
            if (occurrences[j].start >= marker.end) {
                tail_end = occurrences[j].start;
                break;
            }
        }
        if (has_reference(text.substr(marker.end, tail_end - marker.end), section.reference_prefixes)) {
            continue;
        }
        const std::size_t start = comment.range.start() + marker.start;
        if (const auto range = comment.file.range(start, start + marker.text.size())) {
            found.emplace_back(*range, violation::Violation::missing_reference(std::string(marker.text)));
        }
    }
    return found;
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<TodoRequiresReference>(
        config, std::move(found), [&](const config::TodoRequiresReferenceRule& section, Report& report) {
            evaluate_comment_rule<TodoRequiresReference>(files, section, report);
        });
}

}  // namespace trelvane::rules::todo_requires_reference
