#pragma once

#include <span>
#include <string_view>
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

}  // namespace trelvane::glob
