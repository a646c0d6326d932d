#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <optional>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/violation.hpp"

#include "source/source_file.hpp"

namespace trelvane::rules::direct_environment_read {

// Which fact text an environment read is compared with.
enum class ReadKind : std::uint8_t { Access, Call };

struct EnvironmentRead {
    std::string_view text;
    source::Language language;
    ReadKind kind;
};

inline constexpr std::array<EnvironmentRead, 5> ENVIRONMENT_READS{{
    {"process.env", source::Language::JavaScript, ReadKind::Access},
    {"process.env", source::Language::TypeScript, ReadKind::Access},
    {"os.environ", source::Language::Python, ReadKind::Access},
    {"os.getenv", source::Language::Python, ReadKind::Call},
    {"std::env::var", source::Language::Rust, ReadKind::Call},
}};

// Whether the text is an environment read of the given kind in the language.
bool reads_environment(std::string_view text, source::Language language, ReadKind kind);

// security/direct-environment-read: an environment access or call of the file's language outside
// the allowed files.
struct DirectEnvironmentRead {
    static constexpr const auto& KEY = config::rule::DIRECT_ENVIRONMENT_READ;
    static std::optional<violation::Violation> check(const facts::AccessFact& access,
                                                     const config::DirectEnvironmentReadRule& section);
    static std::optional<violation::Violation> check(const facts::CallFact& call,
                                                     const config::DirectEnvironmentReadRule& section);
};

// The access findings of every file, then the call findings of every file.
std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::direct_environment_read
