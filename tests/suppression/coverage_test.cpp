/*
 * Checks suppression coverage against brute force on a fixture with nested, sibling and touching
 * functions and directives of both kinds. Findings are made for each known rule over every range
 * between offsets near function and comment boundaries, and findings from a second file with the
 * same text are mixed in. coverage and apply must agree with testing covers on every finding and
 * suppression pair, and each enclosing target must match enclosing and nested_functions. The
 * second test repeats this on function lists out of index order.
 */
#include "suppression/coverage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "common/facts_builder.hpp"
#include "render.hpp"
#include "rules/finding.hpp"
#include "suppression/enclosing.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::suppression {
namespace {

using testing::analyzed;
using testing::render;

// Nested and sibling functions, functions that touch, directives of both kinds inside nested
// functions and outside every function, naming several rules, one of them unknown.
const std::string SOURCE =
    "// trelvane-ignore-next-line style/no-comments -- top\n"
    "function outer(x) {\n"
    "  // trelvane-ignore-enclosing style/no-comments,maintainability/function-size -- outer\n"
    "  const f = () => {\n"
    "    // trelvane-ignore-enclosing maintainability/function-size -- arrow\n"
    "    return () => 1;\n"
    "  };\n"
    "  function inner() { /* trelvane-ignore-enclosing architecture/restricted-call -- inner */ }\n"
    "  // trelvane-ignore-next-line architecture/restricted-call -- below\n"
    "  g(function () { return 2; });\n"
    "  // trelvane-ignore-enclosing architecture/restricted-call -- outer again\n"
    "}\n"
    "function sibling() {\n"
    "  // trelvane-ignore-enclosing x/unknown,style/no-comments -- sibling\n"
    "}\n"
    "function t1() { /* trelvane-ignore-enclosing architecture/restricted-call */ }"
    "function t2() { /* trelvane-ignore-enclosing style/no-comments,maintainability/function-size */ }\n"
    "function empty() {}\n"
    "// trelvane-ignore-enclosing style/no-comments -- outside\n";

// These are the three rules the fixture names besides x/unknown; findings are made only for these.
constexpr rules::RuleId RULES[] = {rules::RuleId::of("style/no-comments"),
                                   rules::RuleId::of("maintainability/function-size"),
                                   rules::RuleId::of("architecture/restricted-call")};

// The offsets where coverage can change: every function and comment boundary, a byte either side.
std::vector<std::size_t> boundaries(const analyzers::SourceFacts& facts) {
    // Both ends of the text are included. Each boundary adds its neighbours; the byte before is
    // skipped at offset 0 so it cannot wrap, and a byte past the end is filtered out below.
    std::set<std::size_t> at{0, facts.file().text().size()};
    const auto add = [&](source::SourceRange range) {
        for (const std::size_t offset : {range.start(), range.end()}) {
            at.insert(offset);
            at.insert(offset + 1);
            if (offset > 0) {
                at.insert(offset - 1);
            }
        }
    };
    for (const auto& function : facts.functions()) {
        add(function.range);
    }
    for (const auto& comment : facts.comments()) {
        add(comment.range);
    }
    std::vector<std::size_t> offsets;
    std::ranges::copy_if(at, std::back_inserter(offsets),
                         [&](std::size_t offset) { return offset <= facts.file().text().size(); });
    return offsets;
}

// A finding of every rule over every range between two boundaries, empty ones included.
std::vector<rules::Finding> every_finding(const analyzers::SourceFacts& facts) {
    // For n offsets each rule gets n(n+1)/2 findings, since j starts at i, and i equal to j gives
    // an empty range.
    const auto offsets = boundaries(facts);
    std::vector<rules::Finding> findings;
    for (const rules::RuleId rule : RULES) {
        // The report appends to findings under this rule, and every finding uses the same comment
        // violation.
        rules::Report report(findings, rules::RuleInfo{rule, config::Severity::Error});
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            for (std::size_t j = i; j < offsets.size(); ++j) {
                report.add(facts.file(), offsets[i], offsets[j], rules::violation::Violation::comment());
            }
        }
    }
    return findings;
}

// Enclosing targets as one scan of the function list finds them.
void expect_scanned_targets(const std::vector<Suppression>& suppressions,
                            std::span<const facts::FunctionFact> functions) {
    for (const auto& suppression : suppressions) {
        if (suppression.kind != SuppressionKind::Enclosing) {
            continue;
        }
        Suppression expected = suppression;
        // The expected target is rebuilt from enclosing over the whole list. Records compare
        // through render, which shows the target range and its nested ranges.
        const auto chosen = enclosing(functions, suppression.start, suppression.end);
        expected.target = chosen ? SuppressionTarget{SuppressionTarget::Enclosing{
                                       *chosen, NestedRanges(nested_functions(functions, *chosen)), nullptr}}
                                 : SuppressionTarget{SuppressionTarget::NoEnclosing{}};
        EXPECT_EQ(render(suppression), render(expected));
    }
}

