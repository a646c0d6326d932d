/*
 * Feeds the Python analyzer expressions nested 100000 levels deep: lists, lambdas, calls with
 * conditional expressions, and long attribute chains. The analyzer must either yield correct
 * counts or reject the file with the exact invalid-syntax message. nested builds the text and
 * returns no facts when the analyzer declines. Each test therefore checks counts only when facts
 * came back. The called chain at the end must always be analyzed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analyzers/analyzers.hpp"

namespace trelvane::analyzers {
namespace {

constexpr std::size_t DEPTH = 100000;

// The facts of "x = " followed by `open` DEPTH times, `middle` and `close` DEPTH times; or nothing,
// after checking that the analyzer said why.
std::optional<SourceFacts> nested(const std::string& open, const std::string& middle, const std::string& close) {
    std::string text = "x = ";
    for (std::size_t i = 0; i < DEPTH; ++i) {
        text += open;
    }
    text += middle;
    for (std::size_t i = 0; i < DEPTH; ++i) {
        text += close;
    }
    // The dereference below relies on creation succeeding; EXPECT is used because ASSERT cannot
    // appear in a function that returns a value.
    auto file = source::SourceFile::create("deep.py", text + "\n");
    EXPECT_TRUE(file.has_value());
    auto facts = analyze(*file);
    // A refusal passes only with exactly this message.
    if (!facts) {
        EXPECT_EQ(facts.error().message(), "invalid syntax in deep.py");
        return std::nullopt;
    }
    return std::move(*facts);
}

TEST(PythonDeepNesting, Lists) {
    if (const auto facts = nested("[", "os.getenv('A')", "]")) {
        EXPECT_EQ(facts->calls().size(), 1u);
        EXPECT_EQ(facts->accesses().size(), 1u);
    }
}

TEST(PythonDeepNesting, Lambdas) {
    if (const auto facts = nested("lambda: ", "'s'", "")) {
        ASSERT_EQ(facts->functions().size(), DEPTH);
        // The outermost lambda's body is the next lambda, which counts as one return path; the
        // innermost lambda's body is the string, which counts as one statement.
        EXPECT_EQ(facts->functions()[0].return_paths, 1u);
        EXPECT_EQ(facts->functions()[DEPTH - 1].statements, 1u);
    }
}

TEST(PythonDeepNesting, CallsAndConditionalExpressions) {
    if (const auto facts = nested("f(a if b else ", "'s'", ")")) {
        EXPECT_EQ(facts->calls().size(), DEPTH);
    }
}

TEST(PythonDeepNesting, LongMemberChainCalled) {
    if (const auto facts = nested("", "y", ".a")) {
        ASSERT_EQ(facts->accesses().size(), DEPTH);
        // The first access is the whole chain: "y" plus DEPTH copies of ".a", 1 + 2 × 100000
        // bytes; the last access is the shortest prefix.
        EXPECT_EQ(facts->accesses().front().text().size(), 1 + 2 * DEPTH);
        EXPECT_EQ(facts->accesses().back().text(), "y.a");
    }
    std::string chain = "y";
    for (std::size_t i = 0; i < DEPTH; ++i) {
        chain += ".a";
    }
    // Unlike the nested cases, this file must be analyzed, so a failure here is an error.
    const auto facts = analyze(*source::SourceFile::create("chain.py", chain + "(z.b)\n"));
    ASSERT_TRUE(facts.has_value());
    ASSERT_EQ(facts->calls().size(), 1u);
    EXPECT_EQ(facts->calls()[0].text(), chain);
    EXPECT_EQ(facts->calls()[0].arguments, 1u);
    // The accesses are DEPTH prefixes of the callee chain, from the full chain down to y.a, plus
    // the argument's z.b as the final entry.
    ASSERT_EQ(facts->accesses().size(), DEPTH + 1);
    EXPECT_EQ(facts->accesses()[DEPTH - 1].text(), "y.a");
    EXPECT_EQ(facts->accesses()[DEPTH].text(), "z.b");
}

}  // namespace
}  // namespace trelvane::analyzers
