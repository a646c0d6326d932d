/*
 * Computes function metrics a second, independent way for tests. It parses a file with its
 * grammar, and rejects trees that contain an error or are deeper than REFERENCE_DEPTH_LIMIT. It
 * then walks every node in pre-order and measures each one the language hooks call a function.
 * Reference's recursive helpers stop at nested functions, so each function counts only its own
 * nodes. reference_differences matches the analyzer's FunctionFacts to these results by index and
 * reports a count, range or measure mismatch as text. A file the reference cannot parse yields no
 * differences.
 */
#include "reference_meter.hpp"

#include <tree_sitter/api.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "analyzers/grammar_tables.hpp"
#include "analyzers/hooks.hpp"
#include "analyzers/languages.hpp"
#include "analyzers/tree.hpp"
#include "common/facts_builder.hpp"
#include "text/unicode.hpp"

namespace trelvane::testing {

using analyzers::Cursor;
using analyzers::grammar_tables;
using analyzers::GrammarTables;
using analyzers::HookContext;
using analyzers::LanguageHooks;
using analyzers::node_text;
using analyzers::ParserHandle;
using analyzers::TreeHandle;

namespace {

using Predicate = std::function<bool(TSNode)>;

// All children of the node, named and anonymous, in order.
std::vector<TSNode> children(TSNode node) {
    // The cursor visits every child in order; anonymous tokens such as punctuation are kept, and
    // callers test ts_node_is_named where that matters.
    std::vector<TSNode> out;
    Cursor holder(node);
    TSTreeCursor* cursor = holder.get();
    for (bool more = ts_tree_cursor_goto_first_child(cursor); more; more = ts_tree_cursor_goto_next_sibling(cursor)) {
        out.push_back(ts_tree_cursor_current_node(cursor));
    }
    return out;
}

std::vector<TSNode> named_children(TSNode node) {
    std::vector<TSNode> out = children(node);
    // Keeps named children, extras included, which callers skip with ts_node_is_extra.
    std::erase_if(out, [](TSNode child) { return !ts_node_is_named(child); });
    return out;
}

std::optional<TSNode> child_by_field(TSNode node, std::string_view name) {
    const TSNode child = ts_node_child_by_field_name(node, name.data(), static_cast<std::uint32_t>(name.size()));
    // A missing field gives a null node, which is turned into nullopt.
    return ts_node_is_null(child) ? std::nullopt : std::optional(child);
}

// The metrics of the functions of one file, each definition transcribed as it reads.
class Reference {
public:
    // Holds references only, so the HookContext and the text it refers to must outlive the
    // Reference.
    explicit Reference(const HookContext& context) : context_(context), hooks_(context.grammar().hooks()) {}

    // Each measure comes from its own walk over the function; nesting starts at depth 0 from the
    // body, and a function with no body field gets nesting 0.
    [[nodiscard]] facts::Measures measure(TSNode function) const {
        const auto body = child_by_field(function, "body");
        return facts::Measures{
            .parameters = parameter_count(function),
            .decisions = decision_points(function),
            .return_paths = return_paths(function),
            .statements = statement_count(function),
            .nesting = body ? deepest_block(*body, 0, false) : 0,
            .body_is_empty = body_is_empty(function),
        };
    }

    // Only named nodes qualify, so an anonymous token spelled like a function kind is never taken
    // for a function.
    [[nodiscard]] bool is_function(TSNode node) const {
        return ts_node_is_named(node) && hooks_.is_function(ts_node_type(node));
    }

private:
    // Yields empty text when node_text gives no value.
    [[nodiscard]] std::string_view text_of(TSNode node) const { return node_text(node, context_.text()).value_or(""); }

    // A function below the one measured.
    [[nodiscard]] bool is_nested_function(TSNode node) const { return is_function(node); }

    // The nested-function test comes first, so a nested function and everything below it adds 0;
    // only named nodes are offered to the predicate.
    [[nodiscard]] std::uint32_t count_nodes_in(TSNode node, const Predicate& predicate) const {
        if (is_nested_function(node)) {
            return 0;
        }
        std::uint32_t count = ts_node_is_named(node) && predicate(node) ? 1 : 0;
        for (const TSNode child : children(node)) {
            count += count_nodes_in(child, predicate);
        }
        return count;
    }

    [[nodiscard]] std::uint32_t decision_points(TSNode function) const {
        std::uint32_t count = 0;
        // The walk starts at the function's children, not the function itself: count_nodes_in
        // returns 0 at any function node and would otherwise skip the function being measured.
        for (const TSNode child : children(function)) {
            count += count_nodes_in(child, [this](TSNode node) { return hooks_.is_decision(node, context_); });
        }
        return count;
    }

