#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "config/config.hpp"

namespace trelvane::config::testing {

// "ok", or the rendered reader error.
inline std::string outcome(std::string_view text) {
    auto config = Config::parse(text);
    return config ? std::string("ok") : config.error().message();
}

// The configuration that a text reads as; fails the test when it does not read.
inline Config read_ok(std::string_view text) {
    auto config = Config::parse(text);
    EXPECT_TRUE(config.has_value()) << (config ? "" : config.error().message());
    return config ? *config : Config{};
}

struct Case {
    std::string text;
    std::string expected;
};

inline void PrintTo(const Case& c, std::ostream* out) { *out << c.text; }

class Outcome : public ::testing::TestWithParam<Case> {};

}  // namespace trelvane::config::testing
