#pragma once

#include <array>
#include <optional>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/language_names.hpp"
#include "rules/violation.hpp"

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

// logging/no-production-log: a logging call of the file's language outside the allowed files.
struct NoProductionLog {
    static constexpr const auto& KEY = config::rule::NO_PRODUCTION_LOG;
    static std::optional<violation::Violation> check(const facts::CallFact& call,
                                                     const config::NoProductionLogRule& section);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::no_production_log
