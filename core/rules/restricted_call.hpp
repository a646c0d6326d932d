#pragma once

#include <array>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/language_names.hpp"
#include "rules/registry.hpp"

namespace trelvane::rules::restricted_call {

// Calls restricted in their own language as soon as the rule is enabled.
inline constexpr std::array<LanguageName, 5> BUILTIN_RESTRICTED_CALLS{{
    {"sys.exit", source::Language::Python},
    {"os._exit", source::Language::Python},
    {"std::process::exit", source::Language::Rust},
    {"process.exit", source::Language::JavaScript},
    {"process.exit", source::Language::TypeScript},
}};

struct RestrictedCall {
    static constexpr std::string_view ID = registry::RESTRICTED_CALL;
    static constexpr auto SECTION = &config::Rules::restricted_call;
};

std::vector<Finding> evaluate(Files files, const config::Config& config);

}  // namespace trelvane::rules::restricted_call
