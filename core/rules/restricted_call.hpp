#pragma once

#include <array>
#include <optional>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/language_names.hpp"
#include "rules/name_index.hpp"
#include "rules/violation.hpp"

namespace trelvane::rules::restricted_call {

// Calls restricted in their own language as soon as the rule is enabled.
inline constexpr std::array<LanguageName, 5> BUILTIN_RESTRICTED_CALLS{{
    {"sys.exit", source::Language::Python},
    {"os._exit", source::Language::Python},
    {"std::process::exit", source::Language::Rust},
    {"process.exit", source::Language::JavaScript},
    {"process.exit", source::Language::TypeScript},
}};

// architecture/restricted-call: a built-in name of the file's language, or a configured name in any
// language, unless its entry allows the file. Built-in names never count in another language.
struct RestrictedCall {
    static constexpr const auto& KEY = config::rule::RESTRICTED_CALL;

    // Checked against the section's "calls" indexed by name.
    static std::optional<violation::Violation> check(const facts::CallFact& call,
                                                     const NameIndex<config::RestrictedCall>& calls);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::restricted_call
