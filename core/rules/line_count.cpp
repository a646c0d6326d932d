#include "rules/line_count.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "support/assert.hpp"
#include "text/unicode.hpp"

namespace trelvane::rules::line_count {

namespace {

// Walks the comments of a file forward; relies on them being in document order and disjoint.
class CommentCursor {
public:
    // Starts at the first comment that ends after `start`.
    CommentCursor(const std::vector<facts::CommentFact>& comments, std::size_t start)
        : comments_(comments),
          next_(static_cast<std::size_t>(
              std::ranges::partition_point(comments, [start](const facts::CommentFact& comment) {
                  return comment.range.end() <= start;
              }) -
              comments.begin())) {}

    // The end of the comment that holds offset `at`, or none (0) when `at` lies in no comment.
    // Offsets must not decrease between calls.
    std::size_t comment_end(std::size_t at) {
        TRELVANE_ASSERT(next_ == 0 || comments_[next_ - 1].range.end() <= at);
        while (next_ < comments_.size() && comments_[next_].range.end() <= at) {
            ++next_;
        }
        if (next_ < comments_.size() && comments_[next_].range.start() <= at) {
            return comments_[next_].range.end();
        }
        return 0;
    }

    // The start of the first comment not yet passed; the text's end when there is none.
    [[nodiscard]] std::size_t next_start() const {
        return next_ < comments_.size() ? comments_[next_].range.start() : std::string_view::npos;
    }

private:
    const std::vector<facts::CommentFact>& comments_;
    std::size_t next_;
};

bool is_ascii_white_space(unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

// The length of the character at `at` when it is white space, else 0. Bytes that do not decode
// count as one non-white-space byte.
std::size_t white_space_length(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
        return is_ascii_white_space(byte) ? 1 : 0;
    }
    const auto decoded = text::decode(text, at);
    return decoded && text::is_white_space(decoded->code_point) ? decoded->length : 0;
}

// Whether a line counts, given whether it holds a non-white-space character and one outside every
// comment (the latter looked for only when comments are skipped).
bool line_counts(bool skip_blank_lines, bool skip_comments, bool non_blank, bool code) {
    if (skip_comments) {
        return code || (!skip_blank_lines && !non_blank);
    }
    return !skip_blank_lines || non_blank;
}

// Whether the non-empty line line..line_end counts. Scans for the first non-white-space character,
// and with skip_comments for the first one outside every comment; the trailing "\r" and "\n" are
// white space and never decide.
bool line_is_counted(std::string_view text, std::size_t line, std::size_t line_end, CommentCursor& comments,
                     bool skip_blank_lines, bool skip_comments) {
    if (!skip_blank_lines && !skip_comments) {
        return true;
    }
    bool non_blank = false;
    bool code = false;
    std::size_t at = line;
    while (at < line_end) {
        // Indentation, mostly.
        if (text[at] == ' ' || text[at] == '\t') {
            ++at;
            continue;
        }
        if (const std::size_t space = white_space_length(text, at); space != 0) {
            at += space;
            continue;
        }
        non_blank = true;
        if (!skip_comments) {
            break;
        }
        const std::size_t comment_end = comments.comment_end(at);
        if (comment_end == 0) {
            code = true;
            break;
        }
        at = std::min(comment_end, line_end);
    }
    return line_counts(skip_blank_lines, skip_comments, non_blank, code);
}

}  // namespace

std::uint32_t effective_line_count(const analyzers::SourceFacts& file, std::size_t start, std::size_t end,
                                   bool skip_blank_lines, bool skip_comments) {
    // The text up to the range's end, so that no search runs past it.
    const std::string_view text = file.file().text().substr(0, end);
    CommentCursor comments(file.comments(), start);
    std::uint32_t count = 0;
    std::size_t line = start;
    while (line < end) {
        const std::size_t newline = text.find('\n', line);
        const std::size_t line_end = newline == std::string_view::npos ? end : newline + 1;
        count += line_is_counted(text, line, line_end, comments, skip_blank_lines, skip_comments) ? 1 : 0;
        line = line_end;
    }
    return count;
}

RangeCounter::RangeCounter(const analyzers::SourceFacts& file, bool skip_blank_lines, bool skip_comments)
    : file_(&file), skip_blank_lines_(skip_blank_lines), skip_comments_(skip_comments) {
    const std::string_view text = file.file().text();
    const auto& starts = file.file().line_starts();
    CommentCursor comments(file.comments(), 0);
    counted_before_.reserve(starts.size() + 1);
    counted_before_.push_back(0);
    for (std::size_t line = 0; line < starts.size(); ++line) {
        const std::size_t line_end = line + 1 < starts.size() ? starts[line + 1] : text.size();
        const bool whole = starts[line] < line_end &&
                           line_is_counted(text, starts[line], line_end, comments, skip_blank_lines, skip_comments);
        counted_before_.push_back(counted_before_.back() + (whole ? 1 : 0));
    }
}

std::uint32_t RangeCounter::count(std::size_t start, std::size_t end) const {
    if (start >= end) {
        return 0;
    }
    const auto& starts = file_->file().line_starts();
    const auto line_of = [&starts](std::size_t offset) {
        return static_cast<std::size_t>(std::ranges::upper_bound(starts, offset) - starts.begin()) - 1;
    };
    const std::size_t first = line_of(start);
    const std::size_t last = line_of(end - 1);
    if (first == last) {
        return counts(start, end) ? 1 : 0;
    }
    return (counts(start, starts[first + 1]) ? 1 : 0) + (counted_before_[last] - counted_before_[first + 1]) +
           (counts(starts[last], end) ? 1 : 0);
}

bool RangeCounter::counts(std::size_t start, std::size_t end) const {
    return effective_line_count(*file_, start, end, skip_blank_lines_, skip_comments_) != 0;
}

}  // namespace trelvane::rules::line_count
