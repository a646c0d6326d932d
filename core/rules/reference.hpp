#pragma once

// Drivers of the rules that judge call, import and access facts.

#include <concepts>
#include <optional>
#include <vector>

#include "facts/facts.hpp"
#include "rules/drivers.hpp"

namespace trelvane::rules::reference {

template <class Rule>
concept CallRule = requires(const facts::CallFact& call, const Section<Rule>& section) {
    { Rule::check(call, section) } -> std::same_as<std::optional<violation::Violation>>;
};

template <class Rule>
concept ImportRule = requires(const facts::ImportFact& import, const Section<Rule>& section) {
    { Rule::check(import, section) } -> std::same_as<std::optional<violation::Violation>>;
};

template <class Rule>
concept AccessRule = requires(const facts::AccessFact& access, const Section<Rule>& section) {
    { Rule::check(access, section) } -> std::same_as<std::optional<violation::Violation>>;
};

// Each call fact; a violation stands at the callee's range.
template <CallRule Rule>
std::vector<Located> evaluate_call_rule(Files files, const Section<Rule>& section) {
    return collect_findings(files, &analyzers::SourceFacts::calls,
                            [&](const facts::CallFact& call, const analyzers::SourceFacts&) {
                                return collect_ranged(call, Rule::check(call, section));
                            });
}

// Each import fact; a violation stands at the module text.
template <ImportRule Rule>
std::vector<Located> evaluate_import_rule(Files files, const Section<Rule>& section) {
    return collect_findings(files, &analyzers::SourceFacts::imports,
                            [&](const facts::ImportFact& import, const analyzers::SourceFacts&) {
                                return collect_ranged(import, Rule::check(import, section));
                            });
}

// Each access fact; a violation stands at the access range.
template <AccessRule Rule>
std::vector<Located> evaluate_access_rule(Files files, const Section<Rule>& section) {
    return collect_findings(files, &analyzers::SourceFacts::accesses,
                            [&](const facts::AccessFact& access, const analyzers::SourceFacts&) {
                                return collect_ranged(access, Rule::check(access, section));
                            });
}

}  // namespace trelvane::rules::reference
