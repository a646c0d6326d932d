#include "rules/restricted_call.hpp"

#include <algorithm>

#include "rules/allow_in.hpp"
#include "rules/call_name.hpp"
#include "rules/reference.hpp"

namespace trelvane::rules::restricted_call {

std::optional<violation::Violation> RestrictedCall::check(const facts::CallFact& call,
                                                          const config::RestrictedCallRule& section) {
    std::string name = call_name(call);
    const auto entry = std::ranges::find(section.calls, name, &config::RestrictedCall::name);
    const bool configured = entry != section.calls.end();
    if (lists(BUILTIN_RESTRICTED_CALLS, name)) {
        if (!lists(BUILTIN_RESTRICTED_CALLS, name, call.file.language())) {
            return std::nullopt;
        }
    } else if (!configured) {
        return std::nullopt;
    }
    if (configured && allows(entry->allow_in, call.file.display())) {
        return std::nullopt;
    }
    return violation::Violation::restricted_call(std::move(name));
}

std::vector<Finding> evaluate(Files files, const config::Config& config) {
    return evaluate_rule<RestrictedCall>(config, [&](const config::RestrictedCallRule& section) {
        return reference::evaluate_call_rule<RestrictedCall>(files, section);
    });
}

}  // namespace trelvane::rules::restricted_call
