#pragma once

// Drivers of the rules that judge call, import and access facts. A rule checks each fact against
// its section, or against a context that it prepares from its section once per run (an index of
// configured names, say).

#include <concepts>
#include <optional>
#include <vector>

#include "facts/facts.hpp"
#include "rules/drivers.hpp"

namespace trelvane::rules::reference {

template <class Rule, class Context = Section<Rule>>
concept CallRule = requires(const facts::CallFact& call, const Context& context) {
    { Rule::check(call, context) } -> std::same_as<std::optional<violation::Violation>>;
};

template <class Rule, class Context = Section<Rule>>
concept ImportRule = requires(const facts::ImportFact& import, const Context& context) {
    { Rule::check(import, context) } -> std::same_as<std::optional<violation::Violation>>;
};

template <class Rule, class Context = Section<Rule>>
concept AccessRule = requires(const facts::AccessFact& access, const Context& context) {
    { Rule::check(access, context) } -> std::same_as<std::optional<violation::Violation>>;
};

// Each call fact; a violation stands at the callee's range.
template <class Rule, class Context>
    requires CallRule<Rule, Context>
void evaluate_call_rule(Files files, const Context& context, Report& report) {
    evaluate_fact_rule<Rule>(files, &analyzers::SourceFacts::calls, context, report);
}

// Each import fact; a violation stands at the module text.
template <class Rule, class Context>
    requires ImportRule<Rule, Context>
void evaluate_import_rule(Files files, const Context& context, Report& report) {
    evaluate_fact_rule<Rule>(files, &analyzers::SourceFacts::imports, context, report);
}

// Each access fact; a violation stands at the access range.
template <class Rule, class Context>
    requires AccessRule<Rule, Context>
void evaluate_access_rule(Files files, const Context& context, Report& report) {
    evaluate_fact_rule<Rule>(files, &analyzers::SourceFacts::accesses, context, report);
}

}  // namespace trelvane::rules::reference
