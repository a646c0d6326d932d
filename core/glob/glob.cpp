#include "glob/glob.hpp"

#include <algorithm>
#include <iterator>

#include "paths/segments.hpp"
#include "text/unicode.hpp"

namespace trelvane::glob {

bool is_literal(std::string_view pattern) {
    return std::ranges::none_of(pattern, [](char c) { return c == '*' || c == '?'; });
}

std::pair<char32_t, std::size_t> unit_at(std::string_view text, std::size_t offset) {
    if (const auto decoded = text::decode(text, offset)) {
        return {decoded->code_point, decoded->length};
    }
    return {0x110000 + static_cast<unsigned char>(text[offset]), 1};
}

void append_units(std::string_view text, std::vector<char32_t>& out) {
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const auto byte = static_cast<unsigned char>(text[i]); byte < 0x80) {
            out.push_back(byte);
            ++i;
            continue;
        }
        const auto [c, length] = unit_at(text, i);
        out.push_back(c);
        i += length;
    }
}

std::vector<std::string_view> split(std::string_view text) {
    std::vector<std::string_view> segments;
    std::ranges::copy(paths::Segments(text), std::back_inserter(segments));
    return segments;
}

bool segment_matches(std::string_view pattern, std::string_view text) {
    // Without wildcards, the characters must be the same one by one, which for two texts decoded
    // alike means the same bytes.
    if (is_literal(pattern)) {
        return pattern == text;
    }
    std::vector<char32_t> chars;
    append_units(text, chars);
    const std::size_t n = chars.size();
    std::vector<char> row(n + 1, 0);
    row[0] = 1;
    for (std::size_t i = 0; i < pattern.size();) {
        const auto [c, length] = unit_at(pattern, i);
        i += length;
        if (c == '*') {
            for (std::size_t j = 1; j <= n; ++j) {
                row[j] = static_cast<char>(row[j] != 0 || row[j - 1] != 0);
            }
        } else if (c == '?') {
            for (std::size_t j = n; j >= 1; --j) {
                row[j] = row[j - 1];
            }
            row[0] = 0;
        } else {
            for (std::size_t j = n; j >= 1; --j) {
                row[j] = static_cast<char>(row[j - 1] != 0 && chars[j - 1] == c);
            }
            row[0] = 0;
        }
    }
    return row[n] != 0;
}

bool match_segments(std::span<const std::string_view> pattern, std::span<const std::string_view> path) {
    // Table over suffixes, from the last pattern segment back: next[s] answers whether the pattern
    // suffix after the current segment matches the path suffix from s. No recursion, so a pattern
    // with many "**" costs pattern x path segment tests at most.
    const std::size_t count = path.size();
    std::vector<char> next(count + 1, 0);
    std::vector<char> current(count + 1, 0);
    next[count] = 1;
    for (std::size_t p = pattern.size(); p-- > 0;) {
        if (pattern[p] == "**") {
            current[count] = next[count];
            for (std::size_t s = count; s-- > 0;) {
                current[s] = static_cast<char>(next[s] != 0 || current[s + 1] != 0);
            }
        } else {
            current[count] = 0;
            for (std::size_t s = 0; s < count; ++s) {
                current[s] = static_cast<char>(next[s + 1] != 0 && segment_matches(pattern[p], path[s]));
            }
        }
        std::swap(next, current);
    }
    return next[0] != 0;
}

bool matches(std::string_view pattern, std::string_view path) {
    // One segment: it may match any segment of the path.
    if (!pattern.empty() && pattern.find('/') == std::string_view::npos) {
        if (is_literal(pattern)) {
            return std::ranges::any_of(paths::Segments(path),
                                       [&](std::string_view segment) { return segment == pattern; });
        }
        return std::ranges::any_of(paths::Segments(path),
                                   [&](std::string_view segment) { return segment_matches(pattern, segment); });
    }
    return match_segments(split(pattern), split(path));
}

}  // namespace trelvane::glob
