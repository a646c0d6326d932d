#include <gtest/gtest.h>

#include <cstring>

#include "analyzers/grammars.hpp"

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
        const uint32_t abi = ts_language_abi_version(c.language);
        EXPECT_GE(abi, 13u) << c.name;
        EXPECT_LE(abi, 15u) << c.name;
        TSParser* parser = ts_parser_new();
        ASSERT_TRUE(ts_parser_set_language(parser, c.language)) << c.name;
        TSTree* tree = ts_parser_parse_string(parser, nullptr, c.source, static_cast<uint32_t>(std::strlen(c.source)));
        ASSERT_NE(tree, nullptr) << c.name;
        EXPECT_FALSE(ts_node_has_error(ts_tree_root_node(tree))) << c.name;
        ts_tree_delete(tree);
        ts_parser_delete(parser);
    }
}

}  // namespace
