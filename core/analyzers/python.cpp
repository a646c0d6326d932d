/*
 * Answers the hook questions for Python syntax trees and hands them out as one constant
 * LanguageHooks table. Most hooks compare the node's kind name against fixed lists. The node hooks
 * for decisions, abstract definitions, calls, imports and comments also read parents through the
 * HookContext, field children by their position in FIELDS, and the file text. Docstrings are found
 * by a backward scan of the text, may_open_block, which runs before the parent lookups that
 * confirm them.
 */
#include "analyzers/python.hpp"

#include "analyzers/grammar_tables.hpp"
#include "text/unicode.hpp"

namespace trelvane::analyzers::python {

namespace {

using namespace std::string_view_literals;

// Each of these statements opens one nesting level. Clauses such as elif_clause add no level.
constexpr std::array NESTING_KINDS{"if_statement"sv,  "for_statement"sv,  "while_statement"sv,
                                   "try_statement"sv, "with_statement"sv, "match_statement"sv};
// Each listed kind counts as one decision point, except if_clause, which is_decision narrows
// further.
constexpr std::array DECISION_KINDS{"if_statement"sv,           "elif_clause"sv,   "for_statement"sv,
                                    "while_statement"sv,        "except_clause"sv, "match_statement"sv,
                                    "conditional_expression"sv, "if_clause"sv};
constexpr std::array CALLEE_KINDS{"call"sv};
// These are the only kinds the walk hands to callee and import, and each of those hooks checks the
// kind again.
constexpr std::array IMPORT_KINDS{"import_statement"sv, "import_from_statement"sv};
// Docstrings; every other comment is an extra.
constexpr std::array COMMENT_KINDS{"string"sv};

// The fields the hooks read.
constexpr std::array FIELDS{"function"sv, "module_name"sv, "name"sv};
// Each position is checked at compile time, and HookContext::field maps it to this grammar's field
// id.
constexpr std::size_t FUNCTION_FIELD = field_index(FIELDS, "function");
constexpr std::size_t MODULE_NAME_FIELD = field_index(FIELDS, "module_name");
constexpr std::size_t NAME_FIELD = field_index(FIELDS, "name");

// Newline is left out, so skip_space stops at a line end and the scan can tell the string's own
// line from the lines above it.
bool is_ascii_space(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r'; }

// These are the bytes of one keyword, such as return, that the scan may step back over.
bool is_word_byte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A cheap text test that every docstring passes: going back from `start` over white space and at
// most one keyword (as in return "s"), the string follows a colon or begins its line; above such a
// line come only blank lines and comment lines, then the start of the text or a line that ends in a
// colon or a backslash or may end in a comment. It answers true when unsure (non-ASCII text, quotes in
// a comment line). It spares the parent lookups, whose cost grows with the depth of the string.
bool may_open_block(std::string_view text, std::size_t start) {
    // Example: for "def f():\n    \"\"\"doc\"\"\"", skipping the four spaces reaches the newline,
    // so the loop reads the line above, whose last byte is ':', and the result is true.
    std::size_t i = start;
    const auto skip_space = [&] {
        while (i > 0 && is_ascii_space(text[i - 1])) {
            --i;
        }
    };
    skip_space();
    // At most one word is skipped, so return "s" still passes, while two words before the string
    // give false.
    if (i > 0 && is_word_byte(text[i - 1])) {
        while (i > 0 && is_word_byte(text[i - 1])) {
            --i;
        }
        skip_space();
    }
    // On the string's own line, only a colon, as in if x: "s", or a non-ASCII byte lets the scan
    // go on, and both answer true.
    if (i > 0 && text[i - 1] != '\n') {
        const auto c = static_cast<unsigned char>(text[i - 1]);
        return c == ':' || c >= 0x80;
    }
    while (i > 0) {
        const std::size_t line_end = i - 1;
        // On the first line rfind gives npos, and npos + 1 wraps to 0, the start of the text.
        const std::size_t line_begin = line_end == 0 ? 0 : text.rfind('\n', line_end - 1) + 1;
        const std::string_view line = text.substr(line_begin, line_end - line_begin);
        // Non-ASCII lines are not parsed here; the answer is true and the parent lookups decide.
        if (std::ranges::any_of(line, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            return true;
        }
        const std::size_t first = line.find_first_not_of(" \t\f\v\r");
        if (first == std::string_view::npos) {
            i = line_begin;
            continue;
        }
        const char last = line[line.find_last_not_of(" \t\f\v\r")];
        // A line ending in a colon or a backslash may open the block or continue onto the string's
        // line.
        if (last == ':' || last == '\\') {
            return true;
        }
        // A comment line containing a quote falls through, and because it holds '#', the answer is
        // true.
        if (line[first] == '#' && line.find_first_of("'\"") == std::string_view::npos) {
            i = line_begin;
            continue;
        }
        // A trailing comment may hide a colon, as in def f(): # x, so any '#' on the line answers
        // true.
        return line.find('#') != std::string_view::npos;
    }
    // Only blank and comment lines lie above, so the string may be the module's first statement.
    return true;
}

// A string that opens the first statement of a module or a block.
bool is_docstring(TSNode node, const HookContext& context) {
    if (kind_of(node) != "string" || !may_open_block(context.text(), ts_node_start_byte(node))) {
        return false;
    }
    const auto statement = context.parent_of(node);
    // The string must be the first named child of its parent statement.
    if (!statement || !ts_node_eq(ts_node_named_child(*statement, 0), node)) {
        return false;
    }
    const auto container = context.parent_of(*statement);
    if (!container || (kind_of(*container) != "module" && kind_of(*container) != "block")) {
        return false;
    }
    // Extras such as comments before the statement don't stop it from being the container's first
    // named child.
    const auto first = find_child(*container, true, [](TSNode child) { return !ts_node_is_extra(child); });
    return first && ts_node_eq(*first, *statement);
}

// A lambda is measured as a function, and has_implicit_tail_return gives it one return path.
bool is_function(std::string_view kind) { return kind == "function_definition" || kind == "lambda"; }

bool is_nesting(std::string_view kind) { return kind_in(NESTING_KINDS, kind); }

bool is_block(std::string_view kind) { return kind == "block"; }

bool is_conditional(std::string_view kind) { return kind == "if_statement"; }

bool is_decision(TSNode node, const HookContext& context) {
    const std::string_view kind = kind_of(node);
    // An if_clause counts as a decision only when its parent is a case_clause.
    if (kind == "if_clause") {
        const auto parent = context.parent_of(node);
        return parent && kind_of(*parent) == "case_clause";
    }
    return kind_in(DECISION_KINDS, kind);
}

bool is_return(std::string_view kind) { return kind == "return_statement"; }

// A block holding only pass statements or ... makes the metrics report an empty body.
bool is_placeholder(std::string_view kind, std::string_view node_text) {
    return kind == "pass_statement" || (kind == "expression_statement" && text::trim(node_text) == "...");
}

// Only the first parameter is asked, and its text alone decides, so a first parameter named self
// or cls is left out of the count.
bool is_receiver(std::string_view /*kind*/, std::string_view trimmed_text) {
    return trimmed_text == "self" || trimmed_text == "cls";
}

bool is_abstract(TSNode function, const HookContext& context) {
    // Only definitions are decorated; a lambda never is, and its parent lookup is skipped.
    if (kind_of(function) == "lambda") {
        return false;
    }
    // Decorators are children of the decorated_definition parent, so an undecorated definition is
    // never abstract.
    const auto parent = context.parent_of(function);
    if (!parent || kind_of(*parent) != "decorated_definition") {
        return false;
    }
    const std::string_view text = context.text();
    const auto abstract = find_child(*parent, true, [text](TSNode child) {
        if (kind_of(child) != "decorator") {
            return false;
        }
        const auto decorator = node_text(child, text);
        // A decorator matches when its text contains any mark in PYTHON_ABSTRACT_DECORATORS as a
        // substring.
        return decorator && std::ranges::any_of(PYTHON_ABSTRACT_DECORATORS, [&](std::string_view mark) {
                   return decorator->find(mark) != std::string_view::npos;
               });
    });
    return abstract.has_value();
}

std::optional<Callee> callee(TSNode node, const HookContext& context) {
    if (kind_of(node) != "call") {
        return std::nullopt;
    }
    // The callee is whatever expression stands in the call's function field, and every Python call
    // is reported as CallKind::Function.
    const auto function = context.field(node, FUNCTION_FIELD);
    if (!function) {
        return std::nullopt;
    }
    return Callee{*function, facts::CallKind::Function};
}

bool is_access(std::string_view kind) { return kind == "attribute"; }

std::optional<TSNode> import(TSNode node, const HookContext& context) {
    const std::string_view kind = kind_of(node);
    // For from m import x, the module m is reported, not the imported names.
    if (kind == "import_from_statement") {
        return context.field(node, MODULE_NAME_FIELD);
    }
    if (kind != "import_statement") {
        return std::nullopt;
    }
    // Only the first name child is read, so import a, b reports a. For import a as b it reports a,
    // the name inside the aliased_import.
    const auto first = context.field(node, NAME_FIELD);
    if (first && kind_of(*first) == "aliased_import") {
        return context.field(*first, NAME_FIELD);
    }
    return first;
}

std::optional<facts::CommentKind> comment_kind(TSNode node, const HookContext& context) {
    if (is_docstring(node, context)) {
        return facts::CommentKind::Docstring;
    }
    // A string that is not a docstring is no comment; only extras beginning with '#' go on.
    if (!ts_node_is_extra(node)) {
        return std::nullopt;
    }
    const auto comment = node_text(node, context.text());
    if (!comment || !comment->starts_with('#')) {
        return std::nullopt;
    }
    // A '#!' comment is a shebang only at byte 0 of the text.
    if (ts_node_start_byte(node) == 0 && comment->starts_with("#!")) {
        return facts::CommentKind::Shebang;
    }
    return facts::CommentKind::Line;
}

// A lambda's body is its value and adds one return path, while a def counts only its return
// statements.
bool has_implicit_tail_return(TSNode function, const HookContext& /*context*/) { return kind_of(function) == "lambda"; }

}  // namespace

const LanguageHooks* hooks() {
    // The table is static, so every call returns the same address, and tables keyed by that
    // address find it again.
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
        .comment_kinds = COMMENT_KINDS,
        .fields = FIELDS,
    };
    return &table;
}

}  // namespace trelvane::analyzers::python
