#include "rules/direct_environment_read.hpp"

#include <algorithm>

namespace trelvane::rules::direct_environment_read {

bool reads_environment(std::string_view text, source::Language language, ReadKind kind) {
    return std::ranges::any_of(ENVIRONMENT_READS, [&](const EnvironmentRead& read) {
        return read.text == text && read.language == language && read.kind == kind;
    });
}

// Placeholder until the call rules land.
std::vector<Finding> evaluate(Files /*files*/, const config::Config& /*config*/) { return {}; }

}  // namespace trelvane::rules::direct_environment_read
