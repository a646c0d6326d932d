/*
 * Tests how suppression directives in comments are found and bound to their targets in Rust,
 * Python and TypeScript, and how they then silence findings during rule evaluation. The first
 * three tests render each directive as line, column span, kind, rules, justification and target.
 * They compare against spans computed from the text by a helper. The last test runs a fixed
 * three-rule configuration over small files and compares the rendered finding lines.
 */
#include <gtest/gtest.h>

#include "common/facts_builder.hpp"
#include "date/date.hpp"
#include "render.hpp"
#include "rules/evaluate.hpp"
#include "rules/finding.hpp"

namespace trelvane::suppression {
namespace {

using testing::analyzed;
using testing::collected;

// Returns "start..end" byte offsets, from the first occurrence of from to just past the first to
// after it. For example, span_of("ab{cd}", "{", "}") gives 2..6.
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
    // The first brace after the closure head is the closure's own closing brace, since its body
    // holds no other brace.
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

// The finding lines of one file under empty-function, parameter-count (at most 0) and
// unused-suppression.
std::vector<std::string> finding_lines(const std::string& path, const std::string& text) {
    std::vector<analyzers::SourceFacts> files;
    files.push_back(analyzed(path, text));
    config::Config config;
    // Each rule has its own severity, so every rendered line shows which rule produced it. A
    // maximum of 0 parameters makes every one-parameter function a finding.
    config.rules.empty_function = config::EmptyFunctionRule{config::Severity::Info, {}};
    config.rules.parameter_count = config::ParameterCountRule{config::Severity::Warning, 0};
    config.rules.unused_suppression = config::UnusedSuppressionRule{config::Severity::Error};
    std::vector<std::string> out;
    for (const rules::Finding& finding : rules::evaluate(files, config, date::Date{})) {
        // Each finding is rendered into a fresh string appended to out.
        rules::append_line(out.emplace_back(), finding);
    }
    return out;
}

// Builds the expected line for an empty-body finding; every function in these tests starts at
// column 1.
std::string empty_at(const std::string& path, int line) {
    return path + ":" + std::to_string(line) + ":1: info[maintainability/empty-function] Function has an empty body.";
}

std::string parameters_at(const std::string& path, int line) {
    return path + ":" + std::to_string(line) +
           ":1: warning[maintainability/parameter-count] Function has 1 parameters (max 0).";
}

// A next-line directive silences the line below it in every kind of comment, also where the
// comment's text ends with its own line feed (Rust `///` and `//!`), in CRLF files, and in stacks of
// directive lines of any kinds, which all target the first line below the stack.
TEST(AnalyzedDirectives, NextLineTargetsTheLineBelowTheDirectiveInEveryCommentKind) {
    const std::string e = "trelvane-ignore-next-line maintainability/empty-function -- e";
    const std::string p = "trelvane-ignore-next-line maintainability/parameter-count -- p";
    // The comment, then two functions with one parameter and an empty body.
    const auto rust = [](const std::string& comment, const std::string& eol = "\n") {
        return comment + eol + "fn a(x: i32) {}" + eol + "fn b(x: i32) {}" + eol;
    };
    const auto ecma = [](const std::string& comment) { return comment + "\nfunction a(x) {}\nfunction b(x) {}\n"; };
    const auto python = [](const std::string& comment, const std::string& eol = "\n") {
        return comment + eol + "def a(x): pass" + eol + "def b(x): pass" + eol;
    };
    // One directive over `a`, on line 1: `a` keeps only its parameter-count finding.
    const std::pair<std::string, std::string> single[] = {
        {"a.rs", rust("// " + e)},          {"b.rs", rust("/// " + e)},         {"c.rs", rust("//! " + e)},
        {"d.rs", rust("/// " + e, "\r\n")}, {"e.rs", rust("//// " + e)},        {"f.rs", rust("/* " + e + " */")},
        {"g.rs", rust("/** " + e + " */")}, {"h.rs", rust("/*! " + e + " */")}, {"i.js", ecma("/// " + e)},
        {"j.ts", ecma("/** " + e + " */")}, {"k.py", python("# " + e)},         {"l.py", python("# " + e, "\r\n")},
    };
    // Only the file name and the comment kind change from case to case: line, doc, inner-doc and
    // block comments, four slashes, CRLF line ends, and the ECMAScript and Python forms.
    for (const auto& [path, text] : single) {
        EXPECT_EQ(finding_lines(path, text),
                  (std::vector<std::string>{parameters_at(path, 2), empty_at(path, 3), parameters_at(path, 3)}))
            << text;
    }
    // Two directives on lines 1 and 2, both over `a` on line 3: only `b` keeps its findings.
    const std::pair<std::string, std::string> stacked[] = {
        {"a.rs", rust("/// " + e + "\n//! " + p)},         {"b.rs", rust("// " + p + "\n/// " + e)},
        {"c.rs", rust("/// " + e + "\n/* " + p + " */")},  {"d.rs", rust("/// " + e + "\r\n/// " + p, "\r\n")},
        {"e.js", ecma("/// " + e + "\n/** " + p + " */")}, {"f.py", python("# " + e + "\n# " + p)},
    };
    // The two directives name different rules and together cover both of a's findings, so whatever
    // the comment kinds and whichever of e or p comes first, only b's two lines remain.
    for (const auto& [path, text] : stacked) {
        EXPECT_EQ(finding_lines(path, text), (std::vector<std::string>{empty_at(path, 4), parameters_at(path, 4)}))
            << text;
    }
    // A documentation line of prose below the directive is the line it targets, as with `//`.
    const std::pair<std::string, std::string> prose[] = {
        {"1:4", rust("// " + e + "\n// prose")},
        {"1:5", rust("/// " + e + "\n/// prose")},
    };
    for (const auto& [at, text] : prose) {
        EXPECT_EQ(finding_lines("a.rs", text),
                  (std::vector<std::string>{
                      "a.rs:" + at +
                          ": error[policy/unused-suppression] Suppression does not silence an enabled finding; "
                          "remove it or narrow the rule.",
                      empty_at("a.rs", 3), parameters_at("a.rs", 3), empty_at("a.rs", 4), parameters_at("a.rs", 4)}));
    }
}

}  // namespace
}  // namespace trelvane::suppression
