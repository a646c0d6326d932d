#pragma once

#include <array>

#include "rules/language_names.hpp"

namespace trelvane::rules::no_dynamic_execution {

// Callees that run code built at run time, compared with the whole callee text.
inline constexpr std::array<LanguageName, 6> DYNAMIC_EXECUTION_CALLS{{
    {"eval", source::Language::JavaScript},
    {"Function", source::Language::JavaScript},
    {"eval", source::Language::TypeScript},
    {"Function", source::Language::TypeScript},
    {"eval", source::Language::Python},
    {"exec", source::Language::Python},
}};

}  // namespace trelvane::rules::no_dynamic_execution
