/*
 * Reports timer calls given fewer than two arguments: is_timer_call matches a callee text against
 * the language's TIMER_CALLS, check adds the argument count, and evaluate runs it over every call
 * fact.
 */
#include "rules/explicit_timer_delay.hpp"

#include <algorithm>

#include "rules/reference.hpp"

namespace trelvane::rules::explicit_timer_delay {

bool is_timer_call(std::string_view callee, source::Language language) {
    const TimerCalls& timers = TIMER_CALLS[language];
    // Languages with no timer functions, here Python and Rust, stop at once.
    if (timers.functions.empty()) {
        return false;
    }
    std::string_view function = callee;
    // A dotted callee must name a known receiver before its first dot: "window.setTimeout" splits
    // into "window" and "setTimeout", while "foo.setTimeout" is rejected.
    if (const auto dot = callee.find('.'); dot != std::string_view::npos) {
        if (std::ranges::find(timers.receivers, callee.substr(0, dot)) == timers.receivers.end()) {
            return false;
        }
        function = callee.substr(dot + 1);
    }
    return std::ranges::find(timers.functions, function) != timers.functions.end();
}

std::optional<violation::Violation> ExplicitTimerDelay::check(const facts::CallFact& call,
                                                              const config::ExplicitTimerDelayRule& /*section*/) {
    // Two or more arguments mean a delay was passed; setTimeout(f) has one and is reported.
    if (call.arguments >= 2 || !is_timer_call(call.text(), call.file.language())) {
        return std::nullopt;
    }
    return violation::Violation::missing_timer_delay(std::string(call.text()));
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<ExplicitTimerDelay>(
        config, std::move(found), [&](const config::ExplicitTimerDelayRule& section, Report& report) {
            reference::evaluate_call_rule<ExplicitTimerDelay>(files, section, report);
        });
}

}  // namespace trelvane::rules::explicit_timer_delay