    [[nodiscard]] std::uint32_t return_paths(TSNode function) const {
        std::uint32_t count = 0;
        for (const TSNode child : children(function)) {
            count += count_nodes_in(child, [this](TSNode node) { return hooks_.is_return(ts_node_type(node)); });
        }
        // Adds one when the hook finds an implicit tail value, so a body ending in a tail
        // expression counts a return path with no return statement.
        return count + (hooks_.has_implicit_tail_return(function, context_) ? 1 : 0);
    }

    [[nodiscard]] std::uint32_t statement_count(TSNode function) const {
        const auto body = child_by_field(function, "body");
        if (!body) {
            return 0;
        }
        // An expression body, such as an arrow function's or a lambda's, counts as exactly one
        // statement.
        if (!hooks_.is_block(ts_node_type(*body))) {
            return 1;
        }
        return count_block_statements(*body);
    }

    // Each non-extra named child is one statement plus the statements in blocks nested inside it.
    // For "a(); if (x) { b(); c(); } else { d(); }" that is 1 + (1 + 3) = 5.
    [[nodiscard]] std::uint32_t count_block_statements(TSNode block) const {
        std::uint32_t count = 0;
        for (const TSNode child : named_children(block)) {
            if (!ts_node_is_extra(child)) {
                count += 1 + count_nested_statements(child);
            }
        }
        return count;
    }

    // Outside blocks this only recurses, so a statement not wrapped in a block, like y() in "if
    // (x) y();", adds nothing; that function gets s1.
    [[nodiscard]] std::uint32_t count_nested_statements(TSNode node) const {
        if (is_nested_function(node)) {
            return 0;
        }
        if (ts_node_is_named(node) && hooks_.is_block(ts_node_type(node))) {
            return count_block_statements(node);
        }
        std::uint32_t count = 0;
        for (const TSNode child : children(node)) {
            count += count_nested_statements(child);
        }
        return count;
    }

    // Returns the deepest level found below node. When alternative is true, node is its parent's
    // alternative field, and a conditional directly under it adds no level. So in "if (a) {} else
    // if (b) {}" the second if stays at depth 1, while "else { if (b) {} }" reaches 2.
    [[nodiscard]] std::uint32_t deepest_block(TSNode node, std::uint32_t depth, bool alternative) const {
        const auto alt = child_by_field(node, "alternative");
        std::uint32_t best = depth;
        for (const TSNode child : children(node)) {
            if (is_nested_function(child)) {
                continue;
            }
            const std::string_view kind = ts_node_type(child);
            const bool increments = ts_node_is_named(child) && hooks_.is_nesting(kind) &&
                                    !(alternative && hooks_.is_conditional(kind));
            // ts_node_eq picks out the very alternative child, not merely a child of the same
            // kind.
            const bool child_is_alternative = alt && ts_node_eq(child, *alt);
            best = std::max(best, deepest_block(child, depth + (increments ? 1 : 0), child_is_alternative));
        }
        return best;
    }

    [[nodiscard]] std::uint32_t parameter_count(TSNode function) const {
        // A single parameter field, as in the arrow function "x => x * 2", counts as 1 with no
        // receiver check.
        if (child_by_field(function, "parameter")) {
            return 1;
        }
        const auto parameters = child_by_field(function, "parameters");
        if (!parameters) {
            return 0;
        }
        std::uint32_t count = 0;
        std::size_t index = 0;
        for (const TSNode child : named_children(*parameters)) {
            if (ts_node_is_extra(child)) {
                continue;
            }
            // Only the first non-extra parameter may be a receiver; its text is trimmed before the
            // hook sees it, so "def d(a, self)" keeps self.
            const bool receiver = index == 0 && hooks_.is_receiver(ts_node_type(child), text::trim(text_of(child)));
            ++index;
            // The count saturates at the uint32 maximum instead of wrapping to 0.
            if (!receiver && count < std::numeric_limits<std::uint32_t>::max()) {
                ++count;
            }
        }
        return count;
    }

    [[nodiscard]] bool body_is_empty(TSNode function) const {
        const auto body = child_by_field(function, "body");
        // A missing or expression body is never empty. all_of is true for a block with no named
        // children, so "{}" is empty, while any extra child, such as a comment, makes the block
        // non-empty.
        if (!body || !hooks_.is_block(ts_node_type(*body))) {
            return false;
        }
        return std::ranges::all_of(named_children(*body), [this](TSNode child) {
            return !ts_node_is_extra(child) && hooks_.is_placeholder(ts_node_type(child), text_of(child));
        });
    }

