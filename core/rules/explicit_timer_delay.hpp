#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"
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

struct ExplicitTimerDelay {
    static constexpr std::string_view ID = registry::EXPLICIT_TIMER_DELAY;
    static constexpr auto SECTION = &config::Rules::explicit_timer_delay;
};

std::vector<Finding> evaluate(Files files, const config::Config& config);

}  // namespace trelvane::rules::explicit_timer_delay
