#pragma once

// The per-language hook table. Only code under analyzers/ includes this header (it exposes
// tree-sitter nodes); everything else sees facts.

#include <tree_sitter/api.h>

#include <algorithm>
#include <optional>
#include <span>
#include <vector>
#include <string_view>

#include "facts/facts.hpp"

namespace trelvane::analyzers {

// A call's callee node and the kind of call.
struct Callee {
    TSNode node;
    facts::CallKind kind;
};

// Fourteen questions about syntax nodes, answered per language. Kinds are ts_node_type names;
// `text` is the whole file text.
struct LanguageHooks {
    bool (*is_function)(std::string_view kind);
    bool (*is_nesting)(std::string_view kind);
    bool (*is_block)(std::string_view kind);
    bool (*is_conditional)(std::string_view kind);
    bool (*is_decision)(TSNode node, std::string_view text);
    bool (*is_return)(std::string_view kind);
    // The statement's kind and its text (untrimmed).
    bool (*is_placeholder)(std::string_view kind, std::string_view node_text);
    // The first parameter's kind and its text trimmed of white space.
    bool (*is_receiver)(std::string_view kind, std::string_view trimmed_text);
    bool (*is_abstract)(TSNode function, std::string_view text);
    std::optional<Callee> (*callee)(TSNode node, std::string_view text);
    bool (*is_access)(std::string_view kind);
    std::optional<TSNode> (*import)(TSNode node, std::string_view text);
    std::optional<facts::CommentKind> (*comment_kind)(TSNode node, std::string_view text);
    bool (*has_implicit_tail_return)(TSNode function, std::string_view text);

    // The only kinds for which `callee`, `import` and `is_decision` may answer, so that the walk
    // asks them of no other node; `comment_kind` answers only for extras and the kinds listed here.
    std::span<const std::string_view> callee_kinds;
    std::span<const std::string_view> import_kinds;
    std::span<const std::string_view> decision_kinds;
    std::span<const std::string_view> comment_kinds;
};

// Helpers shared by the hook tables.
inline std::string_view kind_of(TSNode node) { return ts_node_type(node); }

inline std::optional<TSNode> field(TSNode node, std::string_view name) {
    const TSNode child = ts_node_child_by_field_name(node, name.data(), static_cast<uint32_t>(name.size()));
    if (ts_node_is_null(child)) {
        return std::nullopt;
    }
    return child;
}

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

// The path of nodes from the root to the node a walk stands on, published for the thread while
// the walk runs, so that a hook asking for the parent of that node or of one of its nearest
// ancestors is answered without a search from the root.
class WalkPath {
public:
    explicit WalkPath(const std::vector<TSNode>& path);
    ~WalkPath();
    WalkPath(const WalkPath&) = delete;
    WalkPath& operator=(const WalkPath&) = delete;

private:
    const std::vector<TSNode>* previous_;
};

// The node's parent (ts_node_parent), from the published path when the node lies near its end.
std::optional<TSNode> parent_of(TSNode node);

}  // namespace trelvane::analyzers