    const HookContext& context_;
    // Taken from context_'s grammar at construction.
    const LanguageHooks& hooks_;
};

// The depth of the tree below the node, the node itself at depth 1; counted with a cursor.
std::size_t tree_depth(TSNode root) {
    // Iterative, so a very deep tree is measured without recursion; the recursive helpers run only
    // on trees this finds shallow enough.
    Cursor holder(root);
    TSTreeCursor* cursor = holder.get();
    std::size_t depth = 1;
    std::size_t deepest = 1;
    for (;;) {
        // The walk descends first. Otherwise it moves to the next sibling, climbing while there is
        // none, and ends when the climb fails at the root.
        if (ts_tree_cursor_goto_first_child(cursor)) {
            deepest = std::max(deepest, ++depth);
            continue;
        }
        while (!ts_tree_cursor_goto_next_sibling(cursor)) {
            if (!ts_tree_cursor_goto_parent(cursor)) {
                return deepest;
            }
            --depth;
        }
    }
}

void collect(const Reference& reference, TSNode node, std::vector<ReferenceFunction>& out) {
    // Pre-order records a function before the functions inside it; the index-by-index comparison
    // below relies on the analyzer listing functions in the same order.
    if (reference.is_function(node)) {
        out.push_back({ts_node_start_byte(node), ts_node_end_byte(node), reference.measure(node)});
    }
    for (const TSNode child : children(node)) {
        collect(reference, child, out);
    }
}

}  // namespace

// Returns nullopt when the grammar won't load, parsing yields no tree, the tree has an error, or
// its depth exceeds REFERENCE_DEPTH_LIMIT.
std::optional<std::vector<ReferenceFunction>> reference_functions(const source::SourceFile& file) {
    const GrammarTables& tables = grammar_tables(file);
    ParserHandle parser(ts_parser_new());
    if (!ts_parser_set_language(parser.get(), tables.grammar())) {
        return std::nullopt;
    }
    const std::string_view text = file.text();
    // The length is narrowed to uint32 for the tree-sitter API.
    const auto length = static_cast<std::uint32_t>(text.size());
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the length is passed beside it
    TreeHandle tree(ts_parser_parse_string(parser.get(), nullptr, text.data(), length));
    if (!tree) {
        return std::nullopt;
    }
    const TSNode root = ts_tree_root_node(tree.get());
    // The depth check runs before any recursive helper touches the tree.
    if (ts_node_has_error(root) || tree_depth(root) > REFERENCE_DEPTH_LIMIT) {
        return std::nullopt;
    }
    // context must stay alive through collect, since the Reference keeps references into it.
    const HookContext context(text, tables);
    std::vector<ReferenceFunction> functions;
    collect(Reference(context), root, functions);
    return functions;
}

std::vector<std::string> reference_differences(const analyzers::SourceFacts& facts) {
    const auto reference = reference_functions(facts.file());
    // A file the reference cannot measure is not compared at all.
    if (!reference) {
        return {};
    }
    const std::vector<facts::FunctionFact>& functions = facts.functions();
    std::vector<std::string> differences;
    const std::string where = facts.file().display() + ": ";
    // With differing counts the indices no longer line up, so only the counts are reported.
    if (functions.size() != reference->size()) {
        differences.push_back(where + std::to_string(functions.size()) + " functions, the reference finds " +
                              std::to_string(reference->size()));
        return differences;
    }
    for (std::size_t i = 0; i < functions.size(); ++i) {
        const facts::FunctionFact& fact = functions[i];
        const ReferenceFunction& expected = (*reference)[i];
        const std::string at = where + "function " + std::to_string(i) + " at " + std::to_string(fact.range.start()) +
                               ".." + std::to_string(fact.range.end());
        // Ranges are compared first; a range mismatch alone is reported for that index, and its
        // measures are not compared.
        if (fact.range.start() != expected.start || fact.range.end() != expected.end) {
            differences.push_back(at + ": the reference's function is at " + std::to_string(expected.start) + ".." +
                                  std::to_string(expected.end));
        } else if (static_cast<const facts::Measures&>(fact) != expected.measures) {
            differences.push_back(at + ": meter " + measures_text(fact) + ", reference " +
                                  measures_text(expected.measures));
        }
    }
    return differences;
}

}  // namespace trelvane::testing
