#include <gtest/gtest.h>

#include "analyzers/analyzers.hpp"
#include "fixture.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::suppression {
namespace {

using testing::make_file;
using testing::render;

// The suppressions of one file analysed from its source text.
std::vector<std::string> of_source(std::string text, std::string path) {
    const auto file = make_file(std::move(text), std::move(path));
    auto analysed = analyzers::analyze(file);
    EXPECT_TRUE(analysed.has_value()) << (analysed ? "" : analysed.error().message());
    if (!analysed) {
        return {};
    }
    const analyzers::SourceFacts files[] = {std::move(*analysed)};
    std::vector<std::string> out;
    for (const auto& s : collect(files)) {
        out.push_back(render(s));
    }
    return out;
}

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
    EXPECT_EQ(of_source(text, "src/s.rs"),
              (std::vector<std::string>{
                  "4:12-39 enclosing rules=[a] just=- -> fn " + method + " nested[" + closure + "]",
                  "6:16-54 enclosing rules=[b] just='closure' -> fn " + closure + " nested[]",
                  "12:5-32 next rules=[c] just=- -> line 14",
                  "13:4-31 next rules=[d] just=- -> line 14",
              }));
}

}  // namespace
}  // namespace trelvane::suppression

namespace trelvane::suppression {
namespace {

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
    EXPECT_EQ(of_source(text, "pkg/c.py"),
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
    EXPECT_EQ(of_source(text, "web/x.tsx"),
              (std::vector<std::string>{
                  "2:4-44 next rules=[a] just='generated' -> line 4",
                  "3:4-31 next rules=[b] just=- -> line 4",
                  "5:6-41 enclosing rules=[c] just='here' -> fn " + arrow + " nested[]",
              }));
}

}  // namespace
}  // namespace trelvane::suppression
