#pragma once

// The hook table shared by JavaScript, TypeScript and TSX; the driver picks the grammar.

#include <array>
#include <optional>
#include <string_view>

#include "analyzers/hooks.hpp"

namespace trelvane::analyzers::ecmascript {

struct CommentPrefix {
    std::string_view prefix;
    facts::CommentKind kind;
};

// Tried in order; the first prefix that begins the comment decides its kind.
inline constexpr std::array<CommentPrefix, 4> ECMASCRIPT_COMMENT_PREFIXES{{
    {"//", facts::CommentKind::Line},
    {"/**/", facts::CommentKind::Block},
    {"/**", facts::CommentKind::Doc},
    {"/*", facts::CommentKind::Block},
}};

bool is_function(std::string_view kind);
bool is_nesting(std::string_view kind);
bool is_block(std::string_view kind);
bool is_conditional(std::string_view kind);
bool is_decision(TSNode node, std::string_view text);
bool is_return(std::string_view kind);
bool is_placeholder(std::string_view kind, std::string_view node_text);
bool is_receiver(std::string_view kind, std::string_view trimmed_text);
// A constructor that declares parameter properties.
bool is_abstract(TSNode function, std::string_view text);
std::optional<Callee> callee(TSNode node, std::string_view text);
bool is_access(std::string_view kind);
std::optional<TSNode> import(TSNode node, std::string_view text);
std::optional<facts::CommentKind> comment_kind(TSNode node, std::string_view text);
bool has_implicit_tail_return(TSNode function, std::string_view text);

// Whether a parameter of the method carries an accessibility modifier or readonly.
bool declares_parameter_property(TSNode method, std::string_view text);

const LanguageHooks* hooks();

}  // namespace trelvane::analyzers::ecmascript
