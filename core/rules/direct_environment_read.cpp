/*
 * Flags direct reads of the environment. An access or call whose text is one of the language's
 * listed environment reads is a violation unless the section's "allow-in" list allows the file.
 * Both fact kinds go through `judge`. `evaluate` runs the access and call drivers with one
 * AllowList built for the section.
 */
#include "rules/direct_environment_read.hpp"

#include <algorithm>

#include "rules/reference.hpp"

namespace trelvane::rules::direct_environment_read {

bool reads_environment(std::string_view text, source::Language language, ReadKind kind) {
    // ENVIRONMENT_READS is indexed by language, and the kind picks the list of accesses or the
    // list of calls. The text must equal an entry exactly, so a partial match does not count.
    const EnvironmentReads& reads = ENVIRONMENT_READS[language];
    const std::span<const std::string_view> texts = kind == ReadKind::Access ? reads.accesses : reads.calls;
    return std::ranges::find(texts, text) != texts.end();
}

namespace {

std::optional<violation::Violation> judge(std::string_view text, const source::SourceFile& file, ReadKind kind,
                                          const AllowList& allowed) {
    // The text test runs first, so the allow-list, whose answer is kept per file, is consulted
    // only for actual environment reads.
    if (!reads_environment(text, file.language(), kind) || allowed.allows(file)) {
        return std::nullopt;
    }
    return violation::Violation::environment_read(std::string(text));
}

}  // namespace

std::optional<violation::Violation> DirectEnvironmentRead::check(const facts::AccessFact& access,
                                                                 const AllowList& allowed) {
    return judge(access.text(), access.file, ReadKind::Access, allowed);
}

std::optional<violation::Violation> DirectEnvironmentRead::check(const facts::CallFact& call,
                                                                 const AllowList& allowed) {
    return judge(call.text(), call.file, ReadKind::Call, allowed);
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<DirectEnvironmentRead>(
        config, std::move(found), [&](const config::DirectEnvironmentReadRule& section, Report& report) {
            const AllowList allowed(section.allow_in);
            // Accesses and calls share the same AllowList, so a file judged by both drivers reuses
            // its compiled patterns.
            reference::evaluate_access_rule<DirectEnvironmentRead>(files, allowed, report);
            reference::evaluate_call_rule<DirectEnvironmentRead>(files, allowed, report);
        });
}

}  // namespace trelvane::rules::direct_environment_read
