#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzers/grammars.hpp"
#include "analyzers/metrics.hpp"
#include "analyzers/rust.hpp"
#include "analyzers/tree.hpp"

namespace trelvane::analyzers {
namespace {

// A parsed Rust text with its function nodes in pre-order.
struct Parsed {
    explicit Parsed(std::string source) : text(std::move(source)) {
        ParserHandle parser(ts_parser_new());
        ts_parser_set_language(parser.get(), tree_sitter_rust());
        tree.reset(ts_parser_parse_string(parser.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
        Cursor holder(ts_tree_root_node(tree.get()));
        TSTreeCursor* cursor = holder.get();
        for (;;) {
            const TSNode node = ts_tree_cursor_current_node(cursor);
            if (metrics::is_function_node(node, hooks)) {
                functions.push_back(node);
            }
            if (ts_tree_cursor_goto_first_child(cursor)) {
                continue;
            }
            while (!ts_tree_cursor_goto_next_sibling(cursor)) {
                if (!ts_tree_cursor_goto_parent(cursor)) {
                    return;
                }
            }
        }
    }
    std::string text;
    TreeHandle tree;
    const LanguageHooks& hooks = *rust::hooks();
    std::vector<TSNode> functions;
};

TEST(Metrics, SeparateOperationsAgreeWithTheSingleWalk) {
    const Parsed parsed(R"(
impl S {
    fn method(&self, a: u8, b: u8) -> Result<u8, E> {
        let x = a.checked_add(b).ok_or(E)?;
        for i in 0..x {
            if i > 3 { return Ok(i); } else if i > 2 { continue; } else { while w { loop { break; } } }
        }
        match x { 0 if a > 1 => {}, _ => { let Some(q) = o else { return Err(E); }; } }
        let c = |y: u8| -> u8 { if y > 0 { y } else { 0 } };
        fn inner() { if a { if b {} } }
        Ok(x)
    }
}
fn empty() {}
fn commented() { /* c */ }
)");
    ASSERT_EQ(parsed.functions.size(), 5u);
    metrics::Scratch scratch(ts_tree_root_node(parsed.tree.get()));
    for (const TSNode f : parsed.functions) {
        const auto m = metrics::measure(f, parsed.text, parsed.hooks, scratch);
        EXPECT_EQ(m.parameters, metrics::parameter_count(f, parsed.text, parsed.hooks));
        EXPECT_EQ(m.decisions, metrics::decision_points(f, parsed.text, parsed.hooks));
        EXPECT_EQ(m.return_paths, metrics::return_paths(f, parsed.text, parsed.hooks));
        EXPECT_EQ(m.statements, metrics::statement_count(f, parsed.hooks));
        const auto body = field(f, "body");
        EXPECT_EQ(m.nesting, body ? metrics::deepest_block(*body, 0, false, parsed.hooks) : 0u);
        EXPECT_EQ(m.body_is_empty, metrics::body_is_empty(f, parsed.text, parsed.hooks));
    }
    const auto method = metrics::measure(parsed.functions[0], parsed.text, parsed.hooks, scratch);
    EXPECT_EQ(method.parameters, 2u);
    // ?, for, if, else-if, while, match, guard, let-else.
    EXPECT_EQ(method.decisions, 8u);
    // ?, two returns and the tail Ok(x).
    EXPECT_EQ(method.return_paths, 4u);
    EXPECT_EQ(method.nesting, 4u);
    EXPECT_EQ(method.statements, 14u);
    EXPECT_TRUE(metrics::measure(parsed.functions[3], parsed.text, parsed.hooks, scratch).body_is_empty);
    EXPECT_FALSE(metrics::measure(parsed.functions[4], parsed.text, parsed.hooks, scratch).body_is_empty);
}

TEST(Metrics, InternalCountsAndTheAlternativeFlag) {
    const Parsed parsed("fn f() { a(); { b(); { c(); } } if x { d(); } else if y { if z {} } }");
    const TSNode f = parsed.functions.at(0);
    const TSNode body = *field(f, "body");
    const auto& hooks = parsed.hooks;
    EXPECT_EQ(metrics::count_block_statements(body, hooks), 8u);
    EXPECT_EQ(metrics::count_nested_statements(body, hooks), 8u);
    EXPECT_EQ(metrics::count_nested_statements(f, hooks), 0u);
    EXPECT_EQ(metrics::count_nodes_in(f, hooks, [&](TSNode n) { return hooks.is_decision(n, parsed.text); }), 0u);
    EXPECT_EQ(metrics::count_nodes_in(body, hooks, [&](TSNode n) { return hooks.is_decision(n, parsed.text); }), 3u);
    // The else-if chain nests one level; the if inside the else-if's block adds one more.
    EXPECT_EQ(metrics::deepest_block(body, 0, false, hooks), 2u);
    EXPECT_EQ(metrics::deepest_block(body, 4, false, hooks), 6u);
}

}  // namespace
}  // namespace trelvane::analyzers
