#pragma once

// Suppressions rendered as lines, so that a test states them exactly.

#include <string>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::testing {

// "line:column-end_column kind rules=[..] ... target=..", the columns those of start and end.
std::string render(const suppression::Suppression& suppression);

// The suppressions collected from one file, each rendered.
std::vector<std::string> collected(const analyzers::SourceFacts& facts);

}  // namespace trelvane::testing
