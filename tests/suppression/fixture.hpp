#pragma once

// Facts built by hand for suppression tests, and a one-line rendering of a suppression.

#include <string>
#include <string_view>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "facts/facts.hpp"
#include "source/source_file.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::suppression::testing {

source::SourceFile make_file(std::string text, std::string path = "src/a.ts");

source::SourceRange range(const source::SourceFile& file, std::size_t start, std::size_t end);

// The range of the `occurrence`-th appearance of `needle` in the file text.
source::SourceRange find(const source::SourceFile& file, std::string_view needle, std::size_t occurrence = 0);

facts::CommentFact comment(const source::SourceFile& file, source::SourceRange range,
                           facts::CommentKind kind = facts::CommentKind::Line);

// Every comment from `marker` to the end of its line, as line comments.
std::vector<facts::CommentFact> line_comments(const source::SourceFile& file, std::string_view marker = "//");

// A function from the start of `first` to the end of `last` (their first appearances after `from`).
facts::FunctionFact function(const source::SourceFile& file, std::string_view first, std::string_view last,
                             std::size_t from = 0);

analyzers::SourceFacts facts_of(const source::SourceFile& file, std::vector<facts::CommentFact> comments,
                                std::vector<facts::FunctionFact> functions = {});

// "line:column-end_column kind rules=[..] ... target=..", the columns those of start and end.
std::string render(const Suppression& suppression);

}  // namespace trelvane::suppression::testing
