#pragma once

// The hook table for Python, including docstrings, shebang lines, receivers and abstract decorators.

#include <array>
#include <string_view>

#include "analyzers/hooks.hpp"

namespace trelvane::analyzers::python {

// A decorator whose text contains one of these marks its function abstract.
inline constexpr std::array<std::string_view, 2> PYTHON_ABSTRACT_DECORATORS{"abstractmethod", "overload"};

// The hook table: the answers for Python.
const LanguageHooks* hooks();

}  // namespace trelvane::analyzers::python
