#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace trelvane::glob {

// Whether a path pattern matches a repository-relative path ("/"-separated).
bool matches(std::string_view pattern, std::string_view path);

// The non-empty pieces between "/" characters, in order.
std::vector<std::string_view> split(std::string_view text);

// Pattern segments against path segments, anchored at both ends; "**" takes any number of segments.
bool match_segments(std::span<const std::string_view> pattern, std::span<const std::string_view> path);

// One pattern segment against one path segment, on code points: "*" any run, "?" one character.
bool segment_matches(std::string_view pattern, std::string_view text);

// Whether a pattern segment holds no wildcard.
bool is_literal(std::string_view pattern);

// The character that segments match at `offset` and its length in bytes: the code point that starts
// there, or for a byte that does not start a valid sequence, a value beyond every code point that
// stands for that byte alone.
std::pair<char32_t, std::size_t> unit_at(std::string_view text, std::size_t offset);

// Appends the characters of `text` (`unit_at`) to `out`.
void append_units(std::string_view text, std::vector<char32_t>& out);

}  // namespace trelvane::glob
