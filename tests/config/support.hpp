#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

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

// The case's test name: its index and the words of its text without the leading "version: 1" and
// "rules:" that most texts share, the last words only when they are long ("18_fail_on_warning").
inline std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    constexpr std::size_t MAX_WORDS = 56;
    std::vector<std::string> words(1);
    for (const char c : info.param.text) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            words.back() += c;
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) {
        words.pop_back();
    }
    std::size_t first = 0;
    if (words.size() > 2 && words[0] == "version" && words[1] == "1") {
        first = 2;
    }
    if (first + 1 < words.size() && words[first] == "rules") {
        ++first;
    }
    std::string name;
    for (std::size_t i = words.size(); i > first && name.size() + words[i - 1].size() < MAX_WORDS; --i) {
        name.insert(0, "_" + words[i - 1]);
    }
    return std::to_string(info.index) + name;
}

class Outcome : public ::testing::TestWithParam<Case> {};

}  // namespace trelvane::config::testing
