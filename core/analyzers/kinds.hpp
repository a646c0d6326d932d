#pragma once

// The answers of the kind-only hooks for every symbol of one grammar, and the ids of the fields the
// walk and the metrics read, resolved once per grammar and hook table, so that the walk compares
// no kind names and searches no field names per node.

#include <tree_sitter/api.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analyzers/hooks.hpp"

namespace trelvane::analyzers {

class KindTable {
public:
    enum Flag : std::uint16_t {
        Function = 1U << 0U,
        Nesting = 1U << 1U,
        Block = 1U << 2U,
        Conditional = 1U << 3U,
        Return = 1U << 4U,
        Access = 1U << 5U,
        // The node hooks that may answer for the kind.
        Callee = 1U << 6U,
        Import = 1U << 7U,
        Decision = 1U << 8U,
        Comment = 1U << 9U,
        // The kind is a named node kind.
        Named = 1U << 10U,
        // The kinds that may give a fact.
        Facts = Function | Comment | Callee | Access | Import,
    };

    KindTable(const TSLanguage* grammar, const LanguageHooks& hooks);

    // The table of the grammar and hooks, made on first use.
    static const KindTable& of(const TSLanguage* grammar, const LanguageHooks& hooks);

    // The flags of the node's kind (ts_node_type names the same symbol).
    [[nodiscard]] std::uint16_t flags(TSNode node) const {
        const TSSymbol symbol = ts_node_symbol(node);
        return symbol < flags_.size() ? flags_[symbol] : 0;
    }
    [[nodiscard]] bool is(TSNode node, Flag flag) const { return (flags(node) & flag) != 0; }

    // Field ids of the generic walk; 0 when the grammar has no such field.
    TSFieldId body = 0;
    TSFieldId name = 0;
    TSFieldId parameters = 0;
    TSFieldId parameter = 0;
    TSFieldId arguments = 0;
    TSFieldId alternative = 0;

private:
    std::vector<std::uint16_t> flags_;
};

// The grammar's id of the named field; 0 when it has none.
TSFieldId field_id(const TSLanguage* grammar, std::string_view name);

// The node's child of the field, if any.
inline std::optional<TSNode> field(TSNode node, TSFieldId id) {
    const TSNode child = ts_node_child_by_field_id(node, id);
    if (ts_node_is_null(child)) {
        return std::nullopt;
    }
    return child;
}

}  // namespace trelvane::analyzers
