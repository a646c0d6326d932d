#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace trelvane::rules {

// The decimal digits of a value, without allocating.
class Decimal {
public:
    explicit Decimal(std::uint32_t value)
        : size_(static_cast<std::size_t>(std::to_chars(std::begin(digits_), std::end(digits_), value).ptr - digits_)) {}
    [[nodiscard]] std::string_view text() const { return {digits_, size_}; }

private:
    char digits_[10]{};
    std::size_t size_;
};

// The measured quantities of the limit rules, one per rule. A class around the enumeration so that
// the message renderer can live beside the enumerators (`Metric::describe`).
class Metric {
public:
    enum Value : std::uint8_t {
        FunctionLines,
        FileLines,
        Nesting,
        Parameters,
        DecisionComplexity,
        ReturnPaths,
        Statements,
    };

    constexpr Metric(Value value) : value_(value) {}     // NOLINT(google-explicit-constructor): is its enumerator
    constexpr operator Value() const { return value_; }  // NOLINT(google-explicit-constructor): is its enumerator

    // "Function has 12 effective lines (max 10)." and its like.
    static std::string describe(Metric metric, std::uint32_t value, std::uint32_t limit);
    static void append_description(std::string& out, Metric metric, std::uint32_t value, std::uint32_t limit);

    friend constexpr bool operator==(Metric, Metric) = default;

private:
    Value value_;
};

// What is wrong with one suppression directive.
class SuppressionDefect {
public:
    enum class Kind : std::uint8_t {
        NoRules,
        UnknownRule,
        NotSuppressible,
        UnknownOption,
        DuplicateOption,
        MissingJustification,
        MissingOwner,
        MissingExpiry,
        InvalidExpiry,
        Expired,
        NoEnclosingDeclaration,
    };

    static SuppressionDefect no_rules() { return {Kind::NoRules, {}}; }
    static SuppressionDefect unknown_rule(std::string rule) { return {Kind::UnknownRule, std::move(rule)}; }
    static SuppressionDefect not_suppressible(std::string rule) { return {Kind::NotSuppressible, std::move(rule)}; }
    static SuppressionDefect unknown_option(std::string key) { return {Kind::UnknownOption, std::move(key)}; }
    static SuppressionDefect duplicate_option(std::string key) { return {Kind::DuplicateOption, std::move(key)}; }
    static SuppressionDefect missing_justification() { return {Kind::MissingJustification, {}}; }
    static SuppressionDefect missing_owner() { return {Kind::MissingOwner, {}}; }
    static SuppressionDefect missing_expiry() { return {Kind::MissingExpiry, {}}; }
    static SuppressionDefect invalid_expiry(std::string text) { return {Kind::InvalidExpiry, std::move(text)}; }
    // The expiry date already written as YYYY-MM-DD.
    static SuppressionDefect expired(std::string date) { return {Kind::Expired, std::move(date)}; }
    static SuppressionDefect no_enclosing_declaration() { return {Kind::NoEnclosingDeclaration, {}}; }

    [[nodiscard]] Kind kind() const { return kind_; }
    // The rule identifier, option key or expiry text; empty for the variants without one.
    [[nodiscard]] const std::string& payload() const& { return payload_; }
    [[nodiscard]] std::string payload() && { return std::move(payload_); }
    [[nodiscard]] std::string message() const { return message(kind_, payload_); }
    static std::string message(Kind kind, std::string_view payload);

    friend bool operator==(const SuppressionDefect&, const SuppressionDefect&) = default;

private:
    SuppressionDefect(Kind kind, std::string payload) : kind_(kind), payload_(std::move(payload)) {}
    Kind kind_;
    std::string payload_;
};

}  // namespace trelvane::rules

namespace trelvane::rules::violation {

// What a rule found: one of fifteen variants, each with its own payload, rendered by `message`.
class Violation {
public:
    enum class Kind : std::uint8_t {
        Metric,
        EmptyFunction,
        MissingReference,
        Comment,
        Suppression,
        UnusedSuppression,
        RestrictedCall,
        DynamicExecution,
        EnvironmentRead,
        MissingTimerDelay,
        ProductionLog,
        RestrictedImport,
        DependencyBoundary,
        ForbiddenDependency,
        FilenameCase,
    };

    static Violation metric(rules::Metric metric, std::uint32_t value, std::uint32_t limit);
    static Violation empty_function() { return Violation(Kind::EmptyFunction); }
    static Violation missing_reference(std::string marker) {
        return Violation(Kind::MissingReference, std::move(marker));
    }
    static Violation comment() { return Violation(Kind::Comment); }
    static Violation suppression(SuppressionDefect defect);
    static Violation unused_suppression() { return Violation(Kind::UnusedSuppression); }
    static Violation restricted_call(std::string call) { return Violation(Kind::RestrictedCall, std::move(call)); }
    static Violation dynamic_execution(std::string callee) {
        return Violation(Kind::DynamicExecution, std::move(callee));
    }
    static Violation environment_read(std::string text) { return Violation(Kind::EnvironmentRead, std::move(text)); }
    static Violation missing_timer_delay(std::string callee) {
        return Violation(Kind::MissingTimerDelay, std::move(callee));
    }
    static Violation production_log(std::string call) { return Violation(Kind::ProductionLog, std::move(call)); }
    static Violation restricted_import(std::string module) {
        return Violation(Kind::RestrictedImport, std::move(module));
    }
    static Violation dependency_boundary(std::string from_layer, std::string to_layer) {
        return Violation(Kind::DependencyBoundary, std::move(from_layer), std::move(to_layer));
    }
    static Violation forbidden_dependency(std::string package) {
        return Violation(Kind::ForbiddenDependency, std::move(package));
    }
    static Violation filename_case(std::string stem, std::string case_label) {
        return Violation(Kind::FilenameCase, std::move(stem), std::move(case_label));
    }

    // The text that the message names first: the marker, call, callee, module, importing layer,
    // package or file stem, or the defect's payload; empty for the variants without one.
    [[nodiscard]] const std::string& subject() const;

    [[nodiscard]] std::string message() const;
    // Appends the message to `out`.
    void append_message(std::string& out) const;

    Violation(const Violation& other);
    Violation(Violation&&) noexcept = default;
    Violation& operator=(const Violation& other);
    Violation& operator=(Violation&&) noexcept = default;
    ~Violation() = default;

    friend bool operator==(const Violation& a, const Violation& b);

private:
    // The text payloads, held out of line: most violations have none. `object` is what the
    // two-text variants name second: the imported layer, or the case label.
    struct Texts {
        std::string subject;
        std::string object;
    };

    explicit Violation(Kind kind, std::string subject = {}, std::string object = {});

    [[nodiscard]] const std::string& object() const;

    Kind kind_;
    rules::Metric metric_ = rules::Metric::FunctionLines;
    SuppressionDefect::Kind defect_ = SuppressionDefect::Kind::NoRules;
    std::uint32_t value_ = 0;
    std::uint32_t limit_ = 0;
    // Null when both payloads are empty.
    std::unique_ptr<const Texts> texts_;
};

}  // namespace trelvane::rules::violation
