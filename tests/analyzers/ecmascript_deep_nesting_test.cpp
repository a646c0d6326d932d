/*
 * Stress-tests the analyzer on JavaScript and TypeScript inputs nested a hundred thousand levels
 * deep. The helper deep builds the text and either returns the facts or returns nothing after
 * checking that the failure was an invalid-syntax error. Each test checks its counts only when
 * analysis succeeded, so either outcome passes, while any other error fails.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analyzers/analyzers.hpp"

namespace trelvane::analyzers {
namespace {

// Every expected count below is expressed through this depth.
constexpr std::size_t DEPTH = 100000;

// The facts of `open` nested DEPTH times around `middle`, between `head` and `tail`; or nothing,
// after checking that the analyzer said why.
std::optional<SourceFacts> deep(const std::string& path, const std::string& head, const std::string& open,
                                const std::string& middle, const std::string& close, const std::string& tail) {
    std::string text = head;
    for (std::size_t i = 0; i < DEPTH; ++i) {
        text += open;
    }
    text += middle;
    for (std::size_t i = 0; i < DEPTH; ++i) {
        text += close;
    }
    // For example, head "x = ", then "[" DEPTH times, "f(a.b)", "]" DEPTH times, then the tail
    // ";\n".
    auto file = source::SourceFile::create(path, text + tail);
    EXPECT_TRUE(file.has_value());
    auto facts = analyze(*file);
    if (!facts) {
        // Rejection is acceptable only as invalid syntax; any other error fails the test.
        EXPECT_EQ(facts.error().message(), "invalid syntax in " + path);
        return std::nullopt;
    }
    return std::move(*facts);
}

TEST(EcmascriptDeepNesting, ArraysEndWithAResultOrAnError) {
    for (const char* path : {"deep.js", "deep.ts"}) {
        // However deep the array, the one call and the one access in the middle are found.
        if (const auto facts = deep(path, "x = ", "[", "f(a.b)", "]", ";\n")) {
            EXPECT_EQ(facts->calls().size(), 1u);
            EXPECT_EQ(facts->accesses().size(), 1u);
        }
    }
}

TEST(EcmascriptDeepNesting, IfStatementsInOneFunction) {
    // Each if adds one decision and one nesting level; the statements are the DEPTH ifs plus g().
    if (const auto facts = deep("deep.js", "function f() { ", "if (a) { ", "g();", "} ", "}\n")) {
        ASSERT_EQ(facts->functions().size(), 1u);
        EXPECT_EQ(facts->functions()[0].nesting, DEPTH);
        EXPECT_EQ(facts->functions()[0].decisions, DEPTH);
        EXPECT_EQ(facts->functions()[0].statements, DEPTH + 1);
    }
}

TEST(EcmascriptDeepNesting, FunctionsAndBlocksAlternating) {
    // Each function holds one if with a return, so it counts 2 statements at nesting 1; inner
    // functions' metrics are not added to their parents'.
    if (const auto facts = deep("deep.ts", "x = ", "function () { if (a) { return ", "0", "; } }", ";\n")) {
        ASSERT_EQ(facts->functions().size(), DEPTH);
        EXPECT_EQ(facts->functions()[0].nesting, 1u);
        EXPECT_EQ(facts->functions()[0].statements, 2u);
        EXPECT_EQ(facts->functions()[DEPTH - 1].return_paths, 1u);
    }
}

TEST(EcmascriptDeepNesting, ArrowFunctions) {
    // The closing text is empty, giving "() => " DEPTH times and then 0. Each expression body
    // counts as one implicit return and one statement.
    if (const auto facts = deep("deep.js", "x = ", "() => ", "0", "", ";\n")) {
        ASSERT_EQ(facts->functions().size(), DEPTH);
        EXPECT_EQ(facts->functions()[0].return_paths, 1u);
        EXPECT_EQ(facts->functions()[DEPTH - 1].statements, 1u);
    }
}

TEST(EcmascriptDeepNesting, LongMemberChainCalled) {
    for (const char* path : {"deep.js", "deep.ts"}) {
        // The text is y, then DEPTH copies of .a, then (z.b), so the callee text is 1 + 2·DEPTH
        // long. The accesses are each prefix of the chain, longest first, down to y.a, followed by
        // z.b from the argument.
        if (const auto facts = deep(path, "", "", "y", ".a", "(z.b);\n")) {
            ASSERT_EQ(facts->calls().size(), 1u);
            EXPECT_EQ(facts->calls()[0].text().size(), 1 + 2 * DEPTH);
            ASSERT_EQ(facts->accesses().size(), DEPTH + 1);
            EXPECT_EQ(facts->accesses()[0].text(), facts->calls()[0].text());
            EXPECT_EQ(facts->accesses()[DEPTH - 1].text(), "y.a");
            EXPECT_EQ(facts->accesses()[DEPTH].text(), "z.b");
        }
    }
}

}  // namespace
}  // namespace trelvane::analyzers
