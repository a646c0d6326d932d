/*
 * Checks that each bundled tree-sitter grammar loads and parses a one-line program with no error
 * node. It also checks that every node kind and field name listed in a language's hook table
 * exists in the grammar paired with that table. The first test calls the tree-sitter C API
 * directly for each case. The second walks every language and extension row of source::LANGUAGES
 * and takes the grammar and hooks from grammar_tables.
 */
#include "analyzers/grammars.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "analyzers/languages.hpp"
#include "source/language.hpp"

namespace {

TEST(Grammars, LoadAndParseOneLine) {
    const struct {
        const char* name;
        const TSLanguage* language;
        const char* source;
    } cases[] = {
        {"javascript", tree_sitter_javascript(), "const a = f(1);\n"},
        {"typescript", tree_sitter_typescript(), "const a: number = f(1);\n"},
        {"tsx", tree_sitter_tsx(), "const a = <div>{f(1)}</div>;\n"},
        {"python", tree_sitter_python(), "a = f(1)\n"},
        {"rust", tree_sitter_rust(), "fn main() { f(1); }\n"},
    };
    for (const auto& c : cases) {
        // The ABI version must lie between 13 and 15 inclusive, and each case is reported by its
        // name.
        const uint32_t abi = ts_language_abi_version(c.language);
        EXPECT_GE(abi, 13u) << c.name;
        EXPECT_LE(abi, 15u) << c.name;
        TSParser* parser = ts_parser_new();
        ASSERT_TRUE(ts_parser_set_language(parser, c.language)) << c.name;
        // The length comes from strlen, so each source must be NUL-terminated; passing no old tree
        // makes this a fresh parse.
        TSTree* tree = ts_parser_parse_string(parser, nullptr, c.source, static_cast<uint32_t>(std::strlen(c.source)));
        ASSERT_NE(tree, nullptr) << c.name;
        // Parsing yields a tree even for broken input, so only an error node anywhere under the
        // root shows that the line failed to parse.
        EXPECT_FALSE(ts_node_has_error(ts_tree_root_node(tree))) << c.name;
        ts_tree_delete(tree);
        ts_parser_delete(parser);
    }
}

// A kind or field that a hook table lists but its grammar lacks would silently never match: every
// one must name a node kind or a field of each grammar that the table reads.
TEST(Grammars, HookTablesListOnlyTheirGrammarsKindsAndFields) {
    using namespace trelvane;
    for (const source::LanguageExtensions& row : source::LANGUAGES) {
        for (const source::Extension& extension : row.extensions) {
            const analyzers::GrammarTables& tables = analyzers::grammar_tables(
                source::SourceKind{row.language, extension.dialect});
            const TSLanguage* grammar = tables.grammar();
            const analyzers::LanguageHooks& hooks = tables.hooks();
            for (const std::span<const std::string_view> kinds :
                 {hooks.callee_kinds, hooks.import_kinds, hooks.decision_kinds, hooks.comment_kinds}) {
                for (const std::string_view kind : kinds) {
                    // The final true asks for a named symbol; 0 means the grammar has no named
                    // node of that kind.
                    EXPECT_NE(
                        ts_language_symbol_for_name(grammar, kind.data(), static_cast<uint32_t>(kind.size()), true), 0)
                        << extension.text << ": " << kind;
                }
            }
            // Field id 0 means the grammar has no field of that name.
            for (const std::string_view field : hooks.fields) {
                EXPECT_NE(ts_language_field_id_for_name(grammar, field.data(), static_cast<uint32_t>(field.size())), 0)
                    << extension.text << ": " << field;
            }
        }
    }
}

}  // namespace
