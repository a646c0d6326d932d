#pragma once

#include <array>
#include <cstdint>
#include <string_view>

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

}  // namespace trelvane::rules::direct_environment_read
