#include "rules/evaluate.hpp"

#include <algorithm>
#include <iterator>

#include "rules/evaluators.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::rules {

namespace {

void append(std::vector<Finding>& to, std::vector<Finding> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Suppression seams, one per step that involves directives.

std::vector<suppression::Suppression> collect_suppressions(Files /*files*/) { return {}; }

std::vector<Finding> apply_suppressions(std::vector<Finding> unfiltered,
                                        const std::vector<suppression::Suppression>& /*suppressions*/) {
    return unfiltered;
}

std::vector<Finding> accountable_suppression_findings(const std::vector<suppression::Suppression>& /*suppressions*/,
                                                      const config::Config& /*config*/,
                                                      const date::Date& /*today*/) {
    return {};
}

std::vector<Finding> unused_suppression_findings(const std::vector<suppression::Suppression>& /*suppressions*/,
                                                 const std::vector<Finding>& /*unfiltered*/,
                                                 const config::Config& /*config*/) {
    return {};
}

}  // namespace

std::vector<Finding> evaluate(Files files, const config::Config& config, const date::Date& today) {
    // 1. Every directive of every file, sorted by path and line.
    const std::vector<suppression::Suppression> suppressions = collect_suppressions(files);

    // 2. The ordinary rules in registry order: the unfiltered list.
    std::vector<Finding> unfiltered;
    for (const Evaluator evaluator : RULE_EVALUATORS) {
        append(unfiltered, evaluator(files, config));
    }

    // 3. A copy without the findings that a suppression covers; the unfiltered list stays for 5.
    std::vector<Finding> findings = apply_suppressions(unfiltered, suppressions);

    // 4 and 5. The accountability rules, added after filtering so that nothing silences them.
    append(findings, accountable_suppression_findings(suppressions, config, today));
    append(findings, unused_suppression_findings(suppressions, unfiltered, config));

    // 6. Stable, so findings equal on every key keep the order in which they were appended.
    std::ranges::stable_sort(findings, finding_less);
    return findings;
}

}  // namespace trelvane::rules
