/*
 * Tests suite expansion in the configuration. Naming recommended@1 fills every rule section that
 * the configuration left unwritten with fixed values, and sections already written stay as they
 * are. An unknown suite name fails and leaves the rules unchanged. A helper builds a version-1
 * configuration with only its suite list set, and each test calls expand_suites on it before
 * reading the rules.
 */
#include "suites/suites.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.hpp"
#include "rules/registry.hpp"

namespace trelvane::config {
namespace {

using error::ConfigError;
using Texts = std::vector<std::string>;

// Every other field keeps its default, so a rule section differs from Rules{} only if expansion
// wrote it.
Config with_suites(Texts suites) {
    Config config;
    config.version = 1;
    config.suites = std::move(suites);
    return config;
}

TEST(RecommendedSuite, FillsEverySectionWithTheTableValues) {
    Config config = with_suites({"recommended@1"});
    ASSERT_TRUE(config.expand_suites().has_value());
    const Rules& r = config.rules;
    constexpr Severity E = Severity::Error;
    // Every section gets Error severity. The other fields are the suite's limits and lists: a
    // 50-line function, a 500-line file, four parameters, complexity 5, and two path globs for
    // direct environment reads.
    EXPECT_EQ(r.function_size, (LineLimitRule{E, 50, true, true}));
    EXPECT_EQ(r.function_nesting, (FunctionNestingRule{E, 2}));
    EXPECT_EQ(r.file_size, (LineLimitRule{E, 500, true, true}));
    EXPECT_EQ(r.empty_function, (EmptyFunctionRule{E, {}}));
    EXPECT_EQ(r.todo_requires_reference, (TodoRequiresReferenceRule{E, {"TODO", "FIXME", "HACK", "XXX"}, {"#"}}));
    EXPECT_EQ(r.parameter_count, (ParameterCountRule{E, 4}));
    EXPECT_EQ(r.decision_complexity, (DecisionComplexityRule{E, 5}));
    EXPECT_EQ(r.return_count, (ReturnCountRule{E, 6}));
    EXPECT_EQ(r.function_statements, (FunctionStatementsRule{E, 14}));
    EXPECT_EQ(r.no_comments, (NoCommentsRule{E, false}));
    EXPECT_EQ(r.accountable_suppression, (AccountableSuppressionRule{E, true, true}));
    EXPECT_EQ(r.unused_suppression, (UnusedSuppressionRule{E}));
    EXPECT_EQ(r.restricted_call, (RestrictedCallRule{E, {}}));
    EXPECT_EQ(r.no_dynamic_execution, (NoDynamicExecutionRule{E}));
    EXPECT_EQ(r.direct_environment_read, (DirectEnvironmentReadRule{E, {"**/config.*", "**/config/**"}}));
    EXPECT_EQ(r.explicit_timer_delay, (ExplicitTimerDelayRule{E}));
    EXPECT_EQ(r.no_production_log, (NoProductionLogRule{E, {}}));
    EXPECT_EQ(r.restricted_import, (RestrictedImportRule{E, {}}));
    EXPECT_EQ(r.dependency_boundary, (DependencyBoundaryRule{E, {}}));
    EXPECT_EQ(r.forbidden_dependency, (ForbiddenDependencyRule{E, {}}));
    EXPECT_EQ(r.filename_case, (FilenameCaseRule{E, {}, {}}));
    // The suite's own values pass validation, max-complexity 5 included.
    EXPECT_TRUE(config.validate().has_value());
}

// Every rule of the registry, the accountability rules included, is set by the suite.
TEST(RecommendedSuite, SetsEveryRuleOfTheRegistry) {
    Config config = with_suites({"recommended@1"});
    ASSERT_TRUE(config.expand_suites().has_value());
    // Each registry row reads its own severity from the configuration, and any row that does not
    // report Error is named by its id in the failure.
    for (const rules::registry::Registration& row : rules::registry::RULE_REGISTRY) {
        EXPECT_EQ(row.severity(config), Severity::Error) << row.id;
    }
}

TEST(RecommendedSuite, NeverMergesIntoAWrittenSection) {
    Config config = with_suites({"recommended@1"});
    // The written sections differ from the suite's values in at least one field each, even where
    // the severity is Error, so any merging would show. file_size was not written, so it is still
    // filled.
    config.rules.function_size = LineLimitRule{Severity::Off, 10, false, true};
    config.rules.no_comments = NoCommentsRule{Severity::Warning, true};
    config.rules.direct_environment_read = DirectEnvironmentReadRule{Severity::Info, {}};
    config.rules.accountable_suppression = AccountableSuppressionRule{Severity::Error, false, false};
    const Rules written = config.rules;
    ASSERT_TRUE(config.expand_suites().has_value());
    EXPECT_EQ(config.rules.function_size, written.function_size);
    EXPECT_EQ(config.rules.no_comments, written.no_comments);
    EXPECT_EQ(config.rules.direct_environment_read, written.direct_environment_read);
    EXPECT_EQ(config.rules.accountable_suppression, written.accountable_suppression);
    EXPECT_EQ(config.rules.file_size, (LineLimitRule{Severity::Error, 500, true, true}));
}

TEST(RecommendedSuite, NamedTwiceIsHarmlessAndNoSuiteChangesNothing) {
    Config once = with_suites({"recommended@1"});
    Config twice = with_suites({"recommended@1", "recommended@1"});
    ASSERT_TRUE(once.expand_suites().has_value());
    ASSERT_TRUE(twice.expand_suites().has_value());
    // Expanding the same suite twice gives the same rules as expanding it once, and an empty suite
    // list leaves the defaults untouched.
    EXPECT_EQ(once.rules, twice.rules);

    Config none = with_suites({});
    ASSERT_TRUE(none.expand_suites().has_value());
    EXPECT_EQ(none.rules, Rules{});
}

TEST(RecommendedSuite, UnknownNamesStopTheExpansion) {
    for (const std::string name :
         {"recommended", "Recommended@1", "recommended@2", "recommended@1 ", " recommended@1", ""}) {
        // The bad name comes first and a valid one follows it. Expansion fails without applying
        // that valid suite, which the final check on the rules confirms.
        Config config = with_suites({name, "recommended@1"});
        const auto expanded = config.expand_suites();
        ASSERT_FALSE(expanded.has_value()) << name;
        ASSERT_TRUE(expanded.error().is<ConfigError::UnknownSuite>()) << name;
        EXPECT_EQ(expanded.error().get<ConfigError::UnknownSuite>().suite, name);
        // The error message lists the suites that are available, so a mistyped name shows the
        // right spelling.
        EXPECT_EQ(expanded.error().message(), "unknown suite " + name + "; available suites are recommended@1");
        EXPECT_EQ(config.rules, Rules{}) << name;
    }
}

}  // namespace
}  // namespace trelvane::config
