#pragma once

// Rust answers to the hook questions, for the tree-sitter-rust grammar.

#include <array>
#include <string_view>

#include "analyzers/hooks.hpp"

namespace trelvane::analyzers::rust {

struct CommentPrefix {
    std::string_view prefix;
    facts::CommentKind kind;
};

// Tried in order; the first prefix that begins the comment decides its kind.
inline constexpr std::array<CommentPrefix, 7> RUST_COMMENT_PREFIXES{{
    {"///", facts::CommentKind::Doc},
    {"//!", facts::CommentKind::Doc},
    {"//", facts::CommentKind::Line},
    {"/**/", facts::CommentKind::Block},
    {"/**", facts::CommentKind::Doc},
    {"/*!", facts::CommentKind::Doc},
    {"/*", facts::CommentKind::Block},
}};

// The hook table: the answers for Rust.
const LanguageHooks* hooks();

}  // namespace trelvane::analyzers::rust
