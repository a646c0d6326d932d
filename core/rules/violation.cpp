/*
 * Renders rule findings as message text. Each kind has a template holding "{}" placeholders, which
 * `fill` replaces with text payloads; metric messages get their value and limit as decimal digits,
 * and suppression defects get their payload. `Violation` keeps its kind, the numeric fields of
 * metric violations, a defect kind and an optional heap block of up to two texts, and
 * `append_message` picks the template from the kind.
 */
#include "rules/violation.hpp"

#include "support/assert.hpp"
#include "text/escape.hpp"

namespace trelvane::rules {

namespace {

// Appends the message template with its first "{}" replaced by `first` and its second by
// `second`. Only the template is searched, so braces inside a payload are inserted unchanged; a
// payload is inserted as `text::append_printable` prints it.
void fill(std::string& out, std::string_view pattern, std::string_view first, std::string_view second = {}) {
    // `filled` counts the placeholders seen: the first takes `first` and every later one takes
    // `second`. For example "Function has {} parameters (max {})." with "7" and "5" gives
    // "Function has 7 parameters (max 5)."; a template without "{}" is appended whole by the final
    // step.
    std::size_t filled = 0;
    std::size_t from = 0;
    for (std::size_t at = pattern.find("{}"); at != std::string_view::npos; at = pattern.find("{}", from)) {
        out.append(pattern.substr(from, at - from));
        text::append_printable(out, filled++ == 0 ? first : second);
        from = at + 2;
    }
    out.append(pattern.substr(from));
}

// The shared empty string that `subject` and `object` return by reference when no text block is
// held.
const std::string NO_TEXT;

// The message patterns. Each is a switch over every enumerator without a default, so that a kind
// left without its text does not compile, whatever the warning flags.
#pragma GCC diagnostic error "-Wswitch"

constexpr std::string_view pattern(Metric metric) {
    switch (static_cast<Metric::Value>(metric)) {
        case Metric::FunctionLines: return "Function has {} effective lines (max {}).";
        case Metric::FileLines: return "File has {} effective lines (max {}).";
        case Metric::Nesting: return "Function nests blocks {} levels deep (max {}).";
        case Metric::Parameters: return "Function has {} parameters (max {}).";
        case Metric::DecisionComplexity: return "Function has decision complexity {} (max {}).";
        case Metric::ReturnPaths: return "Function has {} return paths (max {}).";
        case Metric::Statements: return "Function has {} statements (max {}).";
    }
    // Reached only by a value outside the enumerators, such as an integer cast into the type.
    TRELVANE_ASSERT(false);
    return {};
}

constexpr std::string_view pattern(SuppressionDefect::Kind kind) {
    using enum SuppressionDefect::Kind;
    switch (kind) {
        case NoRules: return "Suppression names no rule; list the rule IDs it applies to.";
        case UnknownRule: return "Suppression names unknown rule {}.";
        case NotSuppressible: return "{} cannot be suppressed; it is what holds suppressions to account.";
        case UnknownOption: return "Suppression option {} is not recognised.";
        case DuplicateOption: return "Suppression sets {} more than once; only one value can be accountable.";
        case MissingJustification: return "Suppression has no justification; state the reason after `--`.";
        case MissingOwner: return "Suppression has no owner; name one with `owner=<name>`.";
        case MissingExpiry: return "Suppression has no expiry; set one with `expires=YYYY-MM-DD`.";
        case InvalidExpiry: return "Suppression expiry {} must be written YYYY-MM-DD.";
        case Expired: return "Suppression expired on {}.";
        case NoEnclosingDeclaration:
            return "Suppression has no enclosing declaration; place it inside the declaration it applies to.";
    }
    TRELVANE_ASSERT(false);
    return {};
}

}  // namespace

void Metric::append_description(std::string& out, Metric metric, std::uint32_t value, std::uint32_t limit) {
    // Both numbers become `Decimal` digits and fill the first and second placeholders in that
    // order.
    fill(out, pattern(metric), Decimal(value).text(), Decimal(limit).text());
}

std::string Metric::describe(Metric metric, std::uint32_t value, std::uint32_t limit) {
    std::string out;
    append_description(out, metric, value, limit);
    return out;
}

std::string SuppressionDefect::message(Kind kind, std::string_view payload) {
    std::string out;
    // Defect templates hold at most one placeholder, so only the payload is passed; the kinds
    // without a payload have no placeholder.
    fill(out, pattern(kind), payload);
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
    // The kind is read before the payload is moved out of the defect; the payload becomes the
    // subject and the object stays empty.
    const SuppressionDefect::Kind kind = defect.kind();
    Violation violation(Kind::Suppression, std::move(defect).payload());
    violation.defect_ = kind;
    return violation;
}

Violation::Violation(Kind kind, std::string subject, std::string object) : kind_(kind) {
    // The block is allocated only when a payload is non-empty, so variants without text hold a
    // null pointer; an empty subject with a non-empty object still allocates.
    if (!subject.empty() || !object.empty()) {
        texts_ = std::make_unique<const Texts>(Texts{std::move(subject), std::move(object)});
    }
}

// Deep-copies the text block, so the two violations never share it.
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
    // Every field is compared, including those a kind does not set; those keep their member
    // defaults and so match. Texts compare through `subject` and `object`, so a null block and
    // empty texts compare alike.
    return a.kind_ == b.kind_ && a.metric_ == b.metric_ && a.defect_ == b.defect_ && a.value_ == b.value_ &&
           a.limit_ == b.limit_ && a.subject() == b.subject() && a.object() == b.object();
}

