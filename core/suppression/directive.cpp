/*
 * Finds suppression directives in comment text and parses them. `lines` splits a comment. On each
 * line, `directive` skips the leading furniture, cuts the trailing closing characters and matches
 * one of the two directive words. `read_rest` then splits what follows the word at the first
 * standalone "--" into tokens and a justification, and fills a Suppression from the tokens.
 * `is_directive_only` combines these steps, after `mentions_directive` has ruled out texts that
 * cannot hold a directive.
 */
#include "suppression/directive.hpp"

#include <cstring>

#include "text/unicode.hpp"

namespace trelvane::suppression {

namespace {

// The character at `offset` and its length; a byte that starts no well-formed sequence reads as
// U+FFFD of length 1, which belongs to no class.
text::Decoded char_at(std::string_view line, std::size_t offset) {
    if (const auto decoded = text::decode(line, offset)) {
        return *decoded;
    }
    // A length of 1 makes every scan loop here advance through malformed bytes instead of stalling
    // on them.
    return {U'\uFFFD', 1};
}

bool is_quote(char32_t c) { return c == U'"' || c == U'\''; }

// Offset of the first character that is not furniture (the line's length when there is none).
std::size_t furniture_end(std::string_view line, bool quotes) {
    std::size_t offset = 0;
    while (offset < line.size()) {
        const auto c = char_at(line, offset);
        if (!is_furniture(c.code_point, quotes)) {
            break;
        }
        offset += c.length;
    }
    return offset;
}

// One past the last character of `text` that is not a closing character.
std::size_t closing_cut(std::string_view text, bool quotes) {
    std::size_t cut = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        const auto c = char_at(text, offset);
        offset += c.length;
        if (!is_closing(c.code_point, quotes)) {
            cut = offset;
        }
    }
    return cut;
}

bool white_space_at(std::string_view text, std::size_t offset) {
    return text::is_white_space(char_at(text, offset).code_point);
}

// Whether the character that ends just before `offset` is white space.
bool white_space_before(std::string_view text, std::size_t offset) {
    const auto decoded = text::decode_before(text, offset);
    return decoded && text::is_white_space(decoded->code_point);
}

// Offset of the first standalone "--" in the rest, if any.
std::optional<std::size_t> separator(std::string_view rest) {
    // A failed candidate resumes one byte later, so in "a-- -- why" the pair at 1 fails (letter
    // before) and the one at 4 is returned. "---" never qualifies, since each of its pairs touches
    // a hyphen.
    for (auto at = rest.find("--"); at != std::string_view::npos; at = rest.find("--", at + 1)) {
        const bool open_before = at == 0 || white_space_before(rest, at);
        const bool open_after = at + 2 == rest.size() || white_space_at(rest, at + 2);
        if (open_before && open_after) {
            return at;
        }
    }
    return std::nullopt;
}

// The pieces of `head` between runs of white space.
std::vector<std::string_view> tokens(std::string_view head) {
    std::vector<std::string_view> result;
    std::size_t token_start = 0;
    std::size_t offset = 0;
    while (offset < head.size()) {
        const auto c = char_at(head, offset);
        if (text::is_white_space(c.code_point)) {
            if (offset > token_start) {
                result.push_back(head.substr(token_start, offset - token_start));
            }
            token_start = offset + c.length;
        }
        offset += c.length;
    }
    if (offset > token_start) {
        result.push_back(head.substr(token_start));
    }
    return result;
}

void read_option(std::string_view key, std::string_view value, Suppression& suppression) {
    std::optional<std::string>* field = nullptr;
    if (key == "owner") {
        field = &suppression.owner;
    } else if (key == "expires") {
        field = &suppression.expires;
    } else {
        suppression.unrecognised.emplace_back(key);
        return;
    }
    // A set key keeps its first value and counts as repeated, so "owner=a owner=b" keeps "a" with
    // one repeat. An empty value leaves the field unset, so "owner= owner=x" gives "x" and no
    // repeat.
    if (field->has_value()) {
        suppression.repeated.emplace_back(key);
    } else if (!value.empty()) {
        *field = std::string(value);
    }
}

}  // namespace

bool is_furniture(char32_t c, bool quotes) {
    return text::is_white_space(c) || c == U'/' || c == U'#' || c == U'*' || c == U'!' || (quotes && is_quote(c));
}

bool is_closing(char32_t c, bool quotes) {
    return text::is_white_space(c) || c == U'*' || c == U'/' || (quotes && is_quote(c));
}

