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

namespace trelvane::rules::no_production_log {

// The console's warning and error methods are deliberately absent.
inline constexpr std::array<std::string_view, 4> ECMASCRIPT_LOG_CALLS{"console.log", "console.info", "console.debug",
                                                                      "console.trace"};
inline constexpr std::array<std::string_view, 2> PYTHON_LOG_CALLS{"print", "pprint.pprint"};
inline constexpr std::array<std::string_view, 1> RUST_LOG_CALLS{"dbg!"};

// Logging calls by call name.
inline constexpr NameTable PRODUCTION_LOG_CALLS{{
    {source::Language::JavaScript, ECMASCRIPT_LOG_CALLS},
    {source::Language::Python, PYTHON_LOG_CALLS},
    {source::Language::Rust, RUST_LOG_CALLS},
    {source::Language::TypeScript, ECMASCRIPT_LOG_CALLS},
}};

// logging/no-production-log: a logging call of the file's language outside the allowed files.
struct NoProductionLog {
    static constexpr const auto& KEY = config::rule::NO_PRODUCTION_LOG;
    // Checked against the section's "allow-in" list.
    static std::optional<violation::Violation> check(const facts::CallFact& call, const AllowList& allowed);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::no_production_log
