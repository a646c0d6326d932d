#pragma once

// Rule configurations and the finding lines the program prints.

#include <string>
#include <utility>
#include <vector>

#include "config/config.hpp"
#include "rules/finding.hpp"

namespace trelvane::testing {

// A configuration with one section set.
template <auto Section, class Record>
config::Config with(Record record) {
    config::Config config;
    config.rules.*Section = std::move(record);
    return config;
}

// The line the program prints for each finding (rules::append_line).
inline std::vector<std::string> lines(const std::vector<rules::Finding>& findings) {
    std::vector<std::string> out;
    for (const rules::Finding& finding : findings) {
        rules::append_line(out.emplace_back(), finding);
    }
    return out;
}

}  // namespace trelvane::testing
