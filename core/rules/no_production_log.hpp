#pragma once

#include <array>

#include "rules/language_names.hpp"

namespace trelvane::rules::no_production_log {

// Logging calls by call name; the console's warning and error methods are deliberately absent.
inline constexpr std::array<LanguageName, 11> PRODUCTION_LOG_CALLS{{
    {"console.log", source::Language::JavaScript},
    {"console.info", source::Language::JavaScript},
    {"console.debug", source::Language::JavaScript},
    {"console.trace", source::Language::JavaScript},
    {"console.log", source::Language::TypeScript},
    {"console.info", source::Language::TypeScript},
    {"console.debug", source::Language::TypeScript},
    {"console.trace", source::Language::TypeScript},
    {"print", source::Language::Python},
    {"pprint.pprint", source::Language::Python},
    {"dbg!", source::Language::Rust},
}};

}  // namespace trelvane::rules::no_production_log
