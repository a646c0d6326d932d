#include "analyzers/metrics.hpp"

#include <algorithm>
#include <limits>

#include "text/unicode.hpp"

namespace trelvane::analyzers::metrics {

namespace {

// How the statements of a node's children are counted.
enum StatementMode : std::uint8_t {
    Off,     // not at all
    Nested,  // only inside the blocks found below it
    Block,   // each named, non-extra child is a statement
};

// The mode of a child whose parent has mode `parent`; counts the child when it is a statement.
StatementMode statement_step(StatementMode parent, TSNode child, bool named, bool block, std::uint32_t& count) {
    switch (parent) {
        case Block:
            if (!named || ts_node_is_extra(child)) {
                return Off;
            }
            ++count;
            return block ? Block : Nested;
        case Nested:
            return block ? Block : Nested;
        case Off:
            break;
    }
    return Off;
}

// Whether the node of the last frame is the "alternative" field child of the node before it.
template <class Frame>
bool is_alternative(std::vector<Frame>& frames, const KindTable& kinds) {
    Frame& self = frames.back();
    if (self.alternative < 0) {
        const auto alternative = field(frames[frames.size() - 2].node, kinds.alternative);
        self.alternative = (alternative && ts_node_eq(*alternative, self.node)) ? 1 : 0;
    }
    return self.alternative == 1;
}

// The nesting depth of a named child, of kind `flags`, of the last frame's node.
template <class Frame>
std::uint32_t child_depth(std::vector<Frame>& frames, std::uint8_t flags, const KindTable& kinds) {
    const bool opens = (flags & KindTable::Nesting) != 0 &&
                       !((flags & KindTable::Conditional) != 0 && is_alternative(frames, kinds));
    return frames.back().depth + (opens ? 1 : 0);
}

std::uint32_t parameter_count(TSTreeCursor* cursor, TSNode function, std::string_view text, const LanguageHooks& hooks,
                              const KindTable& kinds) {
    if (field(function, kinds.parameter)) {
        return 1;
    }
    const auto parameters = field(function, kinds.parameters);
    if (!parameters) {
        return 0;
    }
    std::uint64_t count = 0;
    bool first = true;
    ts_tree_cursor_reset(cursor, *parameters);
    for (bool more = ts_tree_cursor_goto_first_child(cursor); more; more = ts_tree_cursor_goto_next_sibling(cursor)) {
        const TSNode child = ts_tree_cursor_current_node(cursor);
        if (!ts_node_is_named(child) || ts_node_is_extra(child)) {
            continue;
        }
        const bool receiver =
            first && hooks.is_receiver(kind_of(child), text::trim(node_text(child, text).value_or("")));
        first = false;
        count += receiver ? 0 : 1;
    }
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, std::numeric_limits<std::uint32_t>::max()));
}

bool block_is_empty(TSTreeCursor* cursor, TSNode block, std::string_view text, const LanguageHooks& hooks) {
    ts_tree_cursor_reset(cursor, block);
    for (bool more = ts_tree_cursor_goto_first_child(cursor); more; more = ts_tree_cursor_goto_next_sibling(cursor)) {
        const TSNode child = ts_tree_cursor_current_node(cursor);
        if (!ts_node_is_named(child)) {
            continue;
        }
        if (ts_node_is_extra(child) || !hooks.is_placeholder(kind_of(child), node_text(child, text).value_or(""))) {
            return false;
        }
    }
    return true;
}

}  // namespace

Measures measure(TSNode function, std::string_view text, const LanguageHooks& hooks, const KindTable& kinds,
                 Scratch& scratch) {
    using Frame = Scratch::Frame;
    TSTreeCursor* cursor = scratch.cursor.get();
    Measures m;
    m.parameters = parameter_count(cursor, function, text, hooks, kinds);

    const auto body = field(function, kinds.body);
    const bool body_is_block = body && kinds.is(*body, KindTable::Block);
    if (body) {
        m.statements = body_is_block ? 0 : 1;
        m.body_is_empty = body_is_block && block_is_empty(cursor, *body, text, hooks);
    }

    walk_below(cursor, function, scratch.frames, Frame{function, 0, Off, 0, false, true},
               [&](std::vector<Frame>& path, TSNode child, Frame& out) {
                   const Frame& parent = path.back();
                   const bool named = ts_node_is_named(child);
                   const std::uint8_t kind = named ? kinds.flags(child) : 0;
                   const bool is_body = path.size() == 1 && body && ts_node_eq(child, *body);
                   const auto mode = is_body ? (body_is_block ? Block : Off)
                                             : statement_step(static_cast<StatementMode>(parent.statements), child,
                                                              named, (kind & KindTable::Block) != 0, m.statements);
                   // A body that is itself a function is still searched for nesting, and only for it.
                   const bool nested_function = (kind & KindTable::Function) != 0;
                   if (nested_function && !is_body) {
                       return false;
                   }
                   const bool counts = parent.counts && !nested_function;
                   if (named && counts) {
                       m.decisions += hooks.is_decision(child, text) ? 1 : 0;
                       m.return_paths += (kind & KindTable::Return) != 0 ? 1 : 0;
                   }
                   out = Frame{child, 0, mode, -1, is_body || parent.in_body, counts};
                   if (is_body) {
                       out.alternative = 0;
                   } else if (parent.in_body) {
                       out.depth = named ? child_depth(path, kind, kinds) : parent.depth;
                       m.nesting = std::max(m.nesting, out.depth);
                   }
                   return true;
               });

    m.return_paths += hooks.has_implicit_tail_return(function, text) ? 1 : 0;
    return m;
}

}  // namespace trelvane::analyzers::metrics
