/*
 * Exercises Config::load and Config::load_inside on files written into fixture trees, checking the
 * message and, where asserted, the error kind. Read and parse failures are prefixed with the file
 * path, while the unknown-suite and validation messages shown here carry no path. The suite check
 * runs before validation, and a suite fills in only the rules that the file leaves absent or null.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/fixture_tree.hpp"
#include "config/config.hpp"

namespace trelvane::config {
namespace {

using error::ConfigError;

// Folds a load result into one string, "loaded" on success or the error message otherwise, so each
// outcome is a single comparison.
std::string load_error(const std::filesystem::path& path) {
    const auto loaded = Config::load(path);
    return loaded ? std::string("loaded") : loaded.error().message();
}

TEST(Load, ReadFailuresCarryThePathAsGiven) {
    const testing::FixtureTree tree;
    EXPECT_EQ(load_error(tree.path("missing/trelvane.yaml")),
              tree.path("missing/trelvane.yaml").string() + ": No such file or directory");
    // The path is echoed exactly as passed, with its ".." segment kept rather than normalized.
    EXPECT_EQ(load_error("no-such-dir/../trelvane-missing.yaml"),
              "no-such-dir/../trelvane-missing.yaml: No such file or directory");
    EXPECT_EQ(load_error(tree.mkdir("conf")), tree.path("conf").string() + ": Is a directory");
    // Invalid UTF-8 is rejected even inside a YAML comment, and the message is still prefixed with
    // the path.
    EXPECT_EQ(load_error(tree.write("bad.yaml", "version: 1\n# \xff\xfe\n")),
              tree.path("bad.yaml").string() + ": stream did not contain valid UTF-8");

    const auto loaded = Config::load(tree.path("conf"));
    ASSERT_FALSE(loaded.has_value());
    EXPECT_TRUE(loaded.error().is<ConfigError::Read>());
}

// load_inside refuses a FIFO and a symbolic link whose target lies outside the directory, but it
// follows a relative link that stays inside.
TEST(Load, InsideADirectoryReadsOnlyARegularFileThatStaysInside) {
    const testing::FixtureTree outside;
    outside.write("secret.yaml", "version: 1\n");
    const testing::FixtureTree tree;
    tree.write("repo/conf/shared.yaml", "version: 1\n");
    const auto load_inside = [&](std::string_view directory) {
        const auto loaded = Config::load_inside(tree.path(directory), "trelvane.yaml");
        return loaded ? std::string("loaded") : loaded.error().message();
    };
    const std::string config = tree.path("repo/trelvane.yaml").string();

    // A pipe without a writer is refused at once rather than waited on.
    ASSERT_EQ(::mkfifo(config.c_str(), 0644), 0);
    EXPECT_EQ(load_inside("repo"), config + ": not a regular file");
    std::filesystem::remove(config);

    tree.link((outside.root() / "secret.yaml").string(), "repo/trelvane.yaml");
    EXPECT_EQ(load_inside("repo"), config + ": symbolic link leads outside the repository");
    std::filesystem::remove(config);

    // The link target resolves against the link's own directory, so it reaches the
    // repo/conf/shared.yaml written above.
    tree.link("conf/shared.yaml", "repo/trelvane.yaml");
    EXPECT_EQ(load_inside("repo"), "loaded");
    EXPECT_EQ(load_inside("elsewhere"), tree.path("elsewhere/trelvane.yaml").string() + ": No such file or directory");
}

TEST(Load, ParseFailuresCarryThePathAndTheReaderError) {
    const testing::FixtureTree tree;
    const auto unknown_key = tree.write("a/trelvane.yaml", "version: 1\nfail_on: warning\n");
    EXPECT_EQ(
        load_error(unknown_key),
        unknown_key.string() +
            ": unknown field `fail_on`, expected one of `version`, `fail-on`, `exclude`, `suites`, `rules` at line "
            "2 column 1");
    const auto empty = tree.write("b/trelvane.yaml", "");
    // An empty file is a parse error that reports version as a missing field.
    EXPECT_EQ(load_error(empty), empty.string() + ": missing field `version`");
    const auto loaded = Config::load(empty);
    ASSERT_FALSE(loaded.has_value());
    EXPECT_TRUE(loaded.error().is<ConfigError::Parse>());
}

TEST(Load, UnknownSuiteBeforeValidation) {
    const testing::FixtureTree tree;
    const auto file = tree.write("trelvane.yaml",
                                 "version: 2\n"
                                 "suites: [recommended@1, recommended]\n"
                                 "exclude: ['']\n");
    // The bare name "recommended" is not a known suite, and this error is reported even though
    // version 2 and the blank exclude would also fail validation.
    EXPECT_EQ(load_error(file), "unknown suite recommended; available suites are recommended@1");
}

TEST(Load, ValidationErrorsFollowExpansion) {
    const testing::FixtureTree tree;
    // Version 2 is reported ahead of the blank exclude, and the blank pattern is shown quoted with
    // escapes. A max-complexity of 0 is accepted by the reader but fails validation here, even
    // with severity off.
    EXPECT_EQ(load_error(tree.write("a.yaml", "version: 2\nexclude: [' ']\n")), "unsupported configuration version: 2");
    EXPECT_EQ(load_error(tree.write("b.yaml", "version: 1\nexclude: [\"\\t \", x]\n")),
              "exclude pattern must not be blank: \"\\t \"");
    EXPECT_EQ(load_error(tree.write("c.yaml",
                                    "version: 1\n"
                                    "rules:\n"
                                    "  maintainability/decision-complexity: {severity: off, max-complexity: 0}\n")),
              "maintainability/decision-complexity max-complexity must be at least 1");
}

TEST(Load, SuiteFillsUnsetAndNullSectionsOnly) {
    const testing::FixtureTree tree;
    const auto file = tree.write("trelvane.yaml",
                                 "version: 1\n"
                                 "suites:\n"
                                 "  - recommended@1\n"
                                 "exclude: [dist]\n"
                                 "rules:\n"
                                 "  maintainability/function-size:\n"
                                 "    severity: off\n"
                                 "    max-lines: 10\n"
                                 "  style/no-comments: ~\n"
                                 "  policy/accountable-suppression: {severity: warning}\n");
    const auto loaded = Config::load(file);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message();
    const Rules& r = loaded->rules;
    EXPECT_EQ(r.function_size, (LineLimitRule{Severity::Off, 10, true, true}));
    // The null no-comments entry is filled from the suite, which sets doc comments to false.
    EXPECT_EQ(r.no_comments, (NoCommentsRule{Severity::Error, false}));
    EXPECT_EQ(r.accountable_suppression, (AccountableSuppressionRule{Severity::Warning, false, false}));
    EXPECT_EQ(r.file_size, (LineLimitRule{Severity::Error, 500, true, true}));
    EXPECT_EQ(r.decision_complexity, (DecisionComplexityRule{Severity::Error, 5}));
    EXPECT_EQ(loaded->excludes(), std::vector<std::string>{"dist"});
}

// Without suites every rule stays unset, fail-on is Error and the twelve built-in excludes apply.
TEST(Load, PlainFileLeavesEverySectionUnset) {
    const testing::FixtureTree tree;
    const auto loaded = Config::load(tree.write("trelvane.yaml", "version: 1\n"));
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message();
    EXPECT_EQ(loaded->rules, Rules{});
    EXPECT_EQ(loaded->fail_on, Severity::Error);
    EXPECT_EQ(loaded->excludes().size(), 12U);
}

}  // namespace
}  // namespace trelvane::config
