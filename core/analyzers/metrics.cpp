#include "analyzers/metrics.hpp"

#include <limits>

#include "text/unicode.hpp"

namespace trelvane::analyzers::metrics {

namespace {

// Whether the node of the last frame is the "alternative" field child of the node before it.
template <class Frame>
bool is_alternative(std::vector<Frame>& frames, const GrammarTables& tables) {
    Frame& self = frames.back();
    if (self.alternative < 0) {
        const auto alternative = field(frames[frames.size() - 2].node, tables.fields().alternative);
        self.alternative = (alternative && ts_node_eq(*alternative, self.node)) ? 1 : 0;
    }
    return self.alternative == 1;
}

// The nesting depth of a named child, of kind `flags`, of the last frame's node.
template <class Frame>
std::uint32_t child_depth(std::vector<Frame>& frames, std::uint16_t flags, const GrammarTables& tables) {
    const bool opens = (flags & GrammarTables::Nesting) != 0 &&
                       !((flags & GrammarTables::Conditional) != 0 && is_alternative(frames, tables));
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

Meter::Meter(const HookContext& context, TSNode any)
    : context_(context), hooks_(context.grammar().hooks()), tables_(context.grammar()), cursor_(any) {}

// Opens the function the walk enters, with the frame that closes it.
void Meter::open(const TSNode& function, std::size_t slot) {
    TSTreeCursor* cursor = cursor_.get();
    const GrammarTables::Fields& fields = tables_.fields();
    Open f{.node = function, .body = field(function, fields.body), .slot = slot, .measures = {}, .parameters = {}};
    // A "parameter" field child is the one parameter; else the walk counts the children of the
    // "parameters" one as it passes them.
    if (field(function, fields.parameter)) {
        f.measures.parameters = 1;
    } else {
        f.parameters = field(function, fields.parameters);
    }
    if (f.body) {
        f.body_is_block = tables_.is(*f.body, GrammarTables::Block);
        f.measures.statements = f.body_is_block ? 0 : 1;
        f.measures.body_is_empty = f.body_is_block && block_is_empty(cursor, *f.body, context_.text(), hooks_);
    }
    open_.push_back(f);
    frames_.push_back(Frame::opening(function, static_cast<std::uint32_t>(open_.size() - 1)));
}

bool Meter::close(Left& left) {
    Open& f = open_.back();
    f.measures.return_paths += hooks_.has_implicit_tail_return(f.node, context_) ? 1 : 0;
    left = Left{f.slot, f.measures};
    open_.pop_back();
    return true;
}

// A function below another one: a statement of the enclosing function where it stands in a block,
// adding nothing else to it; a body that is itself a function is searched for nesting.
void Meter::enter_nested(const TSNode& node, std::size_t slot) {
    const Frame& parent = frames_.back();
    Open& enclosing = open_[parent.function];
    if (parent.opens && enclosing.body && ts_node_eq(node, *enclosing.body)) {
        enclosing.measures.nesting = std::max(enclosing.measures.nesting, nesting_below(node));
    } else if (parent.statements == Block && !ts_node_is_extra(node)) {
        ++enclosing.measures.statements;
    }
    open(node, slot);
}

// A child of a function node: its body, its parameter list or another part of it.
Meter::Frame Meter::step_below_function(const TSNode& child, std::uint16_t flags) {
    const Frame& parent = frames_.back();
    Open& f = open_[parent.function];
    if (f.body && ts_node_eq(child, *f.body)) {
        count_by_kind(child, flags, f.measures);
        return Frame::body_of(child, parent.function, f.body_is_block ? Block : Off);
    }
    Frame out = step(child, flags);
    out.parameter_list = f.parameters && ts_node_eq(child, *f.parameters);
    return out;
}

// Counts a child of the function's parameter list: each named, non-extra one but a leading
// receiver (saturating).
void Meter::count_parameter(const TSNode& node, std::uint16_t flags, Open& f) {
    if ((flags & GrammarTables::Named) == 0 || ts_node_is_extra(node)) {
        return;
    }
    const bool receiver = f.first_parameter &&
                          hooks_.is_receiver(kind_of(node), text::trim(node_text(node, context_.text()).value_or("")));
    f.first_parameter = false;
    if (!receiver && f.measures.parameters < std::numeric_limits<std::uint32_t>::max()) {
        ++f.measures.parameters;
    }
}

// A named node of one of the COUNTED_KINDS: a decision point or an explicit return.
void Meter::count_kind(const TSNode& node, std::uint16_t flags, facts::Measures& m) {
    m.decisions += (flags & GrammarTables::Decision) != 0 && hooks_.is_decision(node, context_) ? 1 : 0;
    m.return_paths += (flags & GrammarTables::Return) != 0 ? 1 : 0;
}

// The depth of a named nesting child of the last frame's node (an else-if adds no level).
std::uint32_t Meter::nested_depth(std::uint16_t flags) { return child_depth(frames_, flags, tables_); }

// The deepest nesting below a function that is the body of another function: that function's
// nesting reaches into it (and no further than the functions nested in it).
std::uint32_t Meter::nesting_below(const TSNode& node) {
    std::uint32_t best = 0;
    walk_below(cursor_.get(), node, below_, Frame::search_root(node),
               [&](std::vector<Frame>& path, TSNode child, Frame& out) {
                   const std::uint16_t kind = tables_.flags(child);
                   const bool named = (kind & GrammarTables::Named) != 0;
                   const std::uint16_t flags = named ? kind : 0;
                   if ((flags & GrammarTables::Function) != 0) {
                       return false;
                   }
                   out = Frame::searched(child, named ? child_depth(path, flags, tables_) : path.back().depth);
                   best = std::max(best, out.depth);
                   return true;
               });
    return best;
}

}  // namespace trelvane::analyzers::metrics
