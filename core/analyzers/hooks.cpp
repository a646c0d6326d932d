#include "analyzers/hooks.hpp"

#include "text/unicode.hpp"

namespace trelvane::analyzers {

std::optional<std::string_view> node_text(TSNode node, std::string_view text) {
    const uint32_t start = ts_node_start_byte(node);
    const uint32_t end = ts_node_end_byte(node);
    if (start > end || end > text.size() || !text::is_char_boundary(text, start) ||
        !text::is_char_boundary(text, end)) {
        return std::nullopt;
    }
    return text.substr(start, end - start);
}

namespace {

thread_local const std::vector<TSNode>* published_path = nullptr;

// How far from the end of the path a node is looked for: the hooks ask for parents and
// grandparents of the node the walk stands on.
constexpr std::size_t PATH_REACH = 4;

}  // namespace

WalkPath::WalkPath(const std::vector<TSNode>& path) : previous_(published_path) { published_path = &path; }

WalkPath::~WalkPath() { published_path = previous_; }

std::optional<TSNode> parent_of(TSNode node) {
    if (const std::vector<TSNode>* path = published_path) {
        const std::size_t size = path->size();
        for (std::size_t i = size; i > 0 && size - i < PATH_REACH; --i) {
            if (ts_node_eq((*path)[i - 1], node)) {
                if (i == 1) {
                    return std::nullopt;
                }
                return (*path)[i - 2];
            }
        }
    }
    const TSNode parent = ts_node_parent(node);
    if (ts_node_is_null(parent)) {
        return std::nullopt;
    }
    return parent;
}

}  // namespace trelvane::analyzers
