/*
 * Classifies source paths by extension and builds `SourceFile` values that map byte offsets to
 * lines and columns. `create` rejects absolute paths, paths with a ".." segment and unknown
 * extensions, drops a three-byte leading marker, and records the byte offset where each line
 * starts, sized by `count_line_feeds`. `range` validates a byte span against the text and its
 * UTF-8 boundaries, and `position` searches the line starts to turn an offset into a one-based
 * line and column.
 */
#include "source/source_file.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "paths/paths.hpp"
#include "paths/segments.hpp"
#include "text/unicode.hpp"

namespace trelvane::source {

namespace {

// The number of line feeds in the text, eight bytes at a time: each byte that equals "\n" adds one
// to its own lane of a counter word, whose lanes are summed before any of them can overflow.
std::size_t count_line_feeds(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101U;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FU;
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    // 255 rounds keep each 8-bit lane, which grows by at most one per word, from overflowing.
    constexpr std::size_t kMaxRounds = 255;
    const char* p = text.data();
    std::size_t words = text.size() / kWord;
    std::size_t count = 0;
    while (words > 0) {
        const std::size_t rounds = std::min(words, kMaxRounds);
        std::uint64_t lanes = 0;
        for (std::size_t i = 0; i < rounds; ++i, p += kWord) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, kWord);
            // XOR with the line feed repeated in every byte makes exactly the line-feed bytes
            // zero.
            const std::uint64_t x = word ^ (kOnes * '\n');
            // 0x80 in exactly the lanes where x is zero.
            const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
            // Moves each lane's 0x80 flag down to a 1 in that lane's lowest bit.
            lanes += zero >> 7;
        }
        // Pairs of lanes summed into 16-bit lanes (at most 510 each), then those four into the top one.
        constexpr std::uint64_t kEvenLanes = 0x00FF00FF00FF00FFU;
        const std::uint64_t pairs = (lanes & kEvenLanes) + ((lanes >> 8) & kEvenLanes);
        // The multiply adds the four 16-bit lanes into the top one, at most 2040, which the shift
        // extracts.
        count += static_cast<std::size_t>((pairs * 0x0001000100010001U) >> 48);
        words -= rounds;
    }
    // The bytes past the last full word, fewer than eight, are counted one by one; a 10-byte text
    // has 8 bytes counted by words and 2 here.
    return count + static_cast<std::size_t>(std::count(p, text.data() + text.size(), '\n'));
}

// The extension of a path's last component: the part after its last "." when that "." is not the
// component's first character. None for names without one and for "." and "..".
std::optional<std::string_view> extension_of(std::string_view native) {
    // The last component: the text after the last separator, trailing separators ignored.
    while (!native.empty() && native.back() == '/') {
        native.remove_suffix(1);
    }
    const auto slash = native.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? native : native.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        return std::nullopt;
    }
    // For "src/a.test.ts" the name is "a.test.ts" and the extension "ts"; ".bashrc" has only a
    // leading dot and gets none; "lib/" is read as "lib" and has none.
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return std::nullopt;
    }
    return name.substr(dot + 1);
}

}  // namespace

std::optional<SourceKind> kind_from_path(std::string_view path) {
    const auto extension = extension_of(path);
    if (!extension) {
        return std::nullopt;
    }
    for (const LanguageExtensions& row : LANGUAGES) {
        for (const Extension& candidate : row.extensions) {
            // Rows are searched in table order and the first exact match wins.
            if (candidate.text == *extension) {
                return SourceKind{row.language, candidate.dialect};
            }
        }
    }
    return std::nullopt;
}

std::optional<Language> language_from_path(std::string_view path) {
    const auto kind = kind_from_path(path);
    return kind ? std::optional(kind->language) : std::nullopt;
}

