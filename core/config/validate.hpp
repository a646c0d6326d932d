#pragma once

#include <expected>

#include "config/config.hpp"

namespace trelvane::config::validate {

// A layer's blank name, then missing paths or modules, then a blank path, then a blank module.
std::expected<void, error::ConfigError> validate_layer(const Layer& layer);

}  // namespace trelvane::config::validate