std::vector<std::pair<std::size_t, std::string_view>> lines(std::string_view text) {
    std::vector<std::pair<std::size_t, std::string_view>> result;
    std::size_t start = 0;
    while (true) {
        const auto feed = text.find('\n', start);
        auto line = text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // An empty text still yields one empty line at 0, and "a\n\n" yields "a" at 0 and an empty
        // line at 2.
        result.emplace_back(start, line);
        // A line feed that ends the text ends its last line and starts none.
        if (feed == std::string_view::npos || feed + 1 == text.size()) {
            return result;
        }
        start = feed + 1;
    }
}

std::optional<Directive> directive(std::string_view line, facts::CommentKind kind, bool first_line) {
    const bool quotes = kind == facts::CommentKind::Docstring && first_line;
    const std::size_t offset = furniture_end(line, quotes);
    if (offset == line.size()) {
        return std::nullopt;
    }
    std::string_view remaining = line.substr(offset);
    remaining = remaining.substr(0, closing_cut(remaining, quotes));
    // The word must end the cut text or be followed by white space, so
    // "trelvane-ignore-next-lines" matches neither word. Neither word is a prefix of the other, so
    // their order does not matter.
    for (const auto& [word, word_kind] : {std::pair{NEXT_LINE_WORD, SuppressionKind::NextLine},
                                          std::pair{ENCLOSING_WORD, SuppressionKind::Enclosing}}) {
        if (remaining.starts_with(word) &&
            (remaining.size() == word.size() || white_space_at(remaining, word.size()))) {
            return Directive{remaining.substr(word.size()), offset, remaining.size(), word_kind};
        }
    }
    return std::nullopt;
}

bool is_furniture_only(std::string_view line, bool quotes) { return furniture_end(line, quotes) == line.size(); }

std::vector<std::string> rule_list(std::string_view token) {
    std::vector<std::string> identifiers;
    std::size_t start = 0;
    while (true) {
        const auto comma = token.find(',', start);
        // With no comma left, `comma` is npos and passes to substr as the length, taking the rest;
        // "a,,b," gives "a" and "b".
        const auto piece = text::trim(token.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (!piece.empty()) {
            identifiers.emplace_back(piece);
        }
        if (comma == std::string_view::npos) {
            return identifiers;
        }
        start = comma + 1;
    }
}

void read_rest(std::string_view rest, Suppression& suppression) {
    std::string_view head = rest;
    // Everything after the separator is justification, even further "--" or "="; an all-blank one
    // leaves the field unset.
    if (const auto at = separator(rest)) {
        head = rest.substr(0, *at);
        const auto justification = text::trim(rest.substr(*at + 2));
        if (!justification.empty()) {
            suppression.justification = std::string(justification);
        }
    }
    for (const auto token : tokens(head)) {
        if (const auto equals = token.find('='); equals != std::string_view::npos) {
            read_option(token.substr(0, equals), token.substr(equals + 1), suppression);
        } else if (suppression.rules.empty()) {
            suppression.rules = rule_list(token);
        } else {
            suppression.unrecognised.emplace_back(token);
        }
    }
}

bool mentions_directive(std::string_view text) {
    constexpr std::string_view SHARED = "trelvane-ignore-";
    static_assert(NEXT_LINE_WORD.starts_with(SHARED) && ENCLOSING_WORD.starts_with(SHARED));
    // Looked for by its "v", which comments hold far less often than its leading "t".
    constexpr std::size_t kAnchor = 4;
    static_assert(SHARED[kAnchor] == 'v');
    if (text.size() < SHARED.size()) {
        return false;
    }
    // The anchor of a whole occurrence lies in kAnchor..last.
    const std::size_t last = text.size() - SHARED.size() + kAnchor;
    for (std::size_t at = kAnchor; at <= last; ++at) {
        const void* found = std::memchr(text.data() + at, SHARED[kAnchor], last + 1 - at);
        if (found == nullptr) {
            return false;
        }
        // If the comparison fails, the loop's ++at resumes the search one byte past this anchor.
        at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        if (text.substr(at - kAnchor, SHARED.size()) == SHARED) {
            return true;
        }
    }
    return false;
}

bool is_directive_only(std::string_view text, facts::CommentKind kind) {
    if (!mentions_directive(text)) {
        return false;
    }
    // The quote switch is on for the furniture check of every docstring line, whereas `directive`
    // uses it only on the first line.
    const bool docstring = kind == facts::CommentKind::Docstring;
    bool any_directive = false;
    for (const auto& [offset, line] : lines(text)) {
        if (directive(line, kind, offset == 0)) {
            any_directive = true;
        } else if (!is_furniture_only(line, docstring)) {
            return false;
        }
    }
    return any_directive;
}

}  // namespace trelvane::suppression
