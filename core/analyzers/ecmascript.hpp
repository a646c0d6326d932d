#pragma once

// The hook table shared by JavaScript, TypeScript and TSX; `languages` picks the grammar.

#include <array>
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

// The hook table: the answers for JavaScript, TypeScript and TSX.
const LanguageHooks* hooks();

}  // namespace trelvane::analyzers::ecmascript
