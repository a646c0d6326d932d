#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "source/language.hpp"
#include "support/assert.hpp"
#include "support/one_of.hpp"

namespace trelvane::source {

// The largest text a source file may hold, in bytes: every byte offset into it, its end included,
// fits in 32 bits.
inline constexpr std::size_t MAX_TEXT_BYTES = UINT32_MAX;

// A byte range [start, end) within one file's text; only SourceFile::range makes one.
class SourceRange {
public:
    constexpr SourceRange() = default;
    [[nodiscard]] constexpr std::size_t start() const { return start_; }
    [[nodiscard]] constexpr std::size_t end() const { return end_; }
    [[nodiscard]] constexpr std::size_t size() const { return end_ - start_; }
    [[nodiscard]] constexpr bool empty() const { return start_ == end_; }
    friend constexpr bool operator==(const SourceRange&, const SourceRange&) = default;

private:
    friend class SourceFile;
    // Both offsets lie within a text of at most MAX_TEXT_BYTES.
    constexpr SourceRange(std::size_t start, std::size_t end)
        : start_(static_cast<std::uint32_t>(start)), end_(static_cast<std::uint32_t>(end)) {
        TRELVANE_ASSERT(start <= end && end <= MAX_TEXT_BYTES);
    }
    std::uint32_t start_ = 0;
    std::uint32_t end_ = 0;
};

struct Position {
    std::size_t line = 1;
    std::size_t column = 1;
    friend bool operator==(const Position&, const Position&) = default;
};

// The kinds of failure of making a source file or a range over its text.
struct SourceFileErrorKinds {
    struct AbsolutePath {
        std::string path;
    };
    struct EscapesRepository {
        std::string path;
    };
    struct UnsupportedLanguage {
        std::string path;
    };
    // Both offsets are the one that lies past the end.
    struct OutsideFile {
        std::size_t first = 0;
        std::size_t second = 0;
    };
    struct NotCharBoundary {
        std::size_t offset = 0;
    };
    struct InvertedRange {
        std::size_t start = 0;
        std::size_t end = 0;
    };
    using Payload =
        std::variant<AbsolutePath, EscapesRepository, UnsupportedLanguage, OutsideFile, NotCharBoundary, InvertedRange>;
};

class SourceFileError : public support::OneOf<SourceFileErrorKinds> {
public:
    using OneOf::OneOf;
    [[nodiscard]] std::string message() const;
};

// One analysed file: immutable, shared by reference, cheap to copy. A handle is one pointer to
// reference-counted storage; the storage goes with its last handle.
class SourceFile {
public:
    // Validates the repository-relative path, drops one leading byte-order mark and indexes lines.
    // The text must not exceed MAX_TEXT_BYTES (the caller refuses larger files before reading them).
    static std::expected<SourceFile, SourceFileError> create(std::string path, std::string text);

    SourceFile(const SourceFile& other) noexcept : data_(other.data_) { retain(); }
    SourceFile(SourceFile&& other) noexcept : data_(std::exchange(other.data_, nullptr)) {}
    SourceFile& operator=(const SourceFile& other) noexcept {
        SourceFile copy(other);
        std::swap(data_, copy.data_);
        return *this;
    }
    SourceFile& operator=(SourceFile&& other) noexcept {
        SourceFile taken(std::move(other));
        std::swap(data_, taken.data_);
        return *this;
    }
    ~SourceFile() { release(); }

    // The repository-relative path with "/" between components, as it was given.
    [[nodiscard]] const std::string& path() const { return data_->path; }
    // The path as UTF-8 text, invalid sequences replaced by U+FFFD: the path's own text when it is
    // valid UTF-8.
    [[nodiscard]] const std::string& display() const { return data_->display.empty() ? data_->path : data_->display; }
    [[nodiscard]] std::string_view text() const { return data_->text; }
    [[nodiscard]] const std::vector<std::uint32_t>& line_starts() const { return data_->line_starts; }
    [[nodiscard]] Language language() const { return data_->kind.language; }
    // The dialect of the language that the path's extension selects.
    [[nodiscard]] Dialect dialect() const { return data_->kind.dialect; }

    [[nodiscard]] std::expected<SourceRange, SourceFileError> range(std::size_t start, std::size_t end) const;
    // 1-based line and column (in code points) of a byte offset on a character boundary.
    [[nodiscard]] Position position(std::size_t offset) const;
    // The text of a range made by this file.
    [[nodiscard]] std::string_view slice(SourceRange range) const {
        TRELVANE_ASSERT(range.end() <= data_->text.size());
        return std::string_view(data_->text).substr(range.start(), range.size());
    }

    // Whether two handles share the same storage.
    [[nodiscard]] bool same_as(const SourceFile& other) const { return data_ == other.data_; }

private:
    struct Data {
        std::string path;
        // Empty when the path is valid UTF-8 and so its own display text.
        std::string display;
        std::string text;
        std::vector<std::uint32_t> line_starts;
        SourceKind kind;
        // Handles sharing this storage; the only part that changes after construction.
        mutable std::atomic<std::size_t> handles{1};
    };
    explicit SourceFile(const Data* data) : data_(data) {}
    void retain() const noexcept {
        if (data_ != nullptr) {
            data_->handles.fetch_add(1, std::memory_order_relaxed);
        }
    }
    void release() noexcept {
        if (data_ != nullptr && data_->handles.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete data_;
        }
    }
    const Data* data_;
};
static_assert(sizeof(SourceFile) == sizeof(void*));

}  // namespace trelvane::source