// Coverage, `apply` and the use of each suppression agree with `covers` tested on every pair.
void expect_pairwise_coverage(const std::vector<rules::Finding>& findings,
                              const std::vector<Suppression>& suppressions) {
    // Brute force: a finding is covered if any suppression covers it, and a suppression is used if
    // it covers any finding. kept holds the uncovered findings in input order.
    std::vector<bool> covered(findings.size(), false);
    std::vector<bool> used(suppressions.size(), false);
    std::vector<rules::Finding> kept;
    for (std::size_t i = 0; i < findings.size(); ++i) {
        for (std::size_t j = 0; j < suppressions.size(); ++j) {
            if (suppressions[j].covers(findings[i])) {
                covered[i] = true;
                used[j] = true;
            }
        }
        if (!covered[i]) {
            kept.push_back(findings[i]);
        }
    }
    const auto found = coverage(findings, suppressions);
    for (std::size_t i = 0; i < findings.size(); ++i) {
        EXPECT_EQ(found.covered[i], covered[i])
            << findings[i].rule.text() << " " << findings[i].start << ".." << findings[i].end;
    }
    EXPECT_EQ(found.used, used);
    // apply must drop exactly the covered findings and keep the rest in order.
    EXPECT_TRUE(suppression::apply(findings, suppressions) == kept);
    // The fixture exercises both outcomes.
    EXPECT_NE(std::ranges::count(covered, true), 0);
    EXPECT_NE(std::ranges::count(covered, false), 0);
    // At least one suppression covers nothing, so used is not trivially all true.
    EXPECT_NE(std::ranges::count(used, false), 0);
}

TEST(Coverage, EqualsTestingEveryFindingAgainstEverySuppression) {
    const auto facts = analyzed("src/a.js", SOURCE);
    // This test runs on the analyzer's ordered list, and the next one on lists that are not
    // ordered.
    ASSERT_TRUE(FunctionIndex(facts.functions()).ordered());
    auto findings = every_finding(facts);
    // A file with the same text but no suppressions of its own.
    const auto elsewhere = every_finding(analyzed("src/b.js", SOURCE));
    findings.insert(findings.begin() + static_cast<std::ptrdiff_t>(findings.size() / 2), elsewhere.begin(),
                    elsewhere.end());

    const analyzers::SourceFacts files[] = {facts};
    const auto suppressions = collect(files);
    expect_scanned_targets(suppressions, facts.functions());
    expect_pairwise_coverage(findings, suppressions);
}

// `with` inserted into `functions` where it keeps starts ascending and longer ranges first.
std::vector<facts::FunctionFact> inserted(std::vector<facts::FunctionFact> functions, facts::FunctionFact with) {
    // The order is start ascending, then end descending for equal starts; upper_bound places the
    // new function after any equal one.
    const auto at = std::ranges::upper_bound(
        functions, with.range,
        [](source::SourceRange a, source::SourceRange b) {
            return a.start() != b.start() ? a.start() < b.start() : a.end() > b.end();
        },
        &facts::FunctionFact::range);
    functions.insert(at, std::move(with));
    return functions;
}

TEST(Coverage, FunctionListsThatDoNotNestInOrderAreScanned) {
    const auto facts = analyzed("src/a.js", SOURCE);
    const std::vector<facts::FunctionFact>& listed = facts.functions();
    const auto with_range = [&](std::size_t start, std::size_t end) {
        // This copies the first function and replaces only its range.
        auto function = listed.front();
        function.range = testing::range(facts.file(), start, end);
        return function;
    };
    // t1 ends exactly where t2 begins, with no line feed between them, so this offset is the end
    // of one function and the start of the next.
    const std::size_t touch = SOURCE.find("function t2");
    // The first list is the analyzer's list reversed.
    const std::vector<facts::FunctionFact> lists[] = {
        {listed.rbegin(), listed.rend()},
        // Overlapping two functions without holding either.
        inserted(listed, with_range(SOURCE.find("function sibling") - 5, touch + 3)),
        // Empty, where two functions touch: held by both.
        inserted(listed, with_range(touch, touch)),
    };
    for (const auto& functions : lists) {
        // The file and comments stay the same, and only the function list changes.
        const analyzers::SourceFacts changed = testing::FactsBuilder(facts.file()).add(facts.comments()).add(functions);
        ASSERT_FALSE(FunctionIndex(changed.functions()).ordered());
        const analyzers::SourceFacts files[] = {changed};
        const auto suppressions = collect(files);
        expect_scanned_targets(suppressions, changed.functions());
        expect_pairwise_coverage(every_finding(changed), suppressions);
    }
}

}  // namespace
}  // namespace trelvane::suppression
