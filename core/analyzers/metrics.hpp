#pragma once

// The measured quantities of one function. Every question about the syntax goes to the hook
// table; no walk enters a nested function (a named node below the measured one for which
// `is_function` holds), and no walk grows the native stack with the depth of the tree.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analyzers/grammar_tables.hpp"
#include "analyzers/hooks.hpp"
#include "analyzers/tree.hpp"
#include "facts/facts.hpp"

namespace trelvane::analyzers::metrics {

// The metrics of one function: every member of facts::Measures, as defined there, computed in one
// walk of its subtree.
//
// Measures the functions met by one pre-order walk as the walk passes, without a walk of its own:
// the walk enters every node (after its parent) and leaves it (after its subtree); a function's
// measures are final when the walk leaves it. One frame, on the heap, per node of the current path
// from the outermost open function down; nodes outside every function cost nothing.
class Meter {
public:
    // Hooks are asked in `context`, whose grammar tables give the kinds' flags and the fields.
    Meter(const HookContext& context, TSNode any);

    // Enters the node, whose kind has `flags` (GrammarTables::Named included); `slot` identifies it
    // when it is a function.
    [[gnu::always_inline]] void enter(const TSNode& node, std::uint16_t flags, std::size_t slot) {
        if (frames_.empty()) {
            if (slot != NOT_A_FUNCTION) {
                open(node, slot);
            }
            return;
        }
        if (frames_.back().parameter_list) {
            count_parameter(node, flags, open_[frames_.back().function]);
        }
        if (slot != NOT_A_FUNCTION) {
            enter_nested(node, slot);
            return;
        }
        frames_.push_back(frames_.back().opens ? step_below_function(node, flags) : step(node, flags));
    }

    // A function left with its measures.
    struct Left {
        std::size_t slot;
        facts::Measures measures;
    };
    // Enters and leaves at once a node without children; true when it is a function, whose
    // measures are then in `left`.
    [[gnu::always_inline]] bool pass(const TSNode& node, std::uint16_t flags, std::size_t slot, Left& left) {
        if (frames_.empty() && slot == NOT_A_FUNCTION) {
            return false;
        }
        if (slot != NOT_A_FUNCTION || frames_.back().opens) {
            enter(node, flags, slot);
            return leave(left);
        }
        if (frames_.back().parameter_list) {
            count_parameter(node, flags, open_[frames_.back().function]);
        }
        // Only what the node adds counts: without children, it needs no frame.
        static_cast<void>(step(node, flags));
        return false;
    }
    // Leaves the node entered last; true when it is a function, whose measures are then in `left`.
    bool leave(Left& left) {
        if (frames_.empty()) {
            return false;
        }
        const bool opens = frames_.back().opens;
        frames_.pop_back();
        return opens && close(left);
    }

    static constexpr std::size_t NOT_A_FUNCTION = static_cast<std::size_t>(-1);

private:
    // How the statements of a node's children are counted.
    enum StatementMode : std::uint8_t {
        Off,     // not at all
        Nested,  // only inside the blocks found below it
        Block,   // each named, non-extra child is a statement
    };
    static constexpr std::uint32_t NONE = static_cast<std::uint32_t>(-1);
    struct Frame {
        TSNode node;
        std::uint32_t depth;      // nesting level of the node within the body
        std::uint8_t statements;  // a StatementMode, for the node's children
        std::int8_t alternative;  // whether the node is its parent's "alternative": -1 not yet known, else 0 or 1
        bool in_body;
        bool opens;              // the node is the function open_[function]
        std::uint32_t function;  // index into open_, or NONE in a search below a nested function
        bool parameter_list;     // the node is the parameter list of open_[function]

        // The function open_[function] itself.
        static Frame opening(const TSNode& node, std::uint32_t function) {
            return {node, 0, Off, 0, false, true, function, false};
        }
        // The body of open_[function], whose children are statements in `statements` mode.
        static Frame body_of(const TSNode& node, std::uint32_t function, StatementMode statements) {
            return {node, 0, statements, 0, true, false, function, false};
        }
        // A child of `parent` that is not a function, before `step` counts what it adds. (Made in a
        // named local: g++ 12 then keeps it in registers on this, the walk's hottest path.)
        static Frame child_of(const Frame& parent, const TSNode& node) {
            Frame out{node, 0, Off, -1, parent.in_body, false, parent.function, false};
            return out;
        }
        // The root and the nodes of a search for nesting that counts for no open function.
        static Frame search_root(const TSNode& node) { return {node, 0, Off, 0, true, false, NONE, false}; }
        static Frame searched(const TSNode& node, std::uint32_t depth) {
            return {node, depth, Off, -1, true, false, NONE, false};
        }
    };
    struct Open {
        TSNode node;
        std::optional<TSNode> body;
        bool body_is_block = false;
        std::size_t slot;
        facts::Measures measures;
        std::optional<TSNode> parameters;  // the parameter list, whose children the walk counts
        bool first_parameter = true;       // no parameter counted yet
    };

    // The frame of a child of the last frame's node, which lies inside a function but is not the
    // function itself; counts what the child adds to that function.
    [[gnu::always_inline]] Frame step(const TSNode& child, std::uint16_t flags) {
        const Frame& parent = frames_.back();
        facts::Measures& m = open_[parent.function].measures;
        const bool named = (flags & GrammarTables::Named) != 0;
        Frame out = Frame::child_of(parent, child);
        switch (static_cast<StatementMode>(parent.statements)) {
            case Block:
                if (named && !ts_node_is_extra(child)) {
                    ++m.statements;
                    out.statements = (flags & GrammarTables::Block) != 0 ? Block : Nested;
                }
                break;
            case Nested: out.statements = named && (flags & GrammarTables::Block) != 0 ? Block : Nested; break;
            case Off: break;
        }
        count_by_kind(child, flags, m);
        if (parent.in_body) {
            out.depth = named && (flags & GrammarTables::Nesting) != 0 ? nested_depth(flags) : parent.depth;
            m.nesting = std::max(m.nesting, out.depth);
        }
        return out;
    }

    // The kinds that add to a measure by themselves, wherever they stand below a function (its
    // body included): decision points and explicit returns.
    static constexpr std::uint16_t COUNTED_KINDS = GrammarTables::Decision | GrammarTables::Return;
    // Counts what the node adds to `m` by its kind: nothing unless it is named and of a counted kind.
    [[gnu::always_inline]] void count_by_kind(const TSNode& node, std::uint16_t flags, facts::Measures& m) {
        if ((flags & GrammarTables::Named) != 0 && (flags & COUNTED_KINDS) != 0) {
            count_kind(node, flags, m);
        }
    }

    void open(const TSNode& function, std::size_t slot);
    bool close(Left& left);
    void enter_nested(const TSNode& node, std::size_t slot);
    Frame step_below_function(const TSNode& child, std::uint16_t flags);
    void count_parameter(const TSNode& node, std::uint16_t flags, Open& f);
    void count_kind(const TSNode& node, std::uint16_t flags, facts::Measures& m);
    std::uint32_t nested_depth(std::uint16_t flags);
    std::uint32_t nesting_below(const TSNode& node);

    const HookContext& context_;
    const LanguageHooks& hooks_;
    const GrammarTables& tables_;
    Cursor cursor_;
    std::vector<Frame> frames_;
    std::vector<Frame> below_;
    std::vector<Open> open_;
};

}  // namespace trelvane::analyzers::metrics
