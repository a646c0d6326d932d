/*
 * Supplies the language hooks for this family of grammars: kind lists and small kind tests that
 * GrammarTables folds into per-symbol flags, and node-level answers for callees, imports,
 * comments, abstract constructors and implicit returns. The node-level hooks read fields through
 * HookContext by position in FIELDS. For that reason each *_FIELD constant must be the index of
 * its own name there. `hooks` hands out one static table that points at these functions.
 */
#include "analyzers/ecmascript.hpp"

#include "analyzers/grammar_tables.hpp"

namespace trelvane::analyzers::ecmascript {

namespace {

using namespace std::string_view_literals;

constexpr std::array FUNCTION_KINDS{"function_declaration"sv, "generator_function_declaration"sv,
                                    "function_expression"sv,  "generator_function"sv,
                                    "arrow_function"sv,       "method_definition"sv};
constexpr std::array NESTING_KINDS{"if_statement"sv,    "switch_statement"sv, "for_statement"sv, "for_in_statement"sv,
                                   "while_statement"sv, "do_statement"sv,     "try_statement"sv};
// Two more kinds than NESTING_KINDS: catch clauses and ternaries count as decisions without adding
// nesting.
constexpr std::array DECISION_KINDS{"if_statement"sv,     "switch_statement"sv,  "for_statement"sv,
                                    "for_in_statement"sv, "while_statement"sv,   "do_statement"sv,
                                    "catch_clause"sv,     "ternary_expression"sv};
// Both plain calls and constructions become call facts.
constexpr std::array CALLEE_KINDS{"call_expression"sv, "new_expression"sv};
constexpr std::array IMPORT_KINDS{"import_statement"sv, "export_statement"sv};

// The fields the hooks read.
constexpr std::array FIELDS{"parameters"sv, "name"sv, "function"sv, "constructor"sv, "source"sv, "body"sv};
// field_index finds a name's position in FIELDS while compiling; context.field takes that
// position, not a grammar field id.
constexpr std::size_t PARAMETERS_FIELD = field_index(FIELDS, "parameters");
constexpr std::size_t NAME_FIELD = field_index(FIELDS, "name");
constexpr std::size_t FUNCTION_FIELD = field_index(FIELDS, "function");
constexpr std::size_t CONSTRUCTOR_FIELD = field_index(FIELDS, "constructor");
constexpr std::size_t SOURCE_FIELD = field_index(FIELDS, "source");
constexpr std::size_t BODY_FIELD = field_index(FIELDS, "body");

bool is_function(std::string_view kind) { return kind_in(FUNCTION_KINDS, kind); }

bool is_nesting(std::string_view kind) { return kind_in(NESTING_KINDS, kind); }

bool is_block(std::string_view kind) { return kind == "statement_block"; }

bool is_conditional(std::string_view kind) { return kind == "if_statement"; }

bool is_decision(TSNode node, const HookContext& /*context*/) { return kind_in(DECISION_KINDS, kind_of(node)); }

bool is_return(std::string_view kind) { return kind == "return_statement"; }

// These languages have no placeholder or receiver node, so both tests answer false for every kind.
bool is_placeholder(std::string_view /*kind*/, std::string_view /*node_text*/) { return false; }

bool is_receiver(std::string_view /*kind*/, std::string_view /*trimmed_text*/) { return false; }

// Whether a parameter of the method carries an accessibility modifier or readonly.
bool declares_parameter_property(TSNode method, const HookContext& context) {
    const std::string_view text = context.text();
    const auto parameters = context.field(method, PARAMETERS_FIELD);
    if (!parameters) {
        return false;
    }
    const auto declaring = find_child(*parameters, true, [text](TSNode parameter) {
        return find_child(parameter, false,
                          [text](TSNode modifier) {
                              return kind_of(modifier) == "accessibility_modifier" ||
                                     node_text(modifier, text) == "readonly";
                          })
            .has_value();
    });
    return declaring.has_value();
}

// A constructor that declares parameter properties.
bool is_abstract(TSNode function, const HookContext& context) {
    // Only a method_definition whose name text is exactly "constructor" and that declares such a
    // parameter counts.
    if (kind_of(function) != "method_definition") {
        return false;
    }
    const auto name = context.field(function, NAME_FIELD);
    if (!name || node_text(*name, context.text()) != "constructor") {
        return false;
    }
    return declares_parameter_property(function, context);
}

// Example: "new a.B()" gives the node "a.B" from the constructor field. Both kinds report
// CallKind::Function.
std::optional<Callee> callee(TSNode node, const HookContext& context) {
    const std::string_view kind = kind_of(node);
    std::optional<TSNode> target;
    if (kind == "call_expression") {
        target = context.field(node, FUNCTION_FIELD);
    } else if (kind == "new_expression") {
        target = context.field(node, CONSTRUCTOR_FIELD);
    }
    if (!target) {
        return std::nullopt;
    }
    return Callee{*target, facts::CallKind::Function};
}

bool is_access(std::string_view kind) { return kind == "member_expression"; }

std::optional<TSNode> import(TSNode node, const HookContext& context) {
    const std::string_view kind = kind_of(node);
    if (kind != "import_statement" && kind != "export_statement") {
        return std::nullopt;
    }
    const auto source = context.field(node, SOURCE_FIELD);
    if (!source) {
        return std::nullopt;
    }
    // The module is the first named child of the source field. An export with no source field,
    // such as "export const x = 1", gives no import.
    const TSNode module = ts_node_named_child(*source, 0);
    if (ts_node_is_null(module)) {
        return std::nullopt;
    }
    return module;
}

std::optional<facts::CommentKind> comment_kind(TSNode node, const HookContext& context) {
    if (!ts_node_is_extra(node)) {
        return std::nullopt;
    }
    const auto comment = node_text(node, context.text());
    // Only extras are comments here. A text shorter than 2 bytes cannot hold any prefix.
    if (!comment || comment->size() < 2) {
        return std::nullopt;
    }
    for (const auto& row : ECMASCRIPT_COMMENT_PREFIXES) {
        if (comment->starts_with(row.prefix)) {
            return row.kind;
        }
    }
    return std::nullopt;
}

// Example: "x => x + 1" returns implicitly; "x => { return x; }" has a statement_block body and
// does not.
bool has_implicit_tail_return(TSNode function, const HookContext& context) {
    if (kind_of(function) != "arrow_function") {
        return false;
    }
    const auto body = context.field(function, BODY_FIELD);
    return body && kind_of(*body) != "statement_block";
}

}  // namespace

const LanguageHooks* hooks() {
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

}  // namespace trelvane::analyzers::ecmascript
