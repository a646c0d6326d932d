#pragma once

// The function an enclosing directive applies to, and the functions nested in it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "facts/facts.hpp"
#include "support/assert.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::suppression {

// The range of the innermost function whose range contains start..end: the smallest span, the
// first in list order among equal spans. One scan of the list.
std::optional<source::SourceRange> enclosing(std::span<const facts::FunctionFact> functions, std::uint64_t start,
                                             std::uint64_t end);

// The ranges of the functions that lie within `range`, other than `range` itself, in list order.
// One scan of the list.
std::vector<source::SourceRange> nested_functions(std::span<const facts::FunctionFact> functions,
                                                  source::SourceRange range);

// The function ranges of one file, in list order, indexed so that the innermost function of many
// ranges is found in one sweep and the functions nested in one are a slice of the list.
//
// That holds when the list is ordered: no range empty, starts ascending, the longer range first
// among equal starts, and every two ranges equal, nested, or apart (one ends at or before the other
// starts); analysed files list their functions so, parents before children. The functions holding
// a non-empty range are then one chain. For other lists `ordered` is false and callers scan the
// list instead.
class FunctionIndex {
public:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    struct Query {
        std::uint64_t start;
        std::uint64_t end;
    };

    explicit FunctionIndex(std::span<const facts::FunctionFact> functions);

    [[nodiscard]] bool ordered() const { return ordered_; }
    [[nodiscard]] std::span<const source::SourceRange> ranges() const { return ranges_; }

    // Requires `ordered` and queries in ascending start order. For each query, the position of the
    // innermost function whose range contains it (the first of equal ranges), or NONE; for an empty
    // query at an offset where one function ends and another starts, the innermost of those that
    // start there. Linear in the functions and queries, with a binary search per query.
    [[nodiscard]] std::vector<std::size_t> innermost(std::span<const Query> queries) const;

    // Requires `ordered`; `at` a position that `innermost` gives. The functions within it, other
    // than those with its own range, in list order.
    [[nodiscard]] std::span<const source::SourceRange> nested(std::size_t at) const {
        TRELVANE_ASSERT(ordered_ && at < nested_.size());
        return std::span(ranges_).subspan(nested_[at].first, nested_[at].second - nested_[at].first);
    }

private:
    std::vector<source::SourceRange> ranges_;
    // For the first of each run of equal ranges: the slice of its nested ranges.
    std::vector<std::pair<std::size_t, std::size_t>> nested_;
    bool ordered_ = true;
};

// The targets of a file's enclosing directives, given in `suppressions` (other kinds are left
// alone): through the index when the file's functions are ordered, else by scanning them, with one
// nested list per chosen function.
void target_enclosing(std::span<Suppression> suppressions, std::span<const facts::FunctionFact> functions);

}  // namespace trelvane::suppression
