#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/violation.hpp"
#include "source/language.hpp"

namespace trelvane::rules::explicit_timer_delay {

// The timer functions of one language, called bare or through one of its global receivers.
struct TimerCalls {
    source::Language language;
    std::span<const std::string_view> functions;
    std::span<const std::string_view> receivers;
};

inline constexpr std::array<std::string_view, 2> ECMASCRIPT_TIMER_FUNCTIONS{"setTimeout", "setInterval"};
inline constexpr std::array<std::string_view, 3> ECMASCRIPT_TIMER_RECEIVERS{"self", "window", "globalThis"};

inline constexpr source::LanguageTable<TimerCalls> TIMER_CALLS{{
    {source::Language::JavaScript, ECMASCRIPT_TIMER_FUNCTIONS, ECMASCRIPT_TIMER_RECEIVERS},
    {source::Language::Python, {}, {}},
    {source::Language::Rust, {}, {}},
    {source::Language::TypeScript, ECMASCRIPT_TIMER_FUNCTIONS, ECMASCRIPT_TIMER_RECEIVERS},
}};

// Whether a callee text in the language calls a timer function.
bool is_timer_call(std::string_view callee, source::Language language);

// reliability/explicit-timer-delay: a timer call with fewer than two arguments.
struct ExplicitTimerDelay {
    static constexpr const auto& KEY = config::rule::EXPLICIT_TIMER_DELAY;
    static std::optional<violation::Violation> check(const facts::CallFact& call,
                                                     const config::ExplicitTimerDelayRule& section);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::explicit_timer_delay
