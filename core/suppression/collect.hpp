#pragma once

// Building the suppressions of one file from its comment and function facts.

#include <cstdint>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::suppression {

// The 1-based lines of a file that hold a directive of either kind.
class DirectiveLines {
public:
    explicit DirectiveLines(std::vector<std::uint64_t> lines);

    // The first line at or after `line` that holds no directive; one look-up however long the
    // stack of directive lines is.
    [[nodiscard]] std::uint64_t first_free(std::uint64_t line) const;
    [[nodiscard]] const std::vector<std::uint64_t>& lines() const { return lines_; }

private:
    std::vector<std::uint64_t> lines_;
    // For each entry, the first line after the run of consecutive directive lines holding it.
    std::vector<std::uint64_t> run_end_;
};

DirectiveLines directive_lines(const analyzers::SourceFacts& file);

// The suppressions of one comment, in line order. The targets of enclosing directives are set
// afterwards for all of a file's directives at once (`target_enclosing`).
std::vector<Suppression> in_comment(const facts::CommentFact& comment, const DirectiveLines& directive_lines);

}  // namespace trelvane::suppression
