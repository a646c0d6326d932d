#pragma once

// The function an enclosing directive applies to, and the functions nested in it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "facts/facts.hpp"

namespace trelvane::suppression {

// The range of the innermost function whose range contains start..end: the smallest span, the
// first in list order among equal spans.
std::optional<source::SourceRange> enclosing(std::span<const facts::FunctionFact> functions, std::uint64_t start,
                                             std::uint64_t end);

// The ranges of the functions that lie within `range`, other than `range` itself, in list order.
std::vector<source::SourceRange> nested_functions(std::span<const facts::FunctionFact> functions,
                                                  source::SourceRange range);

}  // namespace trelvane::suppression
