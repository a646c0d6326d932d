#pragma once

// The per-language hook table. Only code under analyzers/ includes this header (it exposes
// tree-sitter nodes); everything else sees facts.

#include <tree_sitter/api.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "facts/facts.hpp"

namespace trelvane::analyzers {

class HookContext;

// A call's callee node and the kind of call.
struct Callee {
    TSNode node;
    facts::CallKind kind;
};

// The questions about syntax nodes that every language answers. Kinds are ts_node_type names;
// the node hooks read the file text, field children and parents through the context.
struct LanguageHooks {
    bool (*is_function)(std::string_view kind);
    bool (*is_nesting)(std::string_view kind);
    bool (*is_block)(std::string_view kind);
    bool (*is_conditional)(std::string_view kind);
    bool (*is_decision)(TSNode node, const HookContext& context);
    bool (*is_return)(std::string_view kind);
    // The statement's kind and its text (untrimmed).
    bool (*is_placeholder)(std::string_view kind, std::string_view node_text);
    // The first parameter's kind and its text trimmed of white space.
    bool (*is_receiver)(std::string_view kind, std::string_view trimmed_text);
    bool (*is_abstract)(TSNode function, const HookContext& context);
    std::optional<Callee> (*callee)(TSNode node, const HookContext& context);
    bool (*is_access)(std::string_view kind);
    std::optional<TSNode> (*import)(TSNode node, const HookContext& context);
    std::optional<facts::CommentKind> (*comment_kind)(TSNode node, const HookContext& context);
    bool (*has_implicit_tail_return)(TSNode function, const HookContext& context);

    // The only kinds for which `callee`, `import` and `is_decision` may answer, so that the walk
    // asks them of no other node; `comment_kind` answers only for extras and the kinds listed here.
    std::span<const std::string_view> callee_kinds;
    std::span<const std::string_view> import_kinds;
    std::span<const std::string_view> decision_kinds;
    std::span<const std::string_view> comment_kinds;
    // The fields the node hooks read, each by its position here (see `field_index`).
    std::span<const std::string_view> fields;
};

// The position of a field in a hook table's field list; a name missing from the list does not
// compile.
void a_hook_field_must_be_listed();
consteval std::size_t field_index(std::span<const std::string_view> fields, std::string_view name) {
    const auto found = std::ranges::find(fields, name);
    if (found == fields.end()) {
        a_hook_field_must_be_listed();
    }
    return static_cast<std::size_t>(found - fields.begin());
}

// Helpers shared by the hook tables.
inline std::string_view kind_of(TSNode node) { return ts_node_type(node); }

// Whether the kind is one of the listed kinds.
inline bool kind_in(std::span<const std::string_view> kinds, std::string_view kind) {
    return std::ranges::find(kinds, kind) != kinds.end();
}

// The first child of the node (only named ones when `named_only`) that satisfies the predicate.
template <typename Predicate>
std::optional<TSNode> find_child(TSNode node, bool named_only, Predicate predicate) {
    TSTreeCursor cursor = ts_tree_cursor_new(node);
    std::optional<TSNode> found;
    if (ts_tree_cursor_goto_first_child(&cursor)) {
        do {
            const TSNode child = ts_tree_cursor_current_node(&cursor);
            if ((!named_only || ts_node_is_named(child)) && predicate(child)) {
                found = child;
            }
        } while (!found && ts_tree_cursor_goto_next_sibling(&cursor));
    }
    ts_tree_cursor_delete(&cursor);
    return found;
}

// The node's text when its byte range is valid for the text (ordered, inside, on boundaries).
std::optional<std::string_view> node_text(TSNode node, std::string_view text);

}  // namespace trelvane::analyzers
