/*
 * Reports logging calls, recognised by call name per language, in files outside the section's
 * allow-in list. The allow list is built once per evaluation and shared by every call fact.
 */
#include "rules/no_production_log.hpp"

#include "rules/call_name.hpp"
#include "rules/reference.hpp"

namespace trelvane::rules::no_production_log {

std::optional<violation::Violation> NoProductionLog::check(const facts::CallFact& call, const AllowList& allowed) {
    // The returned name may view this buffer, so the buffer stays alive while the name is used.
    std::string buffer;
    const std::string_view name = call_name(call, buffer);
    // The table lookup comes first, so the allow list is consulted only for an actual logging
    // call.
    if (!lists(PRODUCTION_LOG_CALLS, name, call.file.language()) || allowed.allows(call.file)) {
        return std::nullopt;
    }
    return violation::Violation::production_log(std::string(name));
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<NoProductionLog>(
        config, std::move(found), [&](const config::NoProductionLogRule& section, Report& report) {
            reference::evaluate_call_rule<NoProductionLog>(files, AllowList(section.allow_in), report);
        });
}

}  // namespace trelvane::rules::no_production_log
