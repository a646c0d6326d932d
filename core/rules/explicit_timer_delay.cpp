#include "rules/explicit_timer_delay.hpp"

#include <algorithm>

namespace trelvane::rules::explicit_timer_delay {

bool is_timer_call(std::string_view callee, source::Language language) {
    if (std::ranges::find(TIMER_CALLS.languages, language) == TIMER_CALLS.languages.end()) {
        return false;
    }
    std::string_view function = callee;
    if (const auto dot = callee.find('.'); dot != std::string_view::npos) {
        if (std::ranges::find(TIMER_CALLS.receivers, callee.substr(0, dot)) == TIMER_CALLS.receivers.end()) {
            return false;
        }
        function = callee.substr(dot + 1);
    }
    return std::ranges::find(TIMER_CALLS.functions, function) != TIMER_CALLS.functions.end();
}

// Placeholder until the call rules land.
std::vector<Finding> evaluate(Files /*files*/, const config::Config& /*config*/) { return {}; }

}  // namespace trelvane::rules::explicit_timer_delay
