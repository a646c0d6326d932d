#include "rules/evaluate.hpp"

#include <algorithm>
#include <iterator>

#include "rules/accountable_suppression.hpp"
#include "rules/evaluators.hpp"
#include "rules/unused_suppression.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::rules {

namespace {

void append(std::vector<Finding>& to, std::vector<Finding> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::vector<Finding> evaluate(Files files, const config::Config& config, const date::Date& today) {
    // 1. Every directive of every file, sorted by path and line.
    const std::vector<suppression::Suppression> suppressions = suppression::collect(files);

    // 2. The ordinary rules in registry order: the unfiltered list.
    std::vector<Finding> unfiltered;
    for (const Evaluator evaluator : RULE_EVALUATORS) {
        append(unfiltered, evaluator(files, config));
    }

    // 3. A copy without the findings that a suppression covers; the unfiltered list stays for 5.
    std::vector<Finding> findings = suppression::apply(unfiltered, suppressions);

    // 4 and 5. The accountability rules, added after filtering so that nothing silences them.
    append(findings, accountable_suppression::evaluate(suppressions, config, today));
    append(findings, unused_suppression::evaluate(suppressions, unfiltered, config));

    // 6. Stable, so findings equal on every key keep the order in which they were appended.
    std::ranges::stable_sort(findings, finding_less);
    return findings;
}

}  // namespace trelvane::rules
