#include "analyzers/rust.hpp"

#include <algorithm>

#include "analyzers/grammars.hpp"
#include "analyzers/kinds.hpp"
#include "analyzers/tree.hpp"

namespace trelvane::analyzers::rust {

namespace {

using namespace std::string_view_literals;

constexpr std::array DECISION_KINDS{"if_expression"sv,  "match_expression"sv, "while_expression"sv, "for_expression"sv,
                                    "try_expression"sv, "match_pattern"sv,    "let_declaration"sv};
constexpr std::array CALLEE_KINDS{"call_expression"sv, "macro_invocation"sv};
constexpr std::array IMPORT_KINDS{"extern_crate_declaration"sv, "use_declaration"sv};

// The fields the hooks read, resolved once for the grammar.
const TSFieldId CONDITION_FIELD = field_id(tree_sitter_rust(), "condition");
const TSFieldId ALTERNATIVE_FIELD = field_id(tree_sitter_rust(), "alternative");
const TSFieldId FUNCTION_FIELD = field_id(tree_sitter_rust(), "function");
const TSFieldId MACRO_FIELD = field_id(tree_sitter_rust(), "macro");
const TSFieldId NAME_FIELD = field_id(tree_sitter_rust(), "name");
const TSFieldId ARGUMENT_FIELD = field_id(tree_sitter_rust(), "argument");
const TSFieldId PATH_FIELD = field_id(tree_sitter_rust(), "path");
const TSFieldId BODY_FIELD = field_id(tree_sitter_rust(), "body");

bool is_function(std::string_view kind) { return kind == "function_item" || kind == "closure_expression"; }

bool is_nesting(std::string_view kind) {
    return kind == "if_expression" || kind == "for_expression" || kind == "loop_expression" ||
           kind == "match_expression" || kind == "while_expression";
}

bool is_block(std::string_view kind) { return kind == "block"; }

bool is_conditional(std::string_view kind) { return kind == "if_expression"; }

bool is_decision(TSNode node, std::string_view) {
    const std::string_view kind = kind_of(node);
    if (kind == "match_pattern") {
        return field(node, CONDITION_FIELD).has_value();
    }
    if (kind == "let_declaration") {
        return field(node, ALTERNATIVE_FIELD).has_value();
    }
    return kind_in(DECISION_KINDS, kind);
}

bool is_return(std::string_view kind) { return kind == "return_expression" || kind == "try_expression"; }

bool is_placeholder(std::string_view, std::string_view) { return false; }

bool is_receiver(std::string_view kind, std::string_view) { return kind == "self_parameter"; }

bool is_abstract(TSNode, std::string_view) { return false; }

std::optional<Callee> callee(TSNode node, std::string_view) {
    const std::string_view kind = kind_of(node);
    if (kind == "call_expression") {
        if (const auto function = field(node, FUNCTION_FIELD)) {
            return Callee{*function, facts::CallKind::Function};
        }
    } else if (kind == "macro_invocation") {
        if (const auto name = field(node, MACRO_FIELD)) {
            return Callee{*name, facts::CallKind::Macro};
        }
    }
    return std::nullopt;
}

bool is_access(std::string_view) { return false; }

std::optional<TSNode> import(TSNode node, std::string_view) {
    const std::string_view kind = kind_of(node);
    if (kind == "extern_crate_declaration") {
        return field(node, NAME_FIELD);
    }
    if (kind != "use_declaration") {
        return std::nullopt;
    }
    const auto argument = field(node, ARGUMENT_FIELD);
    if (!argument) {
        return std::nullopt;
    }
    const std::string_view argument_kind = kind_of(*argument);
    if (argument_kind == "use_list") {
        return std::nullopt;
    }
    if (argument_kind == "use_as_clause" || argument_kind == "scoped_use_list") {
        return field(*argument, PATH_FIELD);
    }
    return argument;
}

std::optional<facts::CommentKind> comment_kind(TSNode node, std::string_view text) {
    if (!ts_node_is_extra(node)) {
        return std::nullopt;
    }
    const auto comment = node_text(node, text);
    if (!comment) {
        return std::nullopt;
    }
    for (const auto& row : RUST_COMMENT_PREFIXES) {
        if (comment->starts_with(row.prefix)) {
            return row.kind;
        }
    }
    return std::nullopt;
}

// The last named, non-extra child of the block in one pass over its children.
std::optional<TSNode> last_statement_by_walk(TSNode block) {
    std::optional<TSNode> last;
    Cursor holder(block);
    TSTreeCursor* cursor = holder.get();
    for (bool more = ts_tree_cursor_goto_first_child(cursor); more; more = ts_tree_cursor_goto_next_sibling(cursor)) {
        const TSNode child = ts_tree_cursor_current_node(cursor);
        if (ts_node_is_named(child) && !ts_node_is_extra(child)) {
            last = child;
        }
    }
    return last;
}

// The last named, non-extra child of the block: looked up from the end, where at most a trailing
// comment or two stand; past those, one pass over the children.
std::optional<TSNode> last_statement(TSNode block) {
    constexpr std::uint32_t TRAILING_EXTRAS = 2;
    const std::uint32_t count = ts_node_named_child_count(block);
    for (std::uint32_t back = 1; back <= std::min(count, TRAILING_EXTRAS); ++back) {
        const TSNode child = ts_node_named_child(block, count - back);
        if (!ts_node_is_extra(child)) {
            return child;
        }
    }
    return count <= TRAILING_EXTRAS ? std::nullopt : last_statement_by_walk(block);
}

bool has_implicit_tail_return(TSNode function, std::string_view) {
    const auto body = field(function, BODY_FIELD);
    if (!body) {
        return false;
    }
    if (kind_of(*body) != "block") {
        return true;
    }
    const std::optional<TSNode> last = last_statement(*body);
    if (!last) {
        return false;
    }
    const std::string_view kind = kind_of(*last);
    return kind != "expression_statement" && kind != "empty_statement" && kind != "let_declaration" &&
           !kind.ends_with("_item");
}

constexpr LanguageHooks HOOKS{
    is_function, is_nesting, is_block,   is_conditional, is_decision, is_return,  is_placeholder,
    is_receiver, is_abstract, callee,    is_access,      import,      comment_kind, has_implicit_tail_return,
    CALLEE_KINDS, IMPORT_KINDS, DECISION_KINDS, {},
};

}  // namespace

const LanguageHooks* hooks() { return &HOOKS; }

}  // namespace trelvane::analyzers::rust
