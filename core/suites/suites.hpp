#pragma once

#include <array>
#include <string_view>

#include "config/config.hpp"

namespace trelvane::suites {

inline constexpr std::string_view RECOMMENDED = "recommended@1";

// The names of the built-in suites, as a configuration names them.
inline constexpr std::array<std::string_view, 1> NAMES{RECOMMENDED};

// Fills every unset section with the "recommended@1" settings, all at severity error. Sections that
// are set are left exactly as they are.
void recommended(config::Rules& rules);

}  // namespace trelvane::suites
