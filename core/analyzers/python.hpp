#pragma once

// The hook table for Python, including docstrings, shebang lines, receivers and abstract decorators.

#include <array>
#include <optional>
#include <string_view>

#include "analyzers/hooks.hpp"

namespace trelvane::analyzers::python {

// A decorator whose text contains one of these marks its function abstract.
inline constexpr std::array<std::string_view, 2> PYTHON_ABSTRACT_DECORATORS{"abstractmethod", "overload"};

bool is_function(std::string_view kind);
bool is_nesting(std::string_view kind);
bool is_block(std::string_view kind);
bool is_conditional(std::string_view kind);
bool is_decision(TSNode node, std::string_view text);
bool is_return(std::string_view kind);
bool is_placeholder(std::string_view kind, std::string_view node_text);
bool is_receiver(std::string_view kind, std::string_view trimmed_text);
bool is_abstract(TSNode function, std::string_view text);
std::optional<Callee> callee(TSNode node, std::string_view text);
bool is_access(std::string_view kind);
std::optional<TSNode> import(TSNode node, std::string_view text);
std::optional<facts::CommentKind> comment_kind(TSNode node, std::string_view text);
bool has_implicit_tail_return(TSNode function, std::string_view text);

const LanguageHooks* hooks();

}  // namespace trelvane::analyzers::python