const std::string& Violation::subject() const { return texts_ ? texts_->subject : NO_TEXT; }

const std::string& Violation::object() const { return texts_ ? texts_->object : NO_TEXT; }

void Violation::append_message(std::string& out) const {
    // Passes both texts to the template; a template without placeholders ignores them.
    const auto with_payloads = [&](std::string_view pattern) { fill(out, pattern, subject(), object()); };
    switch (kind_) {
        // Metric violations carry numbers rather than texts, so they go through the metric
        // templates.
        case Kind::Metric: return rules::Metric::append_description(out, metric_, value_, limit_);
        case Kind::EmptyFunction: return with_payloads("Function has an empty body.");
        case Kind::MissingReference: return with_payloads("{} comment requires an issue reference.");
        case Kind::Comment: return with_payloads("Comment is not permitted; express the intent in the code.");
        // The defect kind selects its own template, filled with the defect payload held as the
        // subject.
        case Kind::Suppression: return fill(out, pattern(defect_), subject());
        case Kind::UnusedSuppression:
            return with_payloads("Suppression does not silence an enabled finding; remove it or narrow the rule.");
        case Kind::RestrictedCall: return with_payloads("{} is restricted by project policy.");
        case Kind::DynamicExecution:
            return with_payloads("{} executes dynamically generated code; use an explicit, reviewed boundary instead.");
        case Kind::EnvironmentRead:
            return with_payloads(
                "{} reads environment directly; read configuration through a config boundary instead.");
        case Kind::MissingTimerDelay:
            return with_payloads("{} needs an explicit delay; pass the intended delay in milliseconds.");
        case Kind::ProductionLog:
            return with_payloads(
                "{} logs from production code; route it through the project's logger or an approved path.");
        case Kind::RestrictedImport:
            return with_payloads("{} is restricted by project policy; import it through an approved boundary.");
        case Kind::DependencyBoundary:
            // Two placeholders: the importing layer as subject, then the imported layer as object.
            return with_payloads("{} must not depend on {}; the dependency runs against the declared layer order.");
        case Kind::ForbiddenDependency:
            return with_payloads(
                "{} is a forbidden dependency; the policy that names it decides where it may be used.");
        // The file stem fills the first placeholder and the case label the second.
        case Kind::FilenameCase: return with_payloads("{} is not {}; rename the file to match.");
    }
    // Reached only for a kind value outside the enumerators.
    TRELVANE_ASSERT(false);
}

std::string Violation::message() const {
    std::string out;
    append_message(out);
    return out;
}

}  // namespace trelvane::rules::violation
