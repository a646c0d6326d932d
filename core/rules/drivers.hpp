#pragma once

// The generic drivers through which every rule visits facts. A rule is a marker type that names
// its configuration key (`KEY`, a config::RuleKey: its identifier and its field of config::Rules)
// and implements one of the check interfaces below; its module's `evaluate` is one call of
// `evaluate_rule` with the matching driver.

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/finding.hpp"
#include "rules/violation.hpp"
#include "source/source_file.hpp"

namespace trelvane::rules {

// The analysed files of a run, in scan order.
using Files = std::span<const analyzers::SourceFacts>;

// The evaluator of one rule: its findings over all files (none when its section is unset or off),
// appended to the list given and returned with it.
using Evaluator = std::vector<Finding> (*)(Files files, const config::Config& config, std::vector<Finding> found);

// A violation with the range that the check chose for it.
struct Ranged {
    source::SourceRange range;
    violation::Violation violation;
};

// The rule's field of config::Rules.
template <class Rule>
constexpr auto field() {
    return std::remove_cvref_t<decltype(Rule::KEY)>::FIELD;
}

// The section record of a rule: the value type of its optional field in config::Rules.
template <class Rule>
using Section = config::SectionOf<field<Rule>()>;

// The rule's section when it is set with a severity other than off; null otherwise.
template <class Rule>
const Section<Rule>* enabled_section(const config::Config& config) {
    const auto& section = config.rules.*field<Rule>();
    if (!section || section->severity == config::Severity::Off) {
        return nullptr;
    }
    return &*section;
}

// The evaluator shape shared by every rule: nothing when the section is unset or off; otherwise
// `driver` (section, report) reports the rule's items under its identity. The findings are
// appended to `found`, which is returned, so the rule pass can collect every rule into one list.
template <class Rule, class Driver>
std::vector<Finding> evaluate_rule(const config::Config& config, std::vector<Finding> found, Driver&& driver) {
    if (const Section<Rule>* section = enabled_section<Rule>(config)) {
        Report report(found, RuleInfo{RuleId::of(Rule::KEY.id), section->severity});
        std::forward<Driver>(driver)(*section, report);
    }
    return found;
}

// Check interfaces, one per kind of input.

template <class Rule>
concept FileRule = requires(const source::SourceFile& file, const Section<Rule>& section) {
    { Rule::check(file, section) } -> std::same_as<std::optional<violation::Violation>>;
};

// A rule checks each function against its section or against a context prepared from it.
template <class Rule, class Context = Section<Rule>>
concept FunctionRule = requires(const facts::FunctionFact& function, const analyzers::SourceFacts& file,
                                const Context& context) {
    { Rule::check(function, file, context) } -> std::same_as<std::optional<violation::Violation>>;
};

// A comment rule gives a list of ranged violations, or at most one when it never finds more.
template <class Rule>
concept CommentRule = requires(const facts::CommentFact& comment, const Section<Rule>& section) {
    requires std::same_as<decltype(Rule::check(comment, section)), std::vector<Ranged>> ||
                 std::same_as<decltype(Rule::check(comment, section)), std::optional<Ranged>>;
};

// A limit rule gives its metric, the measured value and the limit from its section.
template <class Rule>
concept FileLimitRule = requires(const analyzers::SourceFacts& file, const Section<Rule>& section) {
    { Rule::METRIC } -> std::convertible_to<Metric>;
    { Rule::value(file, section) } -> std::same_as<std::uint32_t>;
    { Rule::limit(section) } -> std::same_as<std::uint32_t>;
};

// A function limit rule reads its value from the function fact alone.
template <class Rule>
concept FunctionLimitRule = requires(const facts::FunctionFact& function, const Section<Rule>& section) {
    { Rule::METRIC } -> std::convertible_to<Metric>;
    { Rule::value(function) } -> std::same_as<std::uint32_t>;
    { Rule::limit(section) } -> std::same_as<std::uint32_t>;
};

// A metric violation when the value exceeds the limit; equal is within it.
inline std::optional<violation::Violation> exceeds(Metric metric, std::uint32_t value, std::uint32_t limit) {
    if (value <= limit) {
        return std::nullopt;
    }
    return violation::Violation::metric(metric, value, limit);
}

namespace detail {

inline void add(Report& report, const source::SourceFile& file, std::optional<Ranged> result) {
    if (result) {
        report.add(file, result->range.start(), result->range.end(), std::move(result->violation));
    }
}

inline void add(Report& report, const source::SourceFile& file, std::vector<Ranged> results) {
    for (Ranged& result : results) {
        report.add(file, result.range.start(), result.range.end(), std::move(result.violation));
    }
}

}  // namespace detail

// The walk: for each file, for each fact of one list, every (range, violation) that `step`
// (fact, file facts) gives, reported as items of that file. `step` gives an optional pair or a list.
template <class Fact, class Step>
void collect_findings(Files files, const std::vector<Fact>& (analyzers::SourceFacts::*list)() const, Step&& step,
                      Report& report) {
    for (const analyzers::SourceFacts& file : files) {
        for (const Fact& fact : (file.*list)()) {
            detail::add(report, file.file(), step(fact, file));
        }
    }
}

// The per-fact step of a check that gives an optional violation: the violation at the fact's range.
template <class Fact>
std::optional<Ranged> collect_ranged(const Fact& fact, std::optional<violation::Violation> found) {
    if (!found) {
        return std::nullopt;
    }
    return Ranged{fact.range, std::move(*found)};
}

// Each fact of one list, checked by `Rule::check` (fact, context); a violation stands at the
// fact's range.
template <class Rule, class Fact, class Context>
void evaluate_fact_rule(Files files, const std::vector<Fact>& (analyzers::SourceFacts::*list)() const,
                        const Context& context, Report& report) {
    collect_findings(
        files, list,
        [&](const Fact& fact, const analyzers::SourceFacts&) {
            return collect_ranged(fact, Rule::check(fact, context));
        },
        report);
}

// Once per file; each violation covers the whole text (so it stands at 1:1).
template <class Step>
void evaluate_files(Files files, Step&& step, Report& report) {
    for (const analyzers::SourceFacts& file : files) {
        if (std::optional<violation::Violation> found = step(file)) {
            report.add(file.file(), 0, file.file().text().size(), std::move(*found));
        }
    }
}

template <FileRule Rule>
void evaluate_file_rule(Files files, const Section<Rule>& section, Report& report) {
    evaluate_files(
        files, [&](const analyzers::SourceFacts& file) { return Rule::check(file.file(), section); }, report);
}

// A rule may also give `bound` (file), a cheap upper bound of its value: a file whose bound is
// within the limit is not measured.
template <FileLimitRule Rule>
void evaluate_file_limit_rule(Files files, const Section<Rule>& section, Report& report) {
    evaluate_files(
        files,
        [&](const analyzers::SourceFacts& file) -> std::optional<violation::Violation> {
            if constexpr (requires {
                              { Rule::bound(file) } -> std::same_as<std::uint32_t>;
                          }) {
                if (Rule::bound(file) <= Rule::limit(section)) {
                    return std::nullopt;
                }
            }
            return exceeds(Rule::METRIC, Rule::value(file, section), Rule::limit(section));
        },
        report);
}

template <class Rule, class Context>
    requires FunctionRule<Rule, Context>
void evaluate_function_rule(Files files, const Context& context, Report& report) {
    collect_findings(
        files, &analyzers::SourceFacts::functions,
        [&](const facts::FunctionFact& function, const analyzers::SourceFacts& file) {
            return collect_ranged(function, Rule::check(function, file, context));
        },
        report);
}

template <FunctionLimitRule Rule>
void evaluate_function_limit_rule(Files files, const Section<Rule>& section, Report& report) {
    collect_findings(
        files, &analyzers::SourceFacts::functions,
        [&](const facts::FunctionFact& function, const analyzers::SourceFacts&) {
            return collect_ranged(function, exceeds(Rule::METRIC, Rule::value(function), Rule::limit(section)));
        },
        report);
}

template <CommentRule Rule>
void evaluate_comment_rule(Files files, const Section<Rule>& section, Report& report) {
    collect_findings(
        files, &analyzers::SourceFacts::comments,
        [&](const facts::CommentFact& comment, const analyzers::SourceFacts&) { return Rule::check(comment, section); },
        report);
}

// Each suppression in collected order, every violation of `Rule::check` (suppression, section,
// today) in the order given, at the suppression's own range in its own file.
template <class Rule, class Suppressions, class Today>
void evaluate_suppression_rule(const Suppressions& suppressions, const Section<Rule>& section, const Today& today,
                               Report& report) {
    for (const auto& suppression : suppressions) {
        for (violation::Violation& found : Rule::check(suppression, section, today)) {
            report.add(suppression.file, static_cast<std::size_t>(suppression.start),
                       static_cast<std::size_t>(suppression.end), std::move(found));
        }
    }
}

}  // namespace trelvane::rules
