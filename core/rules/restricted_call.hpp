#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/allow_in.hpp"
#include "rules/drivers.hpp"
#include "rules/language_names.hpp"
#include "rules/violation.hpp"

namespace trelvane::rules::restricted_call {

inline constexpr std::array<std::string_view, 1> ECMASCRIPT_RESTRICTED_CALLS{"process.exit"};
inline constexpr std::array<std::string_view, 2> PYTHON_RESTRICTED_CALLS{"sys.exit", "os._exit"};
inline constexpr std::array<std::string_view, 1> RUST_RESTRICTED_CALLS{"std::process::exit"};

// Calls restricted in their own language as soon as the rule is enabled.
inline constexpr NameTable BUILTIN_RESTRICTED_CALLS{{
    {source::Language::JavaScript, ECMASCRIPT_RESTRICTED_CALLS},
    {source::Language::Python, PYTHON_RESTRICTED_CALLS},
    {source::Language::Rust, RUST_RESTRICTED_CALLS},
    {source::Language::TypeScript, ECMASCRIPT_RESTRICTED_CALLS},
}};

// architecture/restricted-call: a built-in name of the file's language, or a configured name in any
// language, unless its entry allows the file. Built-in names never count in another language.
struct RestrictedCall {
    static constexpr const auto& KEY = config::rule::RESTRICTED_CALL;

    // Checked against the section's "calls" indexed by name.
    static std::optional<violation::Violation> check(const facts::CallFact& call,
                                                     const AllowingIndex<config::RestrictedCall>& calls);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::restricted_call
