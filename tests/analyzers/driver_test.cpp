/*
 * Tests the analyzer driver end to end: analyze turns one source file into lists of function,
 * call, comment, import and access facts, or into a single AnalyzerError. The grammar and hooks
 * come from GrammarTables chosen by file extension, while analyze_with takes an explicit grammar
 * and hooks. The cases fix whole-file rejection on any syntax error, pre-order fact order, byte
 * ranges, callee filtering and error message texts. The last test walks a Python tree with a
 * cursor while keeping the root-to-current path that HookContext reads, and compares its parent
 * lookups with tree-sitter's own.
 */
#include "analyzers/driver.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analyze_checked.hpp"
#include "analyzers/analyzers.hpp"
#include "analyzers/ecmascript.hpp"
#include "analyzers/grammar_tables.hpp"
#include "analyzers/grammars.hpp"
#include "analyzers/hooks.hpp"
#include "analyzers/languages.hpp"
#include "analyzers/python.hpp"
#include "analyzers/rust.hpp"
#include "analyzers/tree.hpp"

namespace trelvane::analyzers {
namespace {

using testing::source_file;
using Strings = std::vector<std::string>;

TEST(Analyze, EmptyAndCommentOnlyFilesGiveNoErrorAndOnlyComments) {
    const auto empty = analyze(source_file("src/empty.rs", ""));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->functions().empty());
    EXPECT_TRUE(empty->comments().empty());
    EXPECT_TRUE(empty->calls().empty());
    EXPECT_TRUE(empty->imports().empty());
    EXPECT_TRUE(empty->accesses().empty());

    // Comment facts render as "KIND TEXT", and each fact refers to the same file object that the
    // result reports.
    const auto only = analyze(source_file("src/c.rs", "// one\n/* two */\n"));
    ASSERT_TRUE(only.has_value());
    EXPECT_EQ(testing::comments(*only), (Strings{"line // one", "block /* two */"}));
    EXPECT_TRUE(only->functions().empty());
    EXPECT_TRUE(only->file().same_as(only->comments()[0].file));
}

TEST(Analyze, OneSyntaxErrorRejectsTheWholeFile) {
    // The first function and the comment are valid, yet no partial facts come back: one error
    // rejects everything.
    const auto result = analyze(source_file("src/bad.rs", "fn ok() { f(); }\n// note\nfn broken( {\n"));
    ASSERT_FALSE(result.has_value());
    EXPECT_TRUE(result.error().is<AnalyzerError::InvalidSyntax>());
    EXPECT_EQ(result.error().message(), "invalid syntax in src/bad.rs");

    // A statement that lacks its semicolon is rejected with the same message as an explicit error.
    const auto missing = analyze(source_file("src/m.rs", "fn f() { let a = 1 }\n"));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().message(), "invalid syntax in src/m.rs");
}

TEST(Analyze, FactsFollowThePreOrderOfTheTree) {
    const auto result = analyze(source_file("a.rs", R"(fn outer() {
    a(b(c()));
    let f = || { inner(); };
    fn nested() { d(); }
}
fn last() { e(); }
)"));
    ASSERT_TRUE(result.has_value());
    // Pre-order: a call's fact precedes those in its arguments (a, b, c), closure and nested
    // function bodies are visited where they stand, and the second item's e comes last. Each text
    // is followed by its argument count.
    EXPECT_EQ(testing::calls(*result), (Strings{"a 1", "b 1", "c 0", "inner 0", "d 0", "e 0"}));
    const auto& functions = result->functions();
    // Four functions: outer, the closure (no name), nested and last, in the order their nodes
    // start.
    ASSERT_EQ(functions.size(), 4u);
    EXPECT_EQ(functions[0].name, "outer");
    EXPECT_EQ(functions[1].name, std::nullopt);
    EXPECT_EQ(functions[2].name, "nested");
    EXPECT_EQ(functions[3].name, "last");
    // Ranges: the whole item and its body block.
    EXPECT_EQ(result->file().slice(functions[3].range), "fn last() { e(); }");
    EXPECT_EQ(result->file().slice(functions[3].body), "{ e(); }");
    // A closure's body is its block, not the whole closure.
    EXPECT_EQ(result->file().slice(functions[1].body), "{ inner(); }");
}

