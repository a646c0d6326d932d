#pragma once

// Owning holders for tree-sitter objects, and a subtree walk that keeps its path on the heap (the
// metrics search below a function that is another's body with it).

#include <tree_sitter/api.h>

#include <memory>
#include <vector>

namespace trelvane::analyzers {

struct ParserDeleter {
    void operator()(TSParser* parser) const { ts_parser_delete(parser); }
};
struct TreeDeleter {
    void operator()(TSTree* tree) const { ts_tree_delete(tree); }
};
using ParserHandle = std::unique_ptr<TSParser, ParserDeleter>;
using TreeHandle = std::unique_ptr<TSTree, TreeDeleter>;

// A tree cursor released on scope exit; reset to each subtree it walks.
class Cursor {
public:
    explicit Cursor(TSNode node) : cursor_(ts_tree_cursor_new(node)) {}
    ~Cursor() { ts_tree_cursor_delete(&cursor_); }
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    TSTreeCursor* get() { return &cursor_; }

private:
    TSTreeCursor cursor_;
};

// Visits every node strictly below `root` in pre-order with the tree cursor, keeping one frame per
// level of the current path on a heap stack (`frames`, reused between walks). `enter(frames,
// child, child_frame)` sees the frames from the root down to the child's parent, fills the child's
// frame and returns whether to descend into the child.
template <class Frame, class Enter>
void walk_below(TSTreeCursor* cursor, TSNode root, std::vector<Frame>& frames, const Frame& root_frame, Enter&& enter) {
    ts_tree_cursor_reset(cursor, root);
    frames.clear();
    frames.push_back(root_frame);
    if (!ts_tree_cursor_goto_first_child(cursor)) {
        return;
    }
    for (;;) {
        Frame child{};
        if (enter(frames, ts_tree_cursor_current_node(cursor), child) && ts_tree_cursor_goto_first_child(cursor)) {
            frames.push_back(child);
            continue;
        }
        while (!ts_tree_cursor_goto_next_sibling(cursor)) {
            if (frames.size() == 1) {
                return;
            }
            ts_tree_cursor_goto_parent(cursor);
            frames.pop_back();
        }
    }
}

}  // namespace trelvane::analyzers
