/*
 * Reports restricted calls, built-in names per language plus configured names. A configured
 * entry's allow list can exempt a file. The section's calls are indexed once per evaluation, and
 * the call driver passes each call fact to `check`.
 */
#include "rules/restricted_call.hpp"

#include <string>

#include "rules/call_name.hpp"
#include "rules/reference.hpp"

namespace trelvane::rules::restricted_call {

std::optional<violation::Violation> RestrictedCall::check(const facts::CallFact& call,
                                                          const AllowingIndex<config::RestrictedCall>& calls) {
    std::string buffer;
    const std::string_view name = call_name(call, buffer);
    // This gives the position of the first configured entry with exactly this name.
    const std::optional<std::size_t> entry = calls.names().position(name);
    // A name built in for another language never counts; any other name counts when configured.
    if (!lists(BUILTIN_RESTRICTED_CALLS, name, call.file.language()) &&
        (!entry || lists_in_any_language(BUILTIN_RESTRICTED_CALLS, name))) {
        // Suppose "process.exit" is configured and appears in a Python file. It is not built in
        // for Python but is built in for JavaScript, so nothing is reported.
        return std::nullopt;
    }
    // Only a configured entry can exempt a file. In a Python file with no entry, "sys.exit" is
    // built in and so is always reported.
    if (entry && calls.allows(*entry, call.file)) {
        return std::nullopt;
    }
    return violation::Violation::restricted_call(std::string(name));
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<RestrictedCall>(
        config, std::move(found), [&](const config::RestrictedCallRule& section, Report& report) {
            reference::evaluate_call_rule<RestrictedCall>(files, AllowingIndex(section.calls), report);
        });
}

}  // namespace trelvane::rules::restricted_call
