/*
 * Answers the shared hook questions for tree-sitter Rust syntax trees, mostly by comparing node
 * kind strings. Hooks that inspect a node read its named fields through the HookContext, passing
 * each field name's index in FIELDS, which is computed at compile time. hooks() wires every answer
 * into one static table, together with the kind lists and the field list. The implicit tail return
 * check finds the last statement of a function body. It looks backward past at most two trailing
 * extras, and walks all children only when that is not enough.
 */
#include "analyzers/rust.hpp"

#include <algorithm>

#include "analyzers/grammar_tables.hpp"
#include "analyzers/tree.hpp"

namespace trelvane::analyzers::rust {

namespace {

using namespace std::string_view_literals;

// match_pattern and let_declaration stand in this list, but is_decision counts them only when they
// carry a condition or an alternative field.
constexpr std::array DECISION_KINDS{"if_expression"sv,  "match_expression"sv, "while_expression"sv, "for_expression"sv,
                                    "try_expression"sv, "match_pattern"sv,    "let_declaration"sv};
constexpr std::array CALLEE_KINDS{"call_expression"sv, "macro_invocation"sv};
constexpr std::array IMPORT_KINDS{"extern_crate_declaration"sv, "use_declaration"sv};

// The fields the hooks read.
constexpr std::array FIELDS{"condition"sv, "alternative"sv, "function"sv, "macro"sv,
                            "name"sv,      "argument"sv,    "path"sv,     "body"sv};
// Each constant is a name's position in FIELDS, so reordering FIELDS needs no change here.
constexpr std::size_t CONDITION_FIELD = field_index(FIELDS, "condition");
constexpr std::size_t ALTERNATIVE_FIELD = field_index(FIELDS, "alternative");
constexpr std::size_t FUNCTION_FIELD = field_index(FIELDS, "function");
constexpr std::size_t MACRO_FIELD = field_index(FIELDS, "macro");
constexpr std::size_t NAME_FIELD = field_index(FIELDS, "name");
constexpr std::size_t ARGUMENT_FIELD = field_index(FIELDS, "argument");
constexpr std::size_t PATH_FIELD = field_index(FIELDS, "path");
constexpr std::size_t BODY_FIELD = field_index(FIELDS, "body");

bool is_function(std::string_view kind) { return kind == "function_item" || kind == "closure_expression"; }

bool is_nesting(std::string_view kind) {
    return kind == "if_expression" || kind == "for_expression" || kind == "loop_expression" ||
           kind == "match_expression" || kind == "while_expression";
}

bool is_block(std::string_view kind) { return kind == "block"; }

bool is_conditional(std::string_view kind) { return kind == "if_expression"; }

// A match arm pattern counts only with a condition field, and a let only with an alternative
// field; a plain `let x = 1;` is not a decision. Every other kind is looked up in DECISION_KINDS.
bool is_decision(TSNode node, const HookContext& context) {
    const std::string_view kind = kind_of(node);
    if (kind == "match_pattern") {
        return context.field(node, CONDITION_FIELD).has_value();
    }
    if (kind == "let_declaration") {
        return context.field(node, ALTERNATIVE_FIELD).has_value();
    }
    return kind_in(DECISION_KINDS, kind);
}

// try_expression is counted both as a return and as a decision, since the `?` operator can leave
// the function early.
bool is_return(std::string_view kind) { return kind == "return_expression" || kind == "try_expression"; }

// Always false: no Rust node is treated as a placeholder.
bool is_placeholder(std::string_view /*kind*/, std::string_view /*node_text*/) { return false; }

// The receiver is recognised by node kind alone; the text is not consulted.
bool is_receiver(std::string_view kind, std::string_view /*trimmed_text*/) { return kind == "self_parameter"; }

bool is_abstract(TSNode /*function*/, const HookContext& /*context*/) { return false; }

// Returns the node that names the callee, with its kind of call. It returns nullopt for any other
// node kind, or when the expected field is absent.
std::optional<Callee> callee(TSNode node, const HookContext& context) {
    const std::string_view kind = kind_of(node);
    if (kind == "call_expression") {
        if (const auto function = context.field(node, FUNCTION_FIELD)) {
            return Callee{*function, facts::CallKind::Function};
        }
    } else if (kind == "macro_invocation") {
        if (const auto name = context.field(node, MACRO_FIELD)) {
            return Callee{*name, facts::CallKind::Macro};
        }
    }
    return std::nullopt;
}

bool is_access(std::string_view /*kind*/) { return false; }

// Traced examples: `extern crate foo;` gives its name field. `use a::b;` gives the argument a::b
// itself. `use a::b as c;` and `use a::{b, c};` give the path field a::b or a. A bare `use {a,
// b};` gives nothing.
std::optional<TSNode> import(TSNode node, const HookContext& context) {
    const std::string_view kind = kind_of(node);
    if (kind == "extern_crate_declaration") {
        return context.field(node, NAME_FIELD);
    }
    if (kind != "use_declaration") {
        return std::nullopt;
    }
    const auto argument = context.field(node, ARGUMENT_FIELD);
    if (!argument) {
        return std::nullopt;
    }
    const std::string_view argument_kind = kind_of(*argument);
    // A top-level use_list has no single path to report.
    if (argument_kind == "use_list") {
        return std::nullopt;
    }
    if (argument_kind == "use_as_clause" || argument_kind == "scoped_use_list") {
        return context.field(*argument, PATH_FIELD);
    }
    return argument;
}

std::optional<facts::CommentKind> comment_kind(TSNode node, const HookContext& context) {
    // Only extra nodes can be comments here; any other node yields nullopt before its text is
    // read.
    if (!ts_node_is_extra(node)) {
        return std::nullopt;
    }
    const auto comment = node_text(node, context.text());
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
    // Each named, non-extra child overwrites `last`, so the final one wins.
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
    // Trailing comments appear among the named children, so the last few named children may be
    // extras rather than statements.
    constexpr std::uint32_t TRAILING_EXTRAS = 2;
    const std::uint32_t count = ts_node_named_child_count(block);
    for (std::uint32_t back = 1; back <= std::min(count, TRAILING_EXTRAS); ++back) {
        const TSNode child = ts_node_named_child(block, count - back);
        if (!ts_node_is_extra(child)) {
            return child;
        }
    }
    // With two or fewer named children, all of them extras, there is no statement. With more, for
    // example five children ending in two comments, the whole list is walked.
    return count <= TRAILING_EXTRAS ? std::nullopt : last_statement_by_walk(block);
}

// A body that is not a block, such as a closure's expression body, is its own tail value and
// counts as a return. In a block, the last statement counts unless it is an expression statement,
// an empty statement, a let, or an item. For example, `{ x + 1 }` ends in an expression and
// counts; `{ f(); }` does not.
bool has_implicit_tail_return(TSNode function, const HookContext& context) {
    const auto body = context.field(function, BODY_FIELD);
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

}  // namespace

const LanguageHooks* hooks() {
    // Built once as a static, so every call returns the same pointer; comment_kinds stays empty.
    static constexpr LanguageHooks table{
        .is_function = is_function,
        .is_nesting = is_nesting,
        .is_block = is_block,
        .is_conditional = is_conditional,
        .is_decision = is_decision,
        .is_return = is_return,
        .is_placeholder = is_placeholder,
        .is_receiver = is_receiver,
        .is_abstract = is_abstract,
        .callee = callee,
        .is_access = is_access,
        .import = import,
        .comment_kind = comment_kind,
        .has_implicit_tail_return = has_implicit_tail_return,
        .callee_kinds = CALLEE_KINDS,
        .import_kinds = IMPORT_KINDS,
        .decision_kinds = DECISION_KINDS,
        .comment_kinds = {},
        .fields = FIELDS,
    };
    return &table;
}

}  // namespace trelvane::analyzers::rust
