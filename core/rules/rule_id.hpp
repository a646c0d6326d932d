#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "config/config.hpp"

namespace trelvane::rules {

// A rule as its row of the registry, which is the order of config::RULE_IDS. Findings carry it;
// its identifier text is what is printed and what orders rules. A text written elsewhere (a rule
// named in a suppression directive) becomes a row through `find`, the one lookup by text.
class RuleId {
public:
    static constexpr std::size_t COUNT = config::RULE_IDS.size();

    // The row of the identifier `id`, byte for byte, or none.
    static constexpr std::optional<RuleId> find(std::string_view id) {
        for (std::size_t row = 0; row < COUNT; ++row) {
            if (config::RULE_IDS[row] == id) {
                return RuleId(static_cast<std::uint8_t>(row));
            }
        }
        return std::nullopt;
    }

    // The row of a registered identifier; any other does not compile.
    static consteval RuleId of(std::string_view id) {
        return find(id).value();  // NOLINT(bugprone-unchecked-optional-access): an unknown id does not compile
    }

    [[nodiscard]] constexpr std::size_t row() const { return row_; }
    // The identifier, such as "maintainability/file-size".
    [[nodiscard]] constexpr std::string_view text() const { return config::RULE_IDS[row_]; }
    // The place of the identifier among all in byte order: rules compare by it.
    [[nodiscard]] constexpr std::uint8_t rank() const { return RANKS[row_]; }

    friend constexpr bool operator==(RuleId, RuleId) = default;
    friend constexpr std::strong_ordering operator<=>(RuleId a, RuleId b) { return a.rank() <=> b.rank(); }

private:
    constexpr explicit RuleId(std::uint8_t row) : row_(row) {}

    // Per row, the number of identifiers that sort before its own by bytes.
    static constexpr std::array<std::uint8_t, COUNT> RANKS = [] {
        std::array<std::uint8_t, COUNT> ranks{};
        for (std::size_t row = 0; row < COUNT; ++row) {
            for (const std::string_view other : config::RULE_IDS) {
                ranks[row] += other < config::RULE_IDS[row] ? 1 : 0;
            }
        }
        return ranks;
    }();

    std::uint8_t row_;
};

}  // namespace trelvane::rules