std::string SourceFileError::message() const {
    return std::visit(
        support::Overloaded{
            [](const AbsolutePath& e) { return "source path must be repository-relative: " + paths::display(e.path); },
            [](const EscapesRepository& e) { return "source path escapes the repository: " + paths::display(e.path); },
            [](const UnsupportedLanguage& e) { return "unsupported source language: " + paths::display(e.path); },
            [](const OutsideFile& e) {
                return "source range is outside the file: " + std::to_string(e.first) + ".." + std::to_string(e.second);
            },
            [](const NotCharBoundary& e) {
                return "source offset is not on a UTF-8 boundary: " + std::to_string(e.offset);
            },
            [](const InvertedRange& e) {
                return "source range start exceeds end: " + std::to_string(e.start) + ".." + std::to_string(e.end);
            },
        },
        payload());
}

std::expected<SourceFile, SourceFileError> SourceFile::create(std::string path, std::string text) {
    const std::string_view native = path;
    if (!native.empty() && native.front() == '/') {
        return std::unexpected(SourceFileError::AbsolutePath{std::move(path)});
    }
    // A ".." segment anywhere is rejected, even where the path would stay inside the repository,
    // as in "a/../b".
    if (std::ranges::any_of(paths::Segments(native), [](std::string_view piece) { return piece == ".."; })) {
        return std::unexpected(SourceFileError::EscapesRepository{std::move(path)});
    }
    const auto kind = kind_from_path(path);
    if (!kind) {
        return std::unexpected(SourceFileError::UnsupportedLanguage{std::move(path)});
    }
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0) {
        // Removed before lines are counted, so every offset and position refers to the text
        // without it.
        text.erase(0, 3);
    }
    // Offsets are held in 32 bits; a larger text is a caller's error.
    TRELVANE_ASSERT(text.size() <= MAX_TEXT_BYTES);
    std::vector<std::uint32_t> line_starts(1 + count_line_feeds(text));
    auto next = line_starts.begin() + 1;
    for (const char *p = text.data(), *end = text.data() + text.size(); next != line_starts.end(); ++next) {
        // `memchr` always finds a line feed here, because the vector has exactly one slot per feed
        // counted.
        p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))) + 1;
        *next = static_cast<std::uint32_t>(p - text.data());
    }
    // The display form is left empty when the path is already valid UTF-8.
    std::string display = text::is_valid_utf8(path) ? std::string() : text::lossy_utf8(path);
    return SourceFile(new Data{std::move(path), std::move(display), std::move(text), std::move(line_starts), *kind});
}

std::expected<SourceRange, SourceFileError> SourceFile::range(std::size_t start, std::size_t end) const {
    const std::string_view t = data_->text;
    // Checks run in this order, so an inverted range is reported before either bound is checked.
    if (start > end) {
        return std::unexpected(SourceFileError::InvertedRange{start, end});
    }
    if (start > t.size()) {
        // The out-of-file offset is reported as both ends of the error's range.
        return std::unexpected(SourceFileError::OutsideFile{start, start});
    }
    if (!text::is_char_boundary(t, start)) {
        return std::unexpected(SourceFileError::NotCharBoundary{start});
    }
    if (end > t.size()) {
        return std::unexpected(SourceFileError::OutsideFile{end, end});
    }
    if (!text::is_char_boundary(t, end)) {
        return std::unexpected(SourceFileError::NotCharBoundary{end});
    }
    return SourceRange(start, end);
}

Position SourceFile::position(std::size_t offset) const {
    TRELVANE_ASSERT(text::is_char_boundary(data_->text, offset));
    const auto& starts = data_->line_starts;
    // The first start beyond the offset ends the search; its index is the one-based line, and the
    // entry before it is that line's start.
    const auto it = std::upper_bound(starts.begin(), starts.end(), offset);
    const auto line = static_cast<std::size_t>(it - starts.begin());
    const std::size_t line_start = starts[line - 1];
    const std::string_view prefix = std::string_view(data_->text).substr(line_start, offset - line_start);
    return Position{line, 1 + text::count_code_points(prefix)};
}

}  // namespace trelvane::source
