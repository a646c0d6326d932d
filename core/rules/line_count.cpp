#include "rules/line_count.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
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
              std::ranges::partition_point(
                  comments, [start](const facts::CommentFact& comment) { return comment.range.end() <= start; }) -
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

private:
    const std::vector<facts::CommentFact>& comments_;
    std::size_t next_;
};

bool is_ascii_white_space(unsigned char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

// The first offset from `at` on that holds neither a space nor a tab, at most `end`. Indentation
// is stepped over eight bytes at a time where the text has them (the word may reach past `end`).
std::size_t skip_spaces(std::string_view text, std::size_t at, std::size_t end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kSpaces = 0x2020202020202020U;
        while (at < end && text.size() - at >= sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + at, sizeof word);
            const std::uint64_t others = word ^ kSpaces;
            if (others == 0) {
                at += sizeof word;
                continue;
            }
            // The lowest non-zero byte is the first that is not a space.
            at += static_cast<std::size_t>(std::countr_zero(others)) / 8;
            if (at >= end || text[at] != '\t') {
                return std::min(at, end);
            }
            ++at;
        }
    }
    while (at < end && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    return std::min(at, end);
}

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

// Decides lines of one file for one pair of flags.
class LineTest {
public:
    LineTest(const analyzers::SourceFacts& file, std::size_t from, bool skip_blank_lines, bool skip_comments)
        : text_(file.file().text()),
          comments_(file.comments(), from),
          skip_blank_lines_(skip_blank_lines),
          skip_comments_(skip_comments) {}

    // Whether the non-empty piece at..end of one line counts. Scans for the first non-white-space
    // character, and when comments are skipped for the first one outside every comment; a line's
    // trailing "\r" and "\n" are white space and never decide. Pieces must come in text order.
    bool counts(std::size_t at, std::size_t end) {
        if (!skip_blank_lines_ && !skip_comments_) {
            return true;
        }
        bool non_blank = false;
        bool code = false;
        while (true) {
            at = skip_spaces(text_, at, end);
            if (at == end) {
                break;
            }
            if (const std::size_t space = white_space_length(text_, at); space != 0) {
                at += space;
                continue;
            }
            non_blank = true;
            if (!skip_comments_) {
                break;
            }
            const std::size_t comment_end = comments_.comment_end(at);
            if (comment_end == 0) {
                code = true;
                break;
            }
            at = std::min(comment_end, end);
        }
        if (skip_comments_) {
            return code || (!skip_blank_lines_ && !non_blank);
        }
        return non_blank;
    }

private:
    std::string_view text_;
    CommentCursor comments_;
    bool skip_blank_lines_;
    bool skip_comments_;
};

// Calls `visit` (start, end, counts) for every line piece of the range start..end in order: the
// range cut at the file's line starts.
template <class Visit>
void for_each_line(const analyzers::SourceFacts& file, std::size_t start, std::size_t end, bool skip_blank_lines,
                   bool skip_comments, Visit&& visit) {
    const auto& starts = file.file().line_starts();
    auto next = std::ranges::upper_bound(starts, start);
    LineTest test(file, start, skip_blank_lines, skip_comments);
    for (std::size_t piece = start; piece < end; ++next) {
        const std::size_t piece_end = next == starts.end() ? end : std::min<std::size_t>(*next, end);
        visit(piece, piece_end, test.counts(piece, piece_end));
        piece = piece_end;
    }
}

}  // namespace

std::uint32_t effective_line_count(const analyzers::SourceFacts& file, std::size_t start, std::size_t end,
                                   bool skip_blank_lines, bool skip_comments) {
    std::uint32_t count = 0;
    for_each_line(file, start, end, skip_blank_lines, skip_comments,
                  [&count](std::size_t, std::size_t, bool counts) { count += counts ? 1 : 0; });
    return count;
}

std::uint32_t line_span(const source::SourceFile& file, std::size_t start, std::size_t end) {
    if (start >= end) {
        return 0;
    }
    const auto& starts = file.line_starts();
    const auto first = std::ranges::upper_bound(starts, start);
    const auto last = std::upper_bound(first, starts.end(), end - 1);
    return static_cast<std::uint32_t>(last - first) + 1;
}

RangeCounter::RangeCounter(const analyzers::SourceFacts& file, bool skip_blank_lines, bool skip_comments)
    : file_(&file), skip_blank_lines_(skip_blank_lines), skip_comments_(skip_comments) {
    const auto& starts = file.file().line_starts();
    counted_before_.reserve(starts.size() + 1);
    counted_before_.push_back(0);
    for_each_line(file, 0, file.file().text().size(), skip_blank_lines, skip_comments,
                  [this](std::size_t, std::size_t, bool counts) {
                      counted_before_.push_back(counted_before_.back() + (counts ? 1 : 0));
                  });
    // A text that ends with a line feed has an empty last line, which never counts.
    counted_before_.resize(starts.size() + 1, counted_before_.back());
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
    return LineTest(*file_, start, skip_blank_lines_, skip_comments_).counts(start, end);
}

}  // namespace trelvane::rules::line_count
