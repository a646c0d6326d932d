#pragma once

#include <array>

#include "rules/language_names.hpp"

namespace trelvane::rules::restricted_call {

// Calls restricted in their own language as soon as the rule is enabled.
inline constexpr std::array<LanguageName, 5> BUILTIN_RESTRICTED_CALLS{{
    {"sys.exit", source::Language::Python},
    {"os._exit", source::Language::Python},
    {"std::process::exit", source::Language::Rust},
    {"process.exit", source::Language::JavaScript},
    {"process.exit", source::Language::TypeScript},
}};

}  // namespace trelvane::rules::restricted_call
