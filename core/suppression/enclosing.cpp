/*
 * Decides which function an enclosing directive applies to and which functions nested in it are
 * left out. When `FunctionIndex` finds a file's function list ordered, `target_enclosing` answers
 * all the file's enclosing suppressions in one `innermost` sweep, taking nested lists as slices of
 * the index. Otherwise it scans the list for each suppression. Either way, targets share their
 * storage through shared pointers.
 */
#include "suppression/enclosing.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "support/assert.hpp"

namespace trelvane::suppression {

std::optional<source::SourceRange> enclosing(std::span<const facts::FunctionFact> functions, std::uint64_t start,
                                             std::uint64_t end) {
    std::optional<source::SourceRange> chosen;
    for (const auto& function : functions) {
        const auto range = function.range;
        if (range.start() <= start && end <= range.end() && (!chosen || range.size() < chosen->size())) {
            chosen = range;
        }
    }
    return chosen;
}

std::vector<source::SourceRange> nested_functions(std::span<const facts::FunctionFact> functions,
                                                  source::SourceRange range) {
    std::vector<source::SourceRange> nested;
    for (const auto& function : functions) {
        const auto inner = function.range;
        if (range.start() <= inner.start() && inner.end() <= range.end() && inner != range) {
            nested.push_back(inner);
        }
    }
    return nested;
}

NestedRanges::NestedRanges(std::vector<source::SourceRange> ranges) {
    auto owned = std::make_shared<const std::vector<source::SourceRange>>(std::move(ranges));
    // The span points into the vector the shared pointer owns, and moving the pointer leaves that
    // vector in place. Copies of this object therefore share one vector, and the span stays valid.
    ranges_ = *owned;
    owner_ = std::move(owned);
}

FunctionIndex::FunctionIndex(std::span<const facts::FunctionFact> functions) {
    ranges_.reserve(functions.size());
    for (const auto& function : functions) {
        ranges_.push_back(function.range);
    }
    nested_.resize(ranges_.size());
    // The open functions: each contains the next.
    std::vector<std::size_t> open;
    for (std::size_t at = 0; at < ranges_.size(); ++at) {
        const auto range = ranges_[at];
        if (range.empty()) {
            ordered_ = false;
            break;
        }
        if (at > 0) {
            const auto previous = ranges_[at - 1];
            if (previous.start() > range.start() ||
                (previous.start() == range.start() && previous.end() < range.end())) {
                ordered_ = false;
                break;
            }
        }
        if (!open.empty() && ranges_[open.back()] == range) {
            // A repeat of the open function it follows: nested in neither.
            nested_[open.back()].first = at + 1;
            continue;
        }
        while (!open.empty() && ranges_[open.back()].end() < range.end()) {
            // An open function that ends after the new one starts overlaps it without nesting, as
            // with 0..50 then 40..80. One that ends at or before it is apart, and its slice ends
            // here.
            if (ranges_[open.back()].end() > range.start()) {
                ordered_ = false;
                break;
            }
            nested_[open.back()].second = at;
            open.pop_back();
        }
        // The inner break leaves only the while loop, so this check stops the outer loop.
        if (!ordered_) {
            break;
        }
        // For 0..100, 10..50, 60..90 the slices come out as 1..3, 2..2 and 3..3. 10..50 is closed
        // when 60..90 arrives, and the others at the list's end.
        nested_[at] = {at + 1, at + 1};
        open.push_back(at);
    }
    if (!ordered_) {
        // Cleared slices make `nested` fail its assertion for an unordered list.
        nested_.clear();
        return;
    }
    for (const std::size_t at : open) {
        nested_[at].second = ranges_.size();
    }
}

std::vector<std::size_t> FunctionIndex::innermost(std::span<const Query> queries) const {
    TRELVANE_ASSERT(ordered_);
    TRELVANE_ASSERT(std::ranges::is_sorted(queries, {}, &Query::start));
    std::vector<std::size_t> found(queries.size(), NONE);
    // The functions that start at or before the current query and contain the next function of the
    // list begun so far; each contains the next, so ends do not increase along the chain.
    std::vector<std::size_t> open;
    std::size_t next = 0;
    for (std::size_t q = 0; q < queries.size(); ++q) {
        const auto [start, end] = queries[q];
        for (; next < ranges_.size() && ranges_[next].start() <= start; ++next) {
            const auto range = ranges_[next];
            if (!open.empty() && ranges_[open.back()] == range) {
                continue;
            }
            // A popped function ends at or before the new one's start, which is at or before every
            // later query's start.
            while (!open.empty() && ranges_[open.back()].end() < range.end()) {
                open.pop_back();
            }
            open.push_back(next);
        }
        // Those that end at or after the query's end hold it: a prefix of the chain.
        const auto holding = std::ranges::partition_point(open,
                                                          [&](std::size_t at) { return ranges_[at].end() >= end; });
        if (holding != open.begin()) {
            found[q] = *(holding - 1);
        }
    }
    return found;
}

void target_enclosing(std::span<Suppression> suppressions, std::span<const facts::FunctionFact> functions) {
    std::vector<Suppression*> pending;
    for (auto& suppression : suppressions) {
        if (suppression.kind == SuppressionKind::Enclosing) {
            pending.push_back(&suppression);
        }
    }
    if (pending.empty()) {
        return;
    }
    // Shared so that each target keeps the index alive, since its nested spans point into the
    // index's ranges.
    auto index = std::make_shared<const FunctionIndex>(functions);
    if (index->ordered()) {
        // Sorting by start meets the precondition of `innermost`, and `found[i]` answers
        // `pending[i]` in this sorted order.
        std::ranges::stable_sort(pending, {}, [](const Suppression* suppression) { return suppression->start; });
        std::vector<FunctionIndex::Query> queries;
        queries.reserve(pending.size());
        for (const Suppression* suppression : pending) {
            queries.push_back({suppression->start, suppression->end});
        }
        const auto found = index->innermost(queries);
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (found[i] == FunctionIndex::NONE) {
                pending[i]->target = {SuppressionTarget::NoEnclosing{}};
            } else {
                pending[i]->target = {SuppressionTarget::Enclosing{
                    index->ranges()[found[i]], NestedRanges(index, index->nested(found[i])), index}};
            }
        }
        return;
    }
    // Keyed by the chosen range, so suppressions in one function share one nested list, built on
    // first use.
    std::map<std::pair<std::size_t, std::size_t>, NestedRanges> nested;
    for (Suppression* suppression : pending) {
        const auto chosen = enclosing(functions, suppression->start, suppression->end);
        if (!chosen) {
            suppression->target = {SuppressionTarget::NoEnclosing{}};
            continue;
        }
        auto [at, added] = nested.try_emplace({chosen->start(), chosen->end()});
        if (added) {
            at->second = NestedRanges(nested_functions(functions, *chosen));
        }
        suppression->target = {SuppressionTarget::Enclosing{*chosen, at->second, nullptr}};
    }
}

}  // namespace trelvane::suppression
