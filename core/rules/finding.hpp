#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "rules/rule_id.hpp"
#include "rules/violation.hpp"
#include "source/source_file.hpp"

namespace trelvane::rules {

// The repository-relative path of a finding: a handle on its file's immutable path and display
// text, shared by every finding of that file instead of copied into each.
class FindingPath {
public:
    explicit FindingPath(source::SourceFile file) : file_(std::move(file)) {}

    [[nodiscard]] const std::string& path() const { return file_.path(); }
    // The path as UTF-8 text with "/" between components, as patterns match it; printed through
    // `text::append_printable`.
    [[nodiscard]] const std::string& display() const { return file_.display(); }
    // NOLINTNEXTLINE(google-explicit-constructor): passes where a path is compared or ordered
    operator std::string_view() const { return path(); }
    // Whether this is a path of `file`.
    [[nodiscard]] bool of(const source::SourceFile& file) const { return file_.same_as(file); }
    // Whether both are paths of one file (and so equal without comparing them).
    [[nodiscard]] bool same_file(const FindingPath& other) const { return file_.same_as(other.file_); }

    friend bool operator==(const FindingPath& a, const FindingPath& b) { return a.path() == b.path(); }

private:
    source::SourceFile file_;
};

// A byte offset, line or column of a finding as stored. Source files stay below 4 GiB, so every
// such number fits; a larger one is a programming error.
std::uint32_t narrow(std::size_t value);

// One reported violation. No member has a default: an initialization that leaves one out does
// not compile (-Werror=missing-field-initializers), so a member added here is set wherever a
// finding is made (Report::add and the tests).
struct Finding {
    // Repository-relative path of the file that holds the fact or the suppression.
    FindingPath path;
    violation::Violation violation;
    // The rule that reported it; its identifier such as "maintainability/file-size" is printed.
    RuleId rule;
    std::uint32_t start;
    std::uint32_t end;
    // 1-based line and column (in code points) of `start`.
    std::uint32_t line;
    std::uint32_t column;
    config::Severity severity;

    [[nodiscard]] std::string message() const { return violation.message(); }

    friend bool operator==(const Finding&, const Finding&) = default;
};

// Appends "{path}:{line}:{column}: {severity}[{rule}] {message}", without a line break.
void append_line(std::string& out, const Finding& finding);

// The identity under which an evaluator reports: rule and section severity.
struct RuleInfo {
    RuleId id;
    config::Severity severity;
};

// Turns each (file, range, violation) that a driver yields, in order, into a finding of the rule
// appended to a list: the file's shared path, line and column of the range start.
class Report {
public:
    Report(std::vector<Finding>& out, const RuleInfo& info) : out_(out), info_(info) {}

    void add(const source::SourceFile& file, std::size_t start, std::size_t end, violation::Violation violation);

private:
    // The position of `offset`; ascending offsets in one file are found on from the previous one:
    // on its line, the columns are counted on, so many findings on one long line cost one pass
    // over it rather than one pass each; on a later line, the line is searched for from there.
    source::Position position(const source::SourceFile& file, std::size_t offset);

    std::vector<Finding>& out_;
    RuleInfo info_;
    const source::SourceFile* file_ = nullptr;
    std::size_t offset_ = 0;
    std::size_t line_ = 1;
    std::size_t column_ = 1;
};

// Sorts stably in finding order: path by components, line, column, rule identifier by bytes.
void sort_findings(std::vector<Finding>& findings);

}  // namespace trelvane::rules
