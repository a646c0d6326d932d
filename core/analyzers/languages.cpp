#include "analyzers/languages.hpp"

#include "analyzers/ecmascript.hpp"
#include "analyzers/grammars.hpp"
#include "analyzers/python.hpp"
#include "analyzers/rust.hpp"
#include "source/language.hpp"

namespace trelvane::analyzers {

namespace {

// The tables of one grammar read through one hook table; immutable once built.
template <const TSLanguage* (*Grammar)(), const LanguageHooks* (*Hooks)()>
const GrammarTables& tables_of() {
    static const GrammarTables tables(Grammar(), *Hooks());
    return tables;
}

using Tables = const GrammarTables& (*)();

struct LanguageGrammars {
    source::Language language;
    Tables plain;
    // The grammar of the language's JSX dialect when it has one of its own.
    Tables jsx = nullptr;
};

// The JavaScript grammar reads JSX as well; TypeScript has a grammar of its own for it.
constexpr source::LanguageTable<LanguageGrammars> GRAMMARS{{
    {source::Language::JavaScript, tables_of<tree_sitter_javascript, ecmascript::hooks>},
    {source::Language::Python, tables_of<tree_sitter_python, python::hooks>},
    {source::Language::Rust, tables_of<tree_sitter_rust, rust::hooks>},
    {source::Language::TypeScript, tables_of<tree_sitter_typescript, ecmascript::hooks>,
     tables_of<tree_sitter_tsx, ecmascript::hooks>},
}};

}  // namespace

const GrammarTables& grammar_tables(source::SourceKind kind) {
    const LanguageGrammars& row = GRAMMARS[kind.language];
    return kind.dialect == source::Dialect::Jsx && row.jsx != nullptr ? row.jsx() : row.plain();
}

const GrammarTables& grammar_tables(const source::SourceFile& file) {
    return grammar_tables(source::SourceKind{file.language(), file.dialect()});
}

}  // namespace trelvane::analyzers
