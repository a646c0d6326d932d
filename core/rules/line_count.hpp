#pragma once

#include <cstddef>
#include <cstdint>

#include "analyzers/analyzers.hpp"

namespace trelvane::rules::line_count {

// The effective lines of the byte range start..end of the file's text: every line, or only those
// that are not blank, or only those with a non-white-space character outside every comment, as the
// two flags choose. The range lies within the text on character boundaries.
std::uint32_t effective_line_count(const analyzers::SourceFacts& file, std::size_t start, std::size_t end,
                                   bool skip_blank_lines, bool skip_comments);

}  // namespace trelvane::rules::line_count
