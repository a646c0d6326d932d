#pragma once

// What one grammar read through one hook table gives the walk, built once from both: the answers
// of the kind-only hooks for every symbol, and the ids of the fields that the walk, the metrics and
// the hooks read. The walk then compares no kind names and searches no field names per node.

#include <tree_sitter/api.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analyzers/hooks.hpp"

namespace trelvane::analyzers {

// The node's child of the field, if any (none for the id 0 of a field the grammar lacks).
inline std::optional<TSNode> field(TSNode node, TSFieldId id) {
    const TSNode child = ts_node_child_by_field_id(node, id);
    if (ts_node_is_null(child)) {
        return std::nullopt;
    }
    return child;
}

class GrammarTables {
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

    // Ids of the fields the generic walk and the metrics read; 0 when the grammar has no such field.
    struct Fields {
        TSFieldId body = 0;
        TSFieldId name = 0;
        TSFieldId parameters = 0;
        TSFieldId parameter = 0;
        TSFieldId arguments = 0;
        TSFieldId alternative = 0;
    };

    GrammarTables(const TSLanguage* grammar, const LanguageHooks& hooks);

    [[nodiscard]] const TSLanguage* grammar() const { return grammar_; }
    [[nodiscard]] const LanguageHooks& hooks() const { return *hooks_; }
    [[nodiscard]] const Fields& fields() const { return fields_; }

    // The flags of the node's kind (ts_node_type names the same symbol).
    [[nodiscard]] std::uint16_t flags(TSNode node) const {
        const TSSymbol symbol = ts_node_symbol(node);
        return symbol < flags_.size() ? flags_[symbol] : 0;
    }
    [[nodiscard]] bool is(TSNode node, Flag flag) const { return (flags(node) & flag) != 0; }

    // The id of the hook table's field at `index` in LanguageHooks::fields.
    [[nodiscard]] TSFieldId hook_field(std::size_t index) const { return hook_fields_[index]; }

private:
    const TSLanguage* grammar_;
    const LanguageHooks* hooks_;
    Fields fields_;
    std::vector<TSFieldId> hook_fields_;
    std::vector<std::uint16_t> flags_;
};

// What a node hook may consult besides the node: the file text, the tables of the grammar that
// parsed it, and the path of nodes that a walk stands in (root first; none outside a walk), from
// which the parents of the nodes near its end are answered without a search from the root.
class HookContext {
public:
    HookContext(std::string_view text, const GrammarTables& grammar, const std::vector<TSNode>* path = nullptr)
        : text_(text), grammar_(grammar), path_(path) {}

    [[nodiscard]] std::string_view text() const { return text_; }
    [[nodiscard]] const GrammarTables& grammar() const { return grammar_; }

    // The node's child of the hook table's field at `index`, if any.
    [[nodiscard]] std::optional<TSNode> field(TSNode node, std::size_t index) const {
        return analyzers::field(node, grammar_.hook_field(index));
    }

    // The node's parent (ts_node_parent), from the walk's path when the node lies near its end.
    [[nodiscard]] std::optional<TSNode> parent_of(TSNode node) const;

private:
    std::string_view text_;
    const GrammarTables& grammar_;
    const std::vector<TSNode>* path_;
};

}  // namespace trelvane::analyzers
