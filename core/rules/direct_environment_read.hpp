#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/allow_in.hpp"
#include "rules/drivers.hpp"
#include "rules/violation.hpp"
#include "source/language.hpp"

namespace trelvane::rules::direct_environment_read {

// Which fact text an environment read is compared with.
enum class ReadKind : std::uint8_t { Access, Call };

// The environment reads of one language: access texts and callee texts.
struct EnvironmentReads {
    source::Language language;
    std::span<const std::string_view> accesses;
    std::span<const std::string_view> calls;
};

inline constexpr std::array<std::string_view, 1> ECMASCRIPT_ENVIRONMENT_ACCESSES{"process.env"};
inline constexpr std::array<std::string_view, 1> PYTHON_ENVIRONMENT_ACCESSES{"os.environ"};
inline constexpr std::array<std::string_view, 1> PYTHON_ENVIRONMENT_CALLS{"os.getenv"};
inline constexpr std::array<std::string_view, 1> RUST_ENVIRONMENT_CALLS{"std::env::var"};

inline constexpr source::LanguageTable<EnvironmentReads> ENVIRONMENT_READS{{
    {source::Language::JavaScript, ECMASCRIPT_ENVIRONMENT_ACCESSES, {}},
    {source::Language::Python, PYTHON_ENVIRONMENT_ACCESSES, PYTHON_ENVIRONMENT_CALLS},
    {source::Language::Rust, {}, RUST_ENVIRONMENT_CALLS},
    {source::Language::TypeScript, ECMASCRIPT_ENVIRONMENT_ACCESSES, {}},
}};

// Whether the text is an environment read of the given kind in the language.
bool reads_environment(std::string_view text, source::Language language, ReadKind kind);

// security/direct-environment-read: an environment access or call of the file's language outside
// the allowed files.
struct DirectEnvironmentRead {
    static constexpr const auto& KEY = config::rule::DIRECT_ENVIRONMENT_READ;
    // Checked against the section's "allow-in" list.
    static std::optional<violation::Violation> check(const facts::AccessFact& access, const AllowList& allowed);
    static std::optional<violation::Violation> check(const facts::CallFact& call, const AllowList& allowed);
};

// The access findings of every file, then the call findings of every file.
std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::direct_environment_read
