#pragma once

// The grammar of each source language and the hook table that reads its trees.

#include "analyzers/grammar_tables.hpp"
#include "source/source_file.hpp"

namespace trelvane::analyzers {

// The tables of the grammar that parses files of the kind: its language's grammar, or the grammar of
// the language's JSX dialect (TSX for "tsx" files). Built once per grammar, on first use.
const GrammarTables& grammar_tables(source::SourceKind kind);

// The tables of the grammar that parses the file.
const GrammarTables& grammar_tables(const source::SourceFile& file);

}  // namespace trelvane::analyzers
