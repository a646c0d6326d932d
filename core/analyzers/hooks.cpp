/*
 * Gives the file text under a node, but only when the node's byte range fits that text.
 */
#include "analyzers/hooks.hpp"

#include "text/unicode.hpp"

namespace trelvane::analyzers {

std::optional<std::string_view> node_text(TSNode node, std::string_view text) {
    const uint32_t start = ts_node_start_byte(node);
    const uint32_t end = ts_node_end_byte(node);
    // A range past the end of the text or inside a multibyte character gives nothing.
    if (start > end || end > text.size() || !text::is_char_boundary(text, start) ||
        !text::is_char_boundary(text, end)) {
        return std::nullopt;
    }
    return text.substr(start, end - start);
}

}  // namespace trelvane::analyzers
