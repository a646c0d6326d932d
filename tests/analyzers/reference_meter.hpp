#pragma once

// The function metrics as they are defined, written out plainly: each measure is its own recursive
// walk over the syntax tree, asking the language's hook table. The analyzer measures every function
// in one streaming pass instead; comparing the two on the same file checks that pass.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "facts/facts.hpp"
#include "source/source_file.hpp"

namespace trelvane::testing {

// The deepest tree the reference walks; its recursion follows the depth of the tree.
inline constexpr std::size_t REFERENCE_DEPTH_LIMIT = 1000;

// One function of the tree: its byte range and its measures.
struct ReferenceFunction {
    std::size_t start = 0;
    std::size_t end = 0;
    facts::Measures measures;
};

// Every function of the file in pre-order with the measures the definitions give; none when the
// file does not parse cleanly or its tree is deeper than REFERENCE_DEPTH_LIMIT.
std::optional<std::vector<ReferenceFunction>> reference_functions(const source::SourceFile& file);

// Where the analyzer's function facts differ from the reference, one line each; empty when they
// agree or when the reference does not walk the file.
std::vector<std::string> reference_differences(const analyzers::SourceFacts& facts);

}  // namespace trelvane::testing
