#include "rules/violation.hpp"

#include <array>

namespace trelvane::rules {

namespace {

// Appends the message template with its first "{}" replaced by `first` and its second by
// `second`. Only the template is searched, so braces inside a payload are inserted unchanged.
void fill(std::string& out, std::string_view pattern, std::string_view first, std::string_view second = {}) {
    std::size_t filled = 0;
    std::size_t from = 0;
    for (std::size_t at = pattern.find("{}"); at != std::string_view::npos; at = pattern.find("{}", from)) {
        out.append(pattern.substr(from, at - from));
        out.append(filled++ == 0 ? first : second);
        from = at + 2;
    }
    out.append(pattern.substr(from));
}

const std::string NO_TEXT;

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

void Metric::append_description(std::string& out, Metric metric, std::uint32_t value, std::uint32_t limit) {
    fill(out, METRIC_MESSAGES[static_cast<std::size_t>(metric.value_)], Decimal(value).text(), Decimal(limit).text());
}

std::string Metric::describe(Metric metric, std::uint32_t value, std::uint32_t limit) {
    std::string out;
    append_description(out, metric, value, limit);
    return out;
}

std::string SuppressionDefect::message(Kind kind, std::string_view payload) {
    std::string out;
    fill(out, DEFECT_MESSAGES[static_cast<std::size_t>(kind)], payload);
    return out;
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

Violation::Violation(Kind kind, std::string subject, std::string object) : kind_(kind) {
    if (!subject.empty() || !object.empty()) {
        texts_ = std::make_unique<const Texts>(Texts{std::move(subject), std::move(object)});
    }
}

Violation::Violation(const Violation& other)
    : kind_(other.kind_),
      metric_(other.metric_),
      defect_(other.defect_),
      value_(other.value_),
      limit_(other.limit_),
      texts_(other.texts_ ? std::make_unique<const Texts>(*other.texts_) : nullptr) {}

Violation& Violation::operator=(const Violation& other) {
    if (this != &other) {
        *this = Violation(other);
    }
    return *this;
}

bool operator==(const Violation& a, const Violation& b) {
    return a.kind_ == b.kind_ && a.metric_ == b.metric_ && a.defect_ == b.defect_ && a.value_ == b.value_ &&
           a.limit_ == b.limit_ && a.subject() == b.subject() && a.object() == b.object();
}

const std::string& Violation::subject() const { return texts_ ? texts_->subject : NO_TEXT; }

const std::string& Violation::object() const { return texts_ ? texts_->object : NO_TEXT; }

void Violation::append_message(std::string& out) const {
    switch (kind_) {
        case Kind::Metric:
            rules::Metric::append_description(out, metric_, value_, limit_);
            break;
        case Kind::Suppression:
            fill(out, DEFECT_MESSAGES[static_cast<std::size_t>(defect_)], subject());
            break;
        default:
            fill(out, VIOLATION_MESSAGES[static_cast<std::size_t>(kind_)], subject(), object());
            break;
    }
}

std::string Violation::message() const {
    std::string out;
    append_message(out);
    return out;
}

}  // namespace trelvane::rules::violation
