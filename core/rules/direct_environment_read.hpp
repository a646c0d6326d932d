#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"
#include "rules/registry.hpp"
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

struct DirectEnvironmentRead {
    static constexpr std::string_view ID = registry::DIRECT_ENVIRONMENT_READ;
    static constexpr auto SECTION = &config::Rules::direct_environment_read;
};

std::vector<Finding> evaluate(Files files, const config::Config& config);

}  // namespace trelvane::rules::direct_environment_read
