#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analyzers/analyzers.hpp"

namespace trelvane::rules::line_count {

// The effective lines of the byte range start..end of the file's text: every line, or only those
// that are not blank, or only those with a non-white-space character outside every comment, as the
// two flags choose. The range lies within the text on character boundaries.
std::uint32_t effective_line_count(const analyzers::SourceFacts& file, std::size_t start, std::size_t end,
                                   bool skip_blank_lines, bool skip_comments);

// The number of lines that the byte range start..end of the file's text touches: an effective line
// count of the range is never larger, so a range that spans no more lines than a limit never
// exceeds it, whatever the count skips.
std::uint32_t line_span(const source::SourceFile& file, std::size_t start, std::size_t end);

// The same counts for many ranges of one file, as function-size needs for every function: one pass
// over the file's lines up front (each scanned only up to the character that decides it), then two
// binary searches and a scan of the first and last line per range, so nested functions do not
// rescan the text they share.
class RangeCounter {
public:
    RangeCounter(const analyzers::SourceFacts& file, bool skip_blank_lines, bool skip_comments);

    // Whether the counter was built for these facts.
    [[nodiscard]] bool of(const analyzers::SourceFacts& file) const { return file_ == &file; }
    // Equal to `effective_line_count` of the range with the counter's flags.
    [[nodiscard]] std::uint32_t count(std::size_t start, std::size_t end) const;

private:
    // Whether a non-empty piece of one line counts.
    [[nodiscard]] bool counts(std::size_t start, std::size_t end) const;

    const analyzers::SourceFacts* file_;
    bool skip_blank_lines_;
    bool skip_comments_;
    // Per line, the number of lines before it that count as whole lines; one more entry at the end.
    std::vector<std::uint32_t> counted_before_;
};

}  // namespace trelvane::rules::line_count
