/*
 * Builds sources nested DEPTH levels deep by repeating an opening piece, adding a middle, then
 * repeating a closing piece. Each source is analysed with analyzed, and the tests check that the
 * facts still come out whole: expected metric lines, counts, and the first and last function, call
 * or access. The cases cover JavaScript and TypeScript arrays, if chains, nested and arrow
 * functions, Python lists, lambdas and conditional calls, Rust blocks, ifs, parentheses and
 * closures, and long member and path chains.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "common/facts_builder.hpp"

// Shapes nested 100,000 deep: the analysis must neither crash nor lose facts. Each of these parses
// cleanly however deep it goes, so each gives its facts. The reference meter does not walk trees this
// deep, so the analyzer is called without it.

namespace trelvane::analyzers {
namespace {

using testing::analyzed;
using Lines = std::vector<std::string>;

// The expected metric strings spell out 100000 and 100001, so changing DEPTH means editing them
// too.
constexpr std::size_t DEPTH = 100000;

std::string repeat(std::string_view piece, std::size_t times = DEPTH) {
    std::string out;
    // Reserves the whole result once; a three-byte piece repeated DEPTH times is 300,000 bytes.
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// `open` DEPTH times, `middle`, then `close` DEPTH times.
std::string nested(std::string_view open, std::string_view middle, std::string_view close) {
    // With DEPTH 2, nested("[", "f(a.b)", "]") would give "[[f(a.b)]]".
    return repeat(open) + std::string(middle) + repeat(close);
}

TEST(EcmascriptDeepNesting, Arrays) {
    for (const char* path : {"deep.js", "deep.ts"}) {
        const SourceFacts facts = analyzed(path, "x = " + nested("[", "f(a.b)", "]") + ";\n");
        // However deep the arrays go, they hold one call with one argument and one member access.
        EXPECT_TRUE(facts.functions().empty()) << path;
        EXPECT_EQ(testing::calls(facts), Lines{"f 1"}) << path;
        EXPECT_EQ(testing::accesses(facts), Lines{"a.b"}) << path;
    }
}

TEST(EcmascriptDeepNesting, IfStatementsInOneFunction) {
    const SourceFacts facts = analyzed("deep.js", "function f() { " + nested("if (a) { ", "g();", "} ") + "}\n");
    // Three counts equal DEPTH and one equals DEPTH + 1, so a count lost at any level changes the
    // line.
    EXPECT_EQ(testing::metrics(facts), Lines{"f p0 d100000 r0 s100001 n100000"});
    EXPECT_EQ(testing::calls(facts), Lines{"g 0"});
}

TEST(EcmascriptDeepNesting, FunctionsAndBlocksAlternating) {
    const SourceFacts facts = analyzed("deep.ts",
                                       "x = " + nested("function () { if (a) { return ", "0", "; } }") + ";\n");
    // There is one function per opening piece. Front and back give the same line, so an inner
    // function adds nothing to the counts of the one around it.
    ASSERT_EQ(facts.functions().size(), DEPTH);
    EXPECT_EQ(testing::metrics_line(facts.functions().front()), "- p0 d1 r1 s2 n1");
    EXPECT_EQ(testing::metrics_line(facts.functions().back()), "- p0 d1 r1 s2 n1");
}

TEST(EcmascriptDeepNesting, ArrowFunctions) {
    const SourceFacts facts = analyzed("deep.js", "x = " + nested("() => ", "0", "") + ";\n");
    ASSERT_EQ(facts.functions().size(), DEPTH);
    EXPECT_EQ(testing::metrics_line(facts.functions().front()), "- p0 d0 r1 s1 n0");
    EXPECT_EQ(testing::metrics_line(facts.functions().back()), "- p0 d0 r1 s1 n0");
}

TEST(EcmascriptDeepNesting, LongMemberChainCalled) {
    const std::string chain = "y" + repeat(".a");
    for (const char* path : {"deep.js", "deep.ts"}) {
        const SourceFacts facts = analyzed(path, chain + "(z.b);\n");
        ASSERT_EQ(facts.calls().size(), 1u) << path;
        EXPECT_EQ(facts.calls()[0].text(), chain) << path;
        EXPECT_EQ(facts.calls()[0].arguments, 1u) << path;
        // The accesses are the chain's prefixes, longest first: the whole chain at 0 down to y.a
        // at DEPTH - 1, then the argument z.b.
        ASSERT_EQ(facts.accesses().size(), DEPTH + 1) << path;
        EXPECT_EQ(facts.accesses()[0].text(), chain) << path;
        EXPECT_EQ(facts.accesses()[DEPTH - 1].text(), "y.a") << path;
        EXPECT_EQ(facts.accesses()[DEPTH].text(), "z.b") << path;
    }
}

TEST(PythonDeepNesting, Lists) {
    const SourceFacts facts = analyzed("deep.py", "x = " + nested("[", "os.getenv('A')", "]") + "\n");
    EXPECT_EQ(testing::calls(facts), Lines{"os.getenv 1"});
    EXPECT_EQ(testing::accesses(facts), Lines{"os.getenv"});
}

TEST(PythonDeepNesting, Lambdas) {
    const SourceFacts facts = analyzed("deep.py", "x = " + nested("lambda: ", "'s'", "") + "\n");
    ASSERT_EQ(facts.functions().size(), DEPTH);
    EXPECT_EQ(testing::metrics_line(facts.functions().front()), "- p0 d0 r1 s1 n0");
    EXPECT_EQ(testing::metrics_line(facts.functions().back()), "- p0 d0 r1 s1 n0");
}

TEST(PythonDeepNesting, CallsAndConditionalExpressions) {
    const SourceFacts facts = analyzed("deep.py", "x = " + nested("f(a if b else ", "'s'", ")") + "\n");
    // Each level is a call of f with one argument, so there are DEPTH calls, all alike.
    ASSERT_EQ(facts.calls().size(), DEPTH);
    EXPECT_EQ(testing::call_line(facts.calls().front()), "f 1");
    EXPECT_EQ(testing::call_line(facts.calls().back()), "f 1");
}

TEST(PythonDeepNesting, LongMemberChainCalled) {
    const std::string chain = "y" + repeat(".a");
    const SourceFacts read = analyzed("deep.py", "x = " + chain + "\n");
    // Read without a call, the chain gives no call but still DEPTH prefix accesses.
    EXPECT_TRUE(read.calls().empty());
    ASSERT_EQ(read.accesses().size(), DEPTH);
    EXPECT_EQ(read.accesses().front().text(), chain);
    EXPECT_EQ(read.accesses().back().text(), "y.a");

    const SourceFacts called = analyzed("chain.py", chain + "(z.b)\n");
    ASSERT_EQ(called.calls().size(), 1u);
    EXPECT_EQ(called.calls()[0].text(), chain);
    EXPECT_EQ(called.calls()[0].arguments, 1u);
    ASSERT_EQ(called.accesses().size(), DEPTH + 1);
    EXPECT_EQ(called.accesses()[DEPTH - 1].text(), "y.a");
    EXPECT_EQ(called.accesses()[DEPTH].text(), "z.b");
}

TEST(RustDeepNesting, NestedBlocks) {
    const SourceFacts facts = analyzed("src/deep.rs", "fn f() { " + nested("{ ", "g();", " }") + " }\n");
    // Unlike the if chains, plain blocks leave two of the counts at 0, and only one count grows
    // with DEPTH.
    EXPECT_EQ(testing::metrics(facts), Lines{"f p0 d0 r0 s100001 n0"});
    EXPECT_EQ(testing::calls(facts), Lines{"g 0"});
}

TEST(RustDeepNesting, NestedIfExpressions) {
    const SourceFacts facts = analyzed("src/deep.rs", "fn f() { " + nested("if a { ", "", "} ") + "}\n");
    // The middle is empty here, so the count that was DEPTH + 1 with g(); in NestedBlocks is
    // DEPTH.
    EXPECT_EQ(testing::metrics(facts), Lines{"f p0 d100000 r0 s100000 n100000"});
}

TEST(RustDeepNesting, ParenthesizedExpressions) {
    const SourceFacts facts = analyzed("src/deep.rs", "fn f() -> u8 { " + nested("(", "g(1)", ")") + " }\n");
    // However many parentheses wrap it, g(1) stays one call with one argument.
    EXPECT_EQ(testing::metrics(facts), Lines{"f p0 d0 r1 s1 n0"});
    EXPECT_EQ(testing::calls(facts), Lines{"g 1"});
}

TEST(RustDeepNesting, NestedClosures) {
    const SourceFacts facts = analyzed("src/deep.rs", "fn f() { let c = " + repeat("|| ") + "1; }\n");
    // f itself is at index 0 and the DEPTH closures follow it, each with the same line.
    ASSERT_EQ(facts.functions().size(), DEPTH + 1);
    EXPECT_EQ(testing::metrics_line(facts.functions()[0]), "f p0 d0 r0 s1 n0");
    EXPECT_EQ(testing::metrics_line(facts.functions()[1]), "- p0 d0 r1 s1 n0");
    EXPECT_EQ(testing::metrics_line(facts.functions()[DEPTH]), "- p0 d0 r1 s1 n0");
}

TEST(RustDeepNesting, LongFieldAndPathChainsCalled) {
    const std::string fields = "x" + repeat(".a");
    const std::string path = "a" + repeat("::a");
    const SourceFacts facts = analyzed("src/deep.rs", "fn f() { " + fields + "(); " + path + "(" + fields + "); }\n");
    // There are only two calls: the field chain passed as an argument is not counted as a call
    // again.
    ASSERT_EQ(facts.calls().size(), 2u);
    EXPECT_EQ(facts.calls()[0].text(), fields);
    EXPECT_EQ(facts.calls()[0].arguments, 0u);
    EXPECT_EQ(facts.calls()[1].text(), path);
    EXPECT_EQ(facts.calls()[1].arguments, 1u);
}

}  // namespace
}  // namespace trelvane::analyzers
