/*
 * Builds a grammar's lookup tables: ids for the shared fields and for the hooks' own field names,
 * and one flag word per symbol taken from the hook tests and kind lists. The walk then classifies
 * a node with one lookup. HookContext::parent_of finds a parent on the walk's path before it falls
 * back to asking the tree.
 */
#include "analyzers/grammar_tables.hpp"

#include <string_view>

namespace trelvane::analyzers {

namespace {

// The grammar's id of the named field; 0 when it has none.
TSFieldId field_id(const TSLanguage* grammar, std::string_view name) {
    return ts_language_field_id_for_name(grammar, name.data(), static_cast<std::uint32_t>(name.size()));
}

// How far from the end of the walk's path a node is looked for: the hooks ask for parents and
// grandparents of the node the walk stands on.
constexpr std::size_t PATH_REACH = 4;

}  // namespace

GrammarTables::GrammarTables(const TSLanguage* grammar, const LanguageHooks& hooks)
    : grammar_(grammar),
      hooks_(&hooks),
      fields_{
          .body = field_id(grammar, "body"),
          .name = field_id(grammar, "name"),
          .parameters = field_id(grammar, "parameters"),
          .parameter = field_id(grammar, "parameter"),
          .arguments = field_id(grammar, "arguments"),
          .alternative = field_id(grammar, "alternative"),
      } {
    // Kept in the order of hooks.fields, so a hook's field position selects its grammar id here.
    for (const std::string_view name : hooks.fields) {
        hook_fields_.push_back(field_id(grammar, name));
    }
    const std::uint32_t count = ts_language_symbol_count(grammar);
    // Indexed by symbol id. A symbol without a name keeps flags 0.
    flags_.resize(count);
    for (std::uint32_t symbol = 0; symbol < count; ++symbol) {
        const char* type = ts_language_symbol_name(grammar, static_cast<TSSymbol>(symbol));
        if (type == nullptr) {
            continue;
        }
        const std::string_view kind(type);
        flags_[symbol] = static_cast<std::uint16_t>(
            (hooks.is_function(kind) ? Function : 0) | (hooks.is_nesting(kind) ? Nesting : 0) |
            (hooks.is_block(kind) ? Block : 0) | (hooks.is_conditional(kind) ? Conditional : 0) |
            (hooks.is_return(kind) ? Return : 0) | (hooks.is_access(kind) ? Access : 0) |
            (kind_in(hooks.callee_kinds, kind) ? Callee : 0) | (kind_in(hooks.import_kinds, kind) ? Import : 0) |
            (kind_in(hooks.decision_kinds, kind) ? Decision : 0) | (kind_in(hooks.comment_kinds, kind) ? Comment : 0) |
            (ts_language_symbol_type(grammar, static_cast<TSSymbol>(symbol)) == TSSymbolTypeRegular ? Named : 0));
    }
}

std::optional<TSNode> HookContext::parent_of(TSNode node) const {
    if (path_ != nullptr) {
        const std::vector<TSNode>& path = *path_;
        const std::size_t size = path.size();
        // Example: with a path of 6 nodes, only indices 5, 4, 3 and 2 are checked. A match at
        // index 0, the walk's first node, has no parent on the path and gives none. A node not
        // found among these asks the tree.
        for (std::size_t i = size; i > 0 && size - i < PATH_REACH; --i) {
            if (ts_node_eq(path[i - 1], node)) {
                if (i == 1) {
                    return std::nullopt;
                }
                return path[i - 2];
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
