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
std::uint32_t child_depth(std::vector<Frame>& frames, std::uint16_t flags, const KindTable& kinds) {
    const bool opens = (flags & KindTable::Nesting) != 0 &&
                       !((flags & KindTable::Conditional) != 0 && is_alternative(frames, kinds));
    return frames.back().depth + (opens ? 1 : 0);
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

Meter::Meter(std::string_view text, const LanguageHooks& hooks, const KindTable& kinds, TSNode any)
    : text_(text), hooks_(hooks), kinds_(kinds), cursor_(any) {}

void Meter::open(TSNode function, std::size_t slot) {
    TSTreeCursor* cursor = cursor_.get();
    Open f{function, field(function, kinds_.body), false, slot, {}, std::nullopt};
    // A "parameter" field child is the one parameter; else the walk counts the children of the
    // "parameters" one as it passes them.
    if (field(function, kinds_.parameter)) {
        f.measures.parameters = 1;
    } else {
        f.parameters = field(function, kinds_.parameters);
    }
    if (f.body) {
        f.body_is_block = kinds_.is(*f.body, KindTable::Block);
        f.measures.statements = f.body_is_block ? 0 : 1;
        f.measures.body_is_empty = f.body_is_block && block_is_empty(cursor, *f.body, text_, hooks_);
    }
    open_.push_back(f);
}

// Counts a child of the function's parameter list: each named, non-extra one but a leading
// receiver (saturating).
void Meter::count_parameter(TSNode node, Open& f) {
    if (!ts_node_is_named(node) || ts_node_is_extra(node)) {
        return;
    }
    const bool receiver =
        f.first_parameter && hooks_.is_receiver(kind_of(node), text::trim(node_text(node, text_).value_or("")));
    f.first_parameter = false;
    if (!receiver && f.measures.parameters < std::numeric_limits<std::uint32_t>::max()) {
        ++f.measures.parameters;
    }
}

// The frame of a child of the last frame's node, which lies inside a function; counts what the child
// adds to that function.
Meter::Frame Meter::step(TSNode child, std::uint16_t kind) {
    Frame& parent = frames_.back();
    Open& f = open_[parent.function];
    Measures& m = f.measures;
    const bool named = ts_node_is_named(child);
    const std::uint16_t flags = named ? kind : 0;
    const bool is_body = parent.opens && f.body && ts_node_eq(child, *f.body);
    const auto mode = is_body ? (f.body_is_block ? Block : Off)
                              : statement_step(static_cast<StatementMode>(parent.statements), child, named,
                                               (flags & KindTable::Block) != 0, m.statements);
    if (named) {
        m.decisions += (flags & KindTable::Decision) != 0 && hooks_.is_decision(child, text_) ? 1 : 0;
        m.return_paths += (flags & KindTable::Return) != 0 ? 1 : 0;
    }
    const bool parameter_list = parent.opens && !is_body && f.parameters && ts_node_eq(child, *f.parameters);
    Frame out{child, 0, mode, -1, is_body || parent.in_body, false, parent.function, parameter_list};
    if (is_body) {
        out.alternative = 0;
    } else if (parent.in_body) {
        out.depth = named ? child_depth(frames_, flags, kinds_) : parent.depth;
        m.nesting = std::max(m.nesting, out.depth);
    }
    return out;
}

// The deepest nesting below a function that is the body of another function: that function's
// nesting reaches into it (and no further than the functions nested in it).
std::uint32_t Meter::nesting_below(TSNode node) {
    std::uint32_t best = 0;
    walk_below(cursor_.get(), node, below_, Frame{node, 0, Off, 0, true, false, NONE, false},
               [&](std::vector<Frame>& path, TSNode child, Frame& out) {
                   const bool named = ts_node_is_named(child);
                   const std::uint16_t flags = named ? kinds_.flags(child) : 0;
                   if ((flags & KindTable::Function) != 0) {
                       return false;
                   }
                   out = Frame{child, named ? child_depth(path, flags, kinds_) : path.back().depth, Off, -1, true,
                               false, NONE, false};
                   best = std::max(best, out.depth);
                   return true;
               });
    return best;
}

void Meter::enter(TSNode node, std::uint16_t flags, std::size_t slot) {
    const bool inside = !frames_.empty() && frames_.back().function != NONE;
    if (inside && frames_.back().parameter_list) {
        count_parameter(node, open_[frames_.back().function]);
    }
    if (slot == NOT_A_FUNCTION) {
        frames_.push_back(inside ? step(node, flags) : Frame{node, 0, Off, -1, false, false, NONE, false});
        return;
    }
    if (inside) {
        // A nested function is a statement of the enclosing one where it stands in a block, and
        // adds nothing else to it; a body that is itself a function is searched for nesting.
        const Frame& parent = frames_.back();
        Open& enclosing = open_[parent.function];
        if (parent.opens && enclosing.body && ts_node_eq(node, *enclosing.body)) {
            enclosing.measures.nesting = std::max(enclosing.measures.nesting, nesting_below(node));
        } else {
            statement_step(static_cast<StatementMode>(parent.statements), node, true,
                           (flags & KindTable::Block) != 0, enclosing.measures.statements);
        }
    }
    open(node, slot);
    frames_.push_back(Frame{node, 0, Off, 0, false, true, static_cast<std::uint32_t>(open_.size() - 1), false});
}

std::optional<Meter::Left> Meter::leave() {
    const Frame frame = frames_.back();
    frames_.pop_back();
    if (!frame.opens) {
        return std::nullopt;
    }
    Open& f = open_.back();
    f.measures.return_paths += hooks_.has_implicit_tail_return(f.node, text_) ? 1 : 0;
    const Left left{f.slot, f.measures};
    open_.pop_back();
    return left;
}

}  // namespace trelvane::analyzers::metrics
