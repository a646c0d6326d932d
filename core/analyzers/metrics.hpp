#pragma once

// The measured quantities of one function. Every question about the syntax goes to the hook
// table; no walk enters a nested function (a named node below the measured one for which
// `is_function` holds), and no walk grows the native stack with the depth of the tree.

#include <cstdint>
#include <string_view>
#include <vector>

#include "analyzers/hooks.hpp"
#include "analyzers/tree.hpp"

namespace trelvane::analyzers::metrics {

// Parameters of the "parameter" or "parameters" field child, without a leading receiver;
// saturates at the largest 32-bit value.
std::uint32_t parameter_count(TSNode function, std::string_view text, const LanguageHooks& hooks);
// Decision points below the function node (its parameter list included), without a base of 1.
std::uint32_t decision_points(TSNode function, std::string_view text, const LanguageHooks& hooks);
// Explicit returns below the function node, plus one for an implicit tail return.
std::uint32_t return_paths(TSNode function, std::string_view text, const LanguageHooks& hooks);
// Statements of the body block and of every block nested in them.
std::uint32_t statement_count(TSNode function, const LanguageHooks& hooks);
// The deepest nesting level below `node`, which itself stands at `depth`; `alternative` tells
// that the node is its parent's "alternative" field child (an else-if does not add a level).
std::uint32_t deepest_block(TSNode node, std::uint32_t depth, bool alternative, const LanguageHooks& hooks);
// Whether the body block holds nothing but placeholder statements.
bool body_is_empty(TSNode function, std::string_view text, const LanguageHooks& hooks);

// Named nodes in the subtree of `node` (itself included) for which `holds(node)` is true, outside
// nested functions; 0 when `node` is itself a function.
template <class Predicate>
std::uint32_t count_nodes_in(TSNode node, const LanguageHooks& hooks, Predicate&& holds);
// Named, non-extra children of a block plus the statements nested in each of them.
std::uint32_t count_block_statements(TSNode block, const LanguageHooks& hooks);
// Statements of the blocks inside `node`, outside nested functions.
std::uint32_t count_nested_statements(TSNode node, const LanguageHooks& hooks);

// Everything absorbed for one function, computed in one walk of its subtree.
struct Measures {
    std::uint32_t parameters = 0;
    std::uint32_t decisions = 0;
    std::uint32_t return_paths = 0;
    std::uint32_t statements = 0;
    std::uint32_t nesting = 0;
    bool body_is_empty = false;
};

// Reusable work space for `measure`, so that measuring many functions allocates nothing per node.
struct Scratch {
    struct Frame {
        TSNode node;
        std::uint32_t depth;
        std::uint8_t statements;  // a StatementMode
        std::int8_t alternative;  // -1 not yet known, else 0 or 1
        bool in_body;
    };
    explicit Scratch(TSNode any) : cursor(any) {}
    Cursor cursor;
    std::vector<Frame> frames;
};

// The same values as the six operations above, from a single walk below the function.
Measures measure(TSNode function, std::string_view text, const LanguageHooks& hooks, Scratch& scratch);

// A named node for which `is_function` holds.
inline bool is_function_node(TSNode node, const LanguageHooks& hooks) {
    return ts_node_is_named(node) && hooks.is_function(kind_of(node));
}

template <class Predicate>
std::uint32_t count_nodes_in(TSNode node, const LanguageHooks& hooks, Predicate&& holds) {
    if (is_function_node(node, hooks)) {
        return 0;
    }
    std::uint32_t count = (ts_node_is_named(node) && holds(node)) ? 1 : 0;
    struct Frame {};
    std::vector<Frame> frames;
    Cursor cursor(node);
    walk_below(cursor.get(), node, frames, Frame{}, [&](std::vector<Frame>&, TSNode child, Frame&) {
        if (!ts_node_is_named(child)) {
            return true;
        }
        if (hooks.is_function(kind_of(child))) {
            return false;
        }
        count += holds(child) ? 1 : 0;
        return true;
    });
    return count;
}

}  // namespace trelvane::analyzers::metrics
