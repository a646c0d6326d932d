#include "rules/direct_environment_read.hpp"

#include <algorithm>

#include "rules/allow_in.hpp"
#include "rules/reference.hpp"

namespace trelvane::rules::direct_environment_read {

bool reads_environment(std::string_view text, source::Language language, ReadKind kind) {
    const EnvironmentReads& reads = ENVIRONMENT_READS[language];
    const std::span<const std::string_view> texts = kind == ReadKind::Access ? reads.accesses : reads.calls;
    return std::ranges::find(texts, text) != texts.end();
}

namespace {

std::optional<violation::Violation> judge(std::string_view text, const source::SourceFile& file, ReadKind kind,
                                          const config::DirectEnvironmentReadRule& section) {
    if (!reads_environment(text, file.language(), kind) || allows(section.allow_in, file.display())) {
        return std::nullopt;
    }
    return violation::Violation::environment_read(std::string(text));
}

}  // namespace

std::optional<violation::Violation> DirectEnvironmentRead::check(const facts::AccessFact& access,
                                                                 const config::DirectEnvironmentReadRule& section) {
    return judge(access.text(), access.file, ReadKind::Access, section);
}

std::optional<violation::Violation> DirectEnvironmentRead::check(const facts::CallFact& call,
                                                                 const config::DirectEnvironmentReadRule& section) {
    return judge(call.text(), call.file, ReadKind::Call, section);
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<DirectEnvironmentRead>(
        config, std::move(found), [&](const config::DirectEnvironmentReadRule& section, Report& report) {
            reference::evaluate_access_rule<DirectEnvironmentRead>(files, section, report);
            reference::evaluate_call_rule<DirectEnvironmentRead>(files, section, report);
        });
}

}  // namespace trelvane::rules::direct_environment_read