TEST(Analyze, CallRangesAreTheCalleesAndTextsArePlainPaths) {
    const auto result = analyze(
        source_file("a.rs", "fn f() { größe(1, 2); r#type(); x.0(); (g)(); v[0](); h()(); }\n"));
    ASSERT_TRUE(result.has_value());
    // Letters outside ASCII pass; "#", brackets and parentheses do not. x.0 is a plain path.
    EXPECT_EQ(testing::calls(*result), (Strings{"größe 2", "x.0 0", "h 0"}));
    const auto& call = result->calls()[0];
    // The range covers only the callee; "fn f() { " is 9 bytes, so it starts at 9.
    EXPECT_EQ(call.range.start(), 9u);
    // Offsets are in bytes: größe is 7 bytes in UTF-8 (ö and ß take two each), so the range ends
    // at 16.
    EXPECT_EQ(call.range.end(), 9u + std::string("größe").size());
}

TEST(Analyze, ByteOrderMarkIsNotPartOfTheText) {
    const auto result = analyze(source_file("a.rs", "\xEF\xBB\xBF// c\nfn f() {}\n"));
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->comments().size(), 1u);
    // Offsets count from after the mark, so the comment that follows it starts at 0.
    EXPECT_EQ(result->comments()[0].range.start(), 0u);
}

TEST(GrammarTables, OnePerGrammarChosenByLanguageAndDialect) {
    const struct {
        const char* path;
        const TSLanguage* grammar;
        const LanguageHooks* hooks;
    } cases[] = {
        {"a.js", tree_sitter_javascript(), ecmascript::hooks()},
        {"a.jsx", tree_sitter_javascript(), ecmascript::hooks()},
        {"a.ts", tree_sitter_typescript(), ecmascript::hooks()},
        {"a.mts", tree_sitter_typescript(), ecmascript::hooks()},
        {"a.tsx", tree_sitter_tsx(), ecmascript::hooks()},
        {"a.py", tree_sitter_python(), python::hooks()},
        {"a.pyi", tree_sitter_python(), python::hooks()},
        {"a.rs", tree_sitter_rust(), rust::hooks()},
    };
    // Each extension maps to exactly one grammar and one hooks object, compared here by address.
    for (const auto& c : cases) {
        const GrammarTables& tables = grammar_tables(source_file(c.path, ""));
        EXPECT_EQ(tables.grammar(), c.grammar) << c.path;
        EXPECT_EQ(&tables.hooks(), c.hooks) << c.path;
        // A file with the same extension in another directory gets the very same tables object, so
        // the choice depends on the extension alone.
        EXPECT_EQ(&grammar_tables(source_file(std::string("b/") + c.path, "")), &tables) << c.path;
    }
}

TEST(Analyze, TsxGrammarOnlyForTheExactExtension) {
    // The ECMAScript hooks may be absent from a build; the test is then skipped rather than
    // failed.
    if (ecmascript::hooks() == nullptr) {
        GTEST_SKIP() << "ECMAScript hooks not built";
    }
    const std::string jsx = "const a = <div></div>;\n";
    EXPECT_TRUE(analyze(source_file("a.tsx", jsx)).has_value());
    // Only .tsx gets the TSX grammar; .ts, .mts and .cts all reject the element as invalid syntax.
    for (const char* path : {"a.ts", "a.mts", "a.cts"}) {
        const auto result = analyze(source_file(path, jsx));
        ASSERT_FALSE(result.has_value()) << path;
        EXPECT_TRUE(result.error().is<AnalyzerError::InvalidSyntax>()) << path;
    }
}

TEST(AnalyzeWith, GrammarOutsideTheAbiWindowIsRejectedBeforeParsing) {
    // ts_language_abi_version reads only the leading version field of a language.
    for (const std::uint32_t version : {12u, 16u}) {
        // Only the leading version field is set; 12 and 16 lie just outside the 13 to 15 window
        // named in the message.
        const struct {
            std::uint32_t abi_version;
            std::uint32_t rest[64];
        } fake{version, {}};
        // analyze_with skips the extension lookup and uses the given grammar and hooks, so the
        // version check runs on the fake.
        const auto result = analyze_with(source_file("src/a.rs", "fn f() {}"),
                                         reinterpret_cast<const TSLanguage*>(&fake), *rust::hooks());
        ASSERT_FALSE(result.has_value());
        EXPECT_TRUE(result.error().is<AnalyzerError::ParserConfiguration>());
        EXPECT_EQ(result.error().message(), "unable to configure parser for src/a.rs: Incompatible language version " +
                                                std::to_string(version) + ". Expected minimum 13, maximum 15");
    }
}

