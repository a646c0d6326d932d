#include <gtest/gtest.h>

#include "common/facts_builder.hpp"
#include "render.hpp"

namespace trelvane::suppression {
namespace {

using testing::analyzed;
using testing::collected;

std::string span_of(std::string_view text, std::string_view from, std::string_view to) {
    const auto start = text.find(from);
    const auto end = text.find(to, start) + to.size();
    return std::to_string(start) + ".." + std::to_string(end);
}

TEST(AnalyzedRust, EnclosingDirectivesInMethodsAndClosures) {
    const std::string text =
        "struct S;\n"
        "impl S {\n"
        "    fn method(&self) {\n"
        "        // trelvane-ignore-enclosing a\n"
        "        let f = |x: i32| {\n"
        "            // trelvane-ignore-enclosing b -- closure\n"
        "            x + 1\n"
        "        };\n"
        "        f(1);\n"
        "    }\n"
        "}\n"
        "/// trelvane-ignore-next-line c\n"
        "/* trelvane-ignore-next-line d */\n"
        "fn g() {}\n";
    const auto method = span_of(text, "fn method", "\n    }");
    const auto closure = span_of(text, "|x: i32|", "}");
    EXPECT_EQ(collected(analyzed("src/s.rs", text)),
              (std::vector<std::string>{
                  "4:12-39 enclosing rules=[a] just=- -> fn " + method + " nested[" + closure + "]",
                  "6:16-54 enclosing rules=[b] just='closure' -> fn " + closure + " nested[]",
                  "12:5-32 next rules=[c] just=- -> line 14",
                  "13:4-31 next rules=[d] just=- -> line 14",
              }));
}

TEST(AnalyzedPython, DocstringQuotesAndEnclosingMethods) {
    const std::string text =
        "class C:\n"
        "    def m(self):\n"
        "        \"\"\"trelvane-ignore-enclosing a -- docstring\"\"\"\n"
        "        f = lambda: 1  # trelvane-ignore-next-line b -- trailing #\n"
        "        return f\n"
        "# trelvane-ignore-enclosing c\n";
    const auto method = span_of(text, "def m", "return f");
    const auto lambda = span_of(text, "lambda", "1");
    EXPECT_EQ(collected(analyzed("pkg/c.py", text)),
              (std::vector<std::string>{
                  "3:12-52 enclosing rules=[a] just='docstring' -> fn " + method + " nested[" + lambda + "]",
                  "4:26-67 next rules=[b] just='trailing #' -> line 5",
                  "6:3-30 enclosing rules=[c] just=- -> none",
              }));
}

TEST(AnalyzedTypeScript, BlockCommentsAndStackedDirectives) {
    const std::string text =
        "/**\n"
        " * trelvane-ignore-next-line a -- generated */\n"
        "// trelvane-ignore-next-line b\n"
        "export const x = () => {\n"
        "  /* trelvane-ignore-enclosing c -- here */ return 1;\n"
        "};\n";
    const auto arrow = span_of(text, "() => {", "\n}");
    EXPECT_EQ(collected(analyzed("web/x.tsx", text)),
              (std::vector<std::string>{
                  "2:4-44 next rules=[a] just='generated' -> line 4",
                  "3:4-31 next rules=[b] just=- -> line 4",
                  "5:6-41 enclosing rules=[c] just='here' -> fn " + arrow + " nested[]",
              }));
}

}  // namespace
}  // namespace trelvane::suppression
