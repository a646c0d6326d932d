/*
 * Builds Rust sources that nest one construct 100000 levels deep: blocks, if expressions,
 * parentheses, closures, and long field and path chains. Each source goes through analyze. The
 * only outcomes accepted are a syntax error with the fixed message or a set of facts. Counts are
 * checked only when facts come back, so either outcome passes, but a crash fails the run.
 */
#include <gtest/gtest.h>

#include <string>

#include "analyzers/analyzers.hpp"
#include "analyze_checked.hpp"

namespace trelvane::analyzers {
namespace {

// Each test repeats its construct this many times, so every expected count below is a multiple of
// it or one more.
constexpr std::size_t DEPTH = 100000;

std::string repeat(std::string_view piece, std::size_t times) {
    std::string out;
    // Reserves the exact final length, piece size times count, so the append loop never
    // reallocates.
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Either facts or a clear analyzer error; never a crash. Returns the facts when there are some.
std::optional<SourceFacts> analyze_deep(const std::string& source) {
    auto result = analyze(testing::source_file("src/deep.rs", source));
    if (!result) {
        EXPECT_EQ(result.error().message(), "invalid syntax in src/deep.rs");
        return std::nullopt;
    }
    return std::move(*result);
}

TEST(DeepNesting, NestedBlocks) {
    const auto facts = analyze_deep("fn f() { " + repeat("{ ", DEPTH) + "g();" + repeat(" }", DEPTH) + " }\n");
    if (facts) {
        ASSERT_EQ(facts->functions().size(), 1u);
        // Each of the DEPTH plain blocks is a statement of the block around it, and g(); adds one,
        // giving DEPTH + 1. Plain blocks add no nesting, as with "{ { a(); } }" giving s2 n0.
        EXPECT_EQ(facts->functions()[0].statements, DEPTH + 1);
        EXPECT_EQ(facts->functions()[0].nesting, 0u);
        EXPECT_EQ(testing::calls(*facts), (std::vector<std::string>{"g 0"}));
    }
}

TEST(DeepNesting, NestedIfExpressions) {
    const auto facts = analyze_deep("fn f() { " + repeat("if a { ", DEPTH) + repeat("} ", DEPTH) + "}\n");
    if (facts) {
        ASSERT_EQ(facts->functions().size(), 1u);
        // Each if both decides once and nests one level inside the previous one, so both counts
        // equal DEPTH.
        EXPECT_EQ(facts->functions()[0].nesting, DEPTH);
        EXPECT_EQ(facts->functions()[0].decisions, DEPTH);
    }
}

TEST(DeepNesting, ParenthesizedExpressions) {
    const auto facts = analyze_deep("fn f() -> u8 { " + repeat("(", DEPTH) + "g(1)" + repeat(")", DEPTH) + " }\n");
    if (facts) {
        ASSERT_EQ(facts->functions().size(), 1u);
        // A parenthesized tail expression is one implicit return path, however deep the
        // parentheses.
        EXPECT_EQ(facts->functions()[0].return_paths, 1u);
        EXPECT_EQ(testing::calls(*facts), (std::vector<std::string>{"g 1"}));
    }
}

TEST(DeepNesting, NestedClosures) {
    const auto facts = analyze_deep("fn f() { let c = " + repeat("|| ", DEPTH) + "1; }\n");
    if (facts) {
        // Every closure is a function of its own, so DEPTH closures plus f. Entry 1, the outermost
        // closure, returns its inner closure as a bare tail. Entry DEPTH, the innermost, has body
        // 1: one statement.
        ASSERT_EQ(facts->functions().size(), DEPTH + 1);
        EXPECT_EQ(facts->functions()[1].return_paths, 1u);
        EXPECT_EQ(facts->functions()[DEPTH].statements, 1u);
    }
}

TEST(DeepNesting, LongFieldAndPathChainsCalled) {
    const std::string fields = "x" + repeat(".a", DEPTH);
    const std::string path = "a" + repeat("::a", DEPTH);
    const auto facts = analyze_deep("fn f() { " + fields + "(); " + path + "(" + fields + "); }\n");
    if (facts) {
        // Only two calls are recorded: the field chain with no arguments, and the path with the
        // chain as its one argument. The chain inside the argument is not called, so it adds none.
        ASSERT_EQ(facts->calls().size(), 2u);
        EXPECT_EQ(facts->calls()[0].text(), fields);
        EXPECT_EQ(facts->calls()[1].text(), path);
        EXPECT_EQ(facts->calls()[1].arguments, 1u);
    }
}

}  // namespace
}  // namespace trelvane::analyzers
