#pragma once

// Suppression directives in source comments: the records, how they are collected from the facts of
// the analysed files, and which findings they silence.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "facts/facts.hpp"
#include "source/source_file.hpp"

namespace trelvane::rules {
struct Finding;
}

namespace trelvane::suppression {

inline constexpr std::string_view NEXT_LINE_WORD = "trelvane-ignore-next-line";
inline constexpr std::string_view ENCLOSING_WORD = "trelvane-ignore-enclosing";

enum class SuppressionKind : std::uint8_t { NextLine, Enclosing };

// One 1-based file line: the target of every next-line directive.
struct LineTarget {
    std::uint64_t line = 0;
    friend bool operator==(const LineTarget&, const LineTarget&) = default;
};

class FunctionIndex;

// The ranges of the functions nested in an enclosing target, in function-list order: a view into
// storage that the targets of one file share.
class NestedRanges {
public:
    NestedRanges() = default;
    explicit NestedRanges(std::vector<source::SourceRange> ranges);
    // `ranges` lies in storage that `owner` keeps alive.
    NestedRanges(std::shared_ptr<const void> owner, std::span<const source::SourceRange> ranges)
        : owner_(std::move(owner)), ranges_(ranges) {}

    [[nodiscard]] auto begin() const { return ranges_.begin(); }
    [[nodiscard]] auto end() const { return ranges_.end(); }
    [[nodiscard]] std::size_t size() const { return ranges_.size(); }
    [[nodiscard]] bool empty() const { return ranges_.empty(); }
    [[nodiscard]] const source::SourceRange& operator[](std::size_t i) const { return ranges_[i]; }

    friend bool operator==(const NestedRanges& a, const NestedRanges& b) {
        return std::ranges::equal(a.ranges_, b.ranges_);
    }

private:
    std::shared_ptr<const void> owner_;
    std::span<const source::SourceRange> ranges_;
};

// The innermost function holding an enclosing directive, without the functions nested in it.
struct EnclosingTarget {
    source::SourceRange range{};
    NestedRanges nested{};
    // The index of the file's functions when they nest in list order (`FunctionIndex::ordered`);
    // coverage then asks it which function holds a finding instead of walking `nested`.
    std::shared_ptr<const FunctionIndex> functions{};

    friend bool operator==(const EnclosingTarget& a, const EnclosingTarget& b) {
        return a.range == b.range && a.nested == b.nested;
    }
};

// An enclosing directive outside every function; covers nothing.
struct NoEnclosingTarget {
    friend bool operator==(const NoEnclosingTarget&, const NoEnclosingTarget&) = default;
};

// What a suppression applies to.
struct SuppressionTarget {
    using Line = LineTarget;
    using Enclosing = EnclosingTarget;
    using NoEnclosing = NoEnclosingTarget;

    std::variant<Line, Enclosing, NoEnclosing> value{};

    [[nodiscard]] bool is_no_enclosing() const { return std::holds_alternative<NoEnclosing>(value); }
    friend bool operator==(const SuppressionTarget&, const SuppressionTarget&) = default;
};

// One directive line.
struct Suppression {
    // Rule identifiers as written, in order, duplicates kept.
    std::vector<std::string> rules{};
    // Unknown option keys and bare words after the rule list, in order of appearance.
    std::vector<std::string> unrecognised{};
    // "owner" or "expires", once per option given again after it was set.
    std::vector<std::string> repeated{};
    std::optional<std::string> justification{};
    std::optional<std::string> owner{};
    // As written; read as a date by the accountability rule.
    std::optional<std::string> expires{};
    SuppressionTarget target{};
    source::SourceFile file;
    // Offset of the directive word's first byte.
    std::uint64_t start = 0;
    // One past the directive text (the comment line with its trailing closing characters cut).
    std::uint64_t end = 0;
    // 1-based line of `start`.
    std::uint64_t line = 0;
    SuppressionKind kind = SuppressionKind::NextLine;

    // Whether this suppression silences the finding: same file, a listed rule, inside the target.
    [[nodiscard]] bool covers(const rules::Finding& finding) const;
};

// One comment line recognised as a directive.
struct Directive {
    // The line's text after the directive word up to the cut end, leading white space kept.
    std::string_view rest;
    // Bytes of leading furniture before the word.
    std::size_t offset = 0;
    // Bytes from the word's first byte to the cut end.
    std::size_t length = 0;
    SuppressionKind kind = SuppressionKind::NextLine;
    friend bool operator==(const Directive&, const Directive&) = default;
};

// Every suppression of the files, sorted by path (component order), then line; stable.
std::vector<Suppression> collect(std::span<const analyzers::SourceFacts> files);

// The findings that no suppression covers, in their order.
std::vector<rules::Finding> apply(std::vector<rules::Finding> findings, std::span<const Suppression> suppressions);

// Whether a comment consists of directive lines and furniture only, with at least one directive.
bool is_directive_only(std::string_view text, facts::CommentKind kind);

}  // namespace trelvane::suppression
