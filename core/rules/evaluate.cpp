#include "rules/evaluate.hpp"

#include <algorithm>
#include <iterator>

#include "rules/accountable_suppression.hpp"
#include "rules/registry.hpp"
#include "rules/unused_suppression.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::rules {

namespace {

// Most facts yield at most one finding of the rules that read them, so the list rarely grows past
// this; reserving it up front spares the transient double of a list that grows by copying (the
// reserved tail that stays unwritten is never touched).
std::size_t expected_findings(Files files) {
    std::size_t count = 0;
    for (const analyzers::SourceFacts& file : files) {
        count += 1 + file.comments().size() + file.functions().size() + file.calls().size() + file.imports().size() +
                 file.accesses().size();
    }
    return count;
}

void append(std::vector<Finding>& to, std::vector<Finding> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

std::vector<Finding> evaluate(Files files, const config::Config& config, const date::Date& today) {
    // 1. Every directive of every file, sorted by path and line.
    const std::vector<suppression::Suppression> suppressions = suppression::collect(files);

    // 2. The ordinary rules in registry order: the unfiltered list.
    // Each evaluator appends to the one list, so no rule's findings are held twice.
    std::vector<Finding> unfiltered;
    unfiltered.reserve(expected_findings(files));
    for (const Evaluator evaluator : RULE_EVALUATORS) {
        unfiltered = evaluator(files, config, std::move(unfiltered));
    }

    // 5 reads the unfiltered list, so its findings are made before step 3 consumes that list; they
    // are still appended last.
    std::vector<Finding> unused = unused_suppression::evaluate(suppressions, unfiltered, config);

    // 3. The findings that no suppression covers.
    std::vector<Finding> findings = suppression::apply(std::move(unfiltered), suppressions);

    // 4 and 5. The accountability rules, added after filtering so that nothing silences them.
    findings = accountable_suppression::evaluate(suppressions, config, today, std::move(findings));
    append(findings, std::move(unused));

    // 6. Stable, so findings equal on every key keep the order in which they were appended.
    sort_findings(findings);
    return findings;
}

}  // namespace trelvane::rules