TEST(AnalyzerError, Messages) {
    using E = AnalyzerError;
    const auto file = source_file("a.rs", "0123456789");
    // The first range, 2..5, is the function and the second, 1..6, its body, which extends past
    // the function on both sides.
    const facts::FunctionFactError function{testing::range(file, 2, 5), testing::range(file, 1, 6)};
    const std::vector<std::pair<AnalyzerError, std::string>> cases = {
        {E::ParserConfiguration{"a.rs", "Incompatible language version 16. Expected minimum 13, maximum 15"},
         "unable to configure parser for a.rs: Incompatible language version 16. Expected minimum 13, maximum 15"},
        {E::NoSyntaxTree{"a.rs"}, "parser produced no syntax tree for a.rs"},
        {E::InvalidSyntax{"a.rs"}, "invalid syntax in a.rs"},
        {E::InvalidRange{"a.rs", file.range(5, 3).error()},
         "invalid range in a.rs: source range start exceeds end: 5..3"},
        {E::InvalidFunction{"a.rs", function}, "invalid function in a.rs: function body 1..6 is outside function 2..5"},
    };
    // Each variant's message gives the path, then any detail from the error it wraps.
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(error.message(), text);
    }
}

TEST(DirectPath, AcceptsOnlyNonEmptyPlainPaths) {
    // The rust grammar parses each expression; the callee text is filtered.
    struct Case {
        const char* source;
        bool has_fact;
    };
    // Every source parses, and has_fact says whether any call survives the plain-path filter.
    // a.b().c() still yields the inner a.b(). The turbofish in a::<T>, the parenthesised (a) and a
    // path broken by a newline yield none. Spaces before the parentheses and non-ASCII digits in a
    // name are accepted.
    const Case cases[] = {
        {"fn f() { Foo::new(); }", true}, {"fn f() { self.run(); }", true}, {"fn f() { a::<T>(); }", false},
        {"fn f() { a.b().c(); }", true},  {"fn f() { x١٢(); }", true},      {"fn f() { (a)(); }", false},
        {"fn f() { a ( ); }", true},      {"fn f() { a\n.b(); }", false},
    };
    for (const auto& c : cases) {
        const auto result = analyze(source_file("a.rs", c.source));
        ASSERT_TRUE(result.has_value()) << c.source;
        EXPECT_EQ(!result->calls().empty(), c.has_fact) << c.source;
    }
}

// While a walk stands on its path, a parent lookup for any of the last nodes on it agrees with the
// search from the root, the root included (no parent); other nodes fall back to that search.
TEST(HookContext, ParentsFromTheWalkPathAgreeWithTheTree) {
    const std::string text = "@d\nclass A:\n    \"\"\"Doc.\"\"\"\n    def f(self, x=[1, (2,)]):\n        return x\n";
    // The tree is parsed directly with tree-sitter, so the test controls the walk that HookContext
    // observes.
    ParserHandle parser(ts_parser_new());
    ASSERT_TRUE(ts_parser_set_language(parser.get(), tree_sitter_python()));
    TreeHandle tree(ts_parser_parse_string(parser.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
    const TSNode root = ts_tree_root_node(tree.get());
    const GrammarTables tables(tree_sitter_python(), *python::hooks());
    std::vector<TSNode> path;
    // The context holds a pointer to path, so every push and pop below is exactly what parent_of
    // sees.
    const HookContext context(text, tables, &path);
    Cursor cursor(root);
    std::size_t checked = 0;
    for (;;) {
        path.push_back(ts_tree_cursor_current_node(cursor.get()));
        // Every node on the path is checked, not only the newest, so lookups for ancestors are
        // exercised at each step.
        for (const TSNode& node : path) {
            const TSNode expected = ts_node_parent(node);
            const auto parent = context.parent_of(node);
            ASSERT_EQ(parent.has_value(), !ts_node_is_null(expected));
            if (parent) {
                EXPECT_TRUE(ts_node_eq(*parent, expected));
            }
            ++checked;
        }
        if (ts_tree_cursor_goto_first_child(cursor.get())) {
            continue;
        }
        // The current node is a leaf; drop it before moving to a sibling or up.
        path.pop_back();
        while (!ts_tree_cursor_goto_next_sibling(cursor.get())) {
            // Back at the root with no sibling left, the walk is over; more than 100 checks shows
            // that it covered the tree.
            if (!ts_tree_cursor_goto_parent(cursor.get())) {
                EXPECT_GT(checked, 100u);
                return;
            }
            // The cursor now stands on the parent, which was the last entry on the path.
            path.pop_back();
        }
    }
}

}  // namespace
}  // namespace trelvane::analyzers
