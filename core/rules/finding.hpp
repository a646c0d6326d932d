#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "rules/violation.hpp"
#include "source/source_file.hpp"

namespace trelvane::rules {

// One reported violation.
struct Finding {
    // Repository-relative path of the file that holds the fact or the suppression.
    std::filesystem::path path;
    violation::Violation violation;
    // A constant rule identifier such as "maintainability/file-size".
    std::string_view rule;
    std::size_t start = 0;
    std::size_t end = 0;
    // 1-based line and column (in code points) of `start`.
    std::size_t line = 1;
    std::size_t column = 1;
    config::Severity severity = config::Severity::Off;

    [[nodiscard]] std::string message() const { return violation.message(); }

    friend bool operator==(const Finding&, const Finding&) = default;
};

// The identity under which an evaluator reports: rule identifier and section severity.
struct RuleInfo {
    std::string_view id;
    config::Severity severity;
};

// One (file, range, violation) item that a driver yields. The file is borrowed from the facts or
// the suppression being walked and outlives the item.
struct Located {
    const source::SourceFile* file;
    std::size_t start;
    std::size_t end;
    violation::Violation violation;
};

// Turns each item, in order, into a finding of the rule: path copied, line and column of the
// range start.
std::vector<Finding> report(std::vector<Located> items, const RuleInfo& info);

// Sorts stably in finding order: path by components, line, column, rule identifier by bytes.
// Each distinct path is ranked once, so the sort itself compares plain keys.
void sort_findings(std::vector<Finding>& findings);

}  // namespace trelvane::rules
