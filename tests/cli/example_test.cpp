/*
 * Ties the README to the program. One test runs check in the examples directory and expects
 * exactly the block the README shows after "It prints:", with status 1. Another finds the rule
 * count the README states and compares it with the registry's row count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/run_trelvane.hpp"
#include "common/fixture_tree.hpp"
#include "rules/registry.hpp"

namespace trelvane {
namespace {

namespace fs = std::filesystem;

// The indented block after "It prints:" in the README, unindented.
std::string documented_output(const fs::path& readme) {
    std::ifstream in(readme);
    std::string line;
    std::string out;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            // The block begins only after a line that is exactly "It prints:".
            inside = line == "It prints:";
            continue;
        }
        // Indented lines are kept without their four spaces. Unindented lines before any output,
        // such as a blank line, are skipped, and the first one after output ends the block.
        if (line.starts_with("    ")) {
            out += line.substr(4) + "\n";
        } else if (!out.empty()) {
            break;
        }
    }
    return out;
}

TEST(Example, PrintsTheFindingsShownInTheReadme) {
    const fs::path top(TRELVANE_SOURCE_DIR);
    const std::string expected = documented_output(top / "README.md");
    ASSERT_FALSE(expected.empty());
    testing::FixtureTree scratch;
    EXPECT_EQ(testing::run_trelvane(top / "examples", {"check"}, scratch.root()),
              (testing::RunResult{expected, "", 1}));
}

// The number in "runs <number> policy rules", none when the text says no such thing.
std::optional<std::string> rule_count(const std::string& text) {
    constexpr std::string_view after = " policy rules";
    for (auto at = text.find(after); at != std::string::npos; at = text.find(after, at + 1)) {
        // For "runs 12 policy rules", digits lands on the 1. digits < at demands at least one
        // digit, and the text before the digits must end in "runs ".
        const auto digits = text.find_last_not_of("0123456789", at - 1) + 1;
        if (digits < at && text.substr(0, digits).ends_with("runs ")) {
            return text.substr(digits, at - digits);
        }
    }
    return std::nullopt;
}

TEST(Readme, CountsTheRulesOfTheRegistry) {
    std::ifstream in(fs::path(TRELVANE_SOURCE_DIR) / "README.md");
    std::ostringstream read;
    read << in.rdbuf();
    std::string readme = read.str();
    // Newlines become spaces so the phrase still matches where the README wraps it across lines.
    std::ranges::replace(readme, '\n', ' ');
    const auto count = rule_count(readme);
    ASSERT_TRUE(count.has_value()) << "README.md says nowhere that it \"runs <number> policy rules\"";
    EXPECT_EQ(*count, std::to_string(rules::registry::RULE_REGISTRY.size()))
        << "README.md says it runs " << *count << " policy rules; the registry has "
        << rules::registry::RULE_REGISTRY.size() << " rows";
}

}  // namespace
}  // namespace trelvane
