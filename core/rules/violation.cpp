#include "rules/violation.hpp"

#include <array>

namespace trelvane::rules {

namespace {

// The message template with its first "{}" replaced by `first` and its second by `second`. Only
// the template is searched, so braces inside a payload are inserted unchanged.
std::string fill(std::string_view pattern, std::string_view first, std::string_view second = {}) {
    std::string out;
    out.reserve(pattern.size() + first.size() + second.size());
    std::size_t filled = 0;
    std::size_t from = 0;
    for (std::size_t at = pattern.find("{}"); at != std::string_view::npos; at = pattern.find("{}", from)) {
        out.append(pattern.substr(from, at - from));
        out.append(filled++ == 0 ? first : second);
        from = at + 2;
    }
    out.append(pattern.substr(from));
    return out;
}

constexpr std::array<std::string_view, 7> METRIC_MESSAGES = {
    "Function has {} effective lines (max {}).",
    "File has {} effective lines (max {}).",
    "Function nests blocks {} levels deep (max {}).",
    "Function has {} parameters (max {}).",
    "Function has decision complexity {} (max {}).",
    "Function has {} return paths (max {}).",
    "Function has {} statements (max {}).",
};

constexpr std::array<std::string_view, 11> DEFECT_MESSAGES = {
    "Suppression names no rule; list the rule IDs it applies to.",
    "Suppression names unknown rule {}.",
    "{} cannot be suppressed; it is what holds suppressions to account.",
    "Suppression option {} is not recognised.",
    "Suppression sets {} more than once; only one value can be accountable.",
    "Suppression has no justification; state the reason after `--`.",
    "Suppression has no owner; name one with `owner=<name>`.",
    "Suppression has no expiry; set one with `expires=YYYY-MM-DD`.",
    "Suppression expiry {} must be written YYYY-MM-DD.",
    "Suppression expired on {}.",
    "Suppression has no enclosing declaration; place it inside the declaration it applies to.",
};

// Indexed by Violation::Kind; the Metric and Suppression entries are rendered elsewhere.
constexpr std::array<std::string_view, 15> VIOLATION_MESSAGES = {
    "",
    "Function has an empty body.",
    "{} comment requires an issue reference.",
    "Comment is not permitted; express the intent in the code.",
    "",
    "Suppression does not silence an enabled finding; remove it or narrow the rule.",
    "{} is restricted by project policy.",
    "{} executes dynamically generated code; use an explicit, reviewed boundary instead.",
    "{} reads environment directly; read configuration through a config boundary instead.",
    "{} needs an explicit delay; pass the intended delay in milliseconds.",
    "{} logs from production code; route it through the project's logger or an approved path.",
    "{} is restricted by project policy; import it through an approved boundary.",
    "{} must not depend on {}; the dependency runs against the declared layer order.",
    "{} is a forbidden dependency; the policy that names it decides where it may be used.",
    "{} is not {}; rename the file to match.",
};

}  // namespace

std::string Metric::describe(Metric metric, std::uint32_t value, std::uint32_t limit) {
    return fill(METRIC_MESSAGES[static_cast<std::size_t>(metric.value_)], std::to_string(value),
                std::to_string(limit));
}

std::string SuppressionDefect::message(Kind kind, std::string_view payload) {
    return fill(DEFECT_MESSAGES[static_cast<std::size_t>(kind)], payload);
}

}  // namespace trelvane::rules

namespace trelvane::rules::violation {

Violation Violation::metric(rules::Metric metric, std::uint32_t value, std::uint32_t limit) {
    Violation violation(Kind::Metric);
    violation.metric_ = metric;
    violation.value_ = value;
    violation.limit_ = limit;
    return violation;
}

Violation Violation::suppression(SuppressionDefect defect) {
    Violation violation(Kind::Suppression, defect.payload());
    violation.defect_ = defect.kind();
    return violation;
}

std::string Violation::message() const {
    switch (kind_) {
        case Kind::Metric:
            return rules::Metric::describe(metric_, value_, limit_);
        case Kind::Suppression:
            return SuppressionDefect::message(defect_, first_);
        default:
            return fill(VIOLATION_MESSAGES[static_cast<std::size_t>(kind_)], first_, second_);
    }
}

}  // namespace trelvane::rules::violation
