#pragma once

#include <array>
#include <string_view>
#include <optional>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/violation.hpp"

#include "source/source_file.hpp"

namespace trelvane::rules::explicit_timer_delay {

struct TimerCalls {
    std::array<std::string_view, 2> functions;
    std::array<std::string_view, 3> receivers;
    std::array<source::Language, 2> languages;
};

// Timer functions, called bare or through one of the global receivers.
inline constexpr TimerCalls TIMER_CALLS{
    {"setTimeout", "setInterval"},
    {"self", "window", "globalThis"},
    {source::Language::JavaScript, source::Language::TypeScript},
};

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
