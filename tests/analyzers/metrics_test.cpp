/*
 * Table-driven tests of the per-function metrics that analyze computes for Rust, JavaScript,
 * TypeScript and Python snippets. Each Row holds a snippet, a path whose extension picks the
 * language, and the expected metric lines in pre-order. check analyzes each snippet and compares
 * the lines that testing::metrics renders. The last test walks the same rows again and records,
 * per language, which measures ever take a non-default value. It fails for any measure that no row
 * of that language exercises.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "analyze_checked.hpp"
#include "analyzers/analyzers.hpp"
#include "facts/facts.hpp"
#include "source/language.hpp"

namespace trelvane::analyzers {
namespace {

using Strings = std::vector<std::string>;

// One snippet in one language (by its path) and the metrics of its functions in pre-order, as
// "name p=parameters d=decisions r=returns s=statements n=nesting [empty] [abstract]".
struct Row {
    const char* name;
    // The extension of this path selects the language and dialect that the snippet is parsed as.
    const char* path;
    const char* source;
    // Lines as testing::metrics renders them; "-" stands for an unnamed function such as a
    // closure, an arrow function or a lambda.
    Strings functions;
};

void check(std::span<const Row> rows) {
    for (const auto& row : rows) {
        // An analysis error fails through ASSERT and ends the loop, so rows after a failing one
        // are not checked.
        const auto facts = analyze(testing::source_file(row.path, row.source));
        ASSERT_TRUE(facts.has_value()) << row.name << ": " << facts.error().message();
        EXPECT_EQ(testing::metrics(*facts), row.functions) << row.name;
    }
}

const std::vector<Row>& rust_rows() {
    // A function-local static built once, so the per-language tests and the coverage test iterate
    // the very same rows.
    static const std::vector<Row> rows{
        {"every metric of one method, nested function and closure apart",
         "src/lib.rs",
         R"(
impl S {
    fn method(&self, a: u8, b: u8) -> Result<u8, E> {
        let x = a.checked_add(b).ok_or(E)?;
        for i in 0..x {
            if i > 3 { return Ok(i); } else if i > 2 { continue; } else { while w { loop { break; } } }
        }
        match x { 0 if a > 1 => {}, _ => { let Some(q) = o else { return Err(E); }; } }
        let c = |y: u8| -> u8 { if y > 0 { y } else { 0 } };
        fn inner() { if a { if b {} } }
        Ok(x)
    }
}
fn empty() {}
fn commented() { /* c */ }
)",
         // ?, for, if, else-if, while, match, guard and let-else; ?, two returns and the tail Ok(x).
         {"method p2 d8 r4 s14 n4", "- p1 d1 r0 s3 n1", "inner p0 d2 r0 s2 n2", "empty p0 d0 r0 s0 n0 empty",
          "commented p0 d0 r0 s0 n0"}},
        {"statements of nested blocks; the else-if chain nests one level",
         "src/lib.rs",
         "fn f() { a(); { b(); { c(); } } if x { d(); } else if y { if z {} } }",
         {"f p0 d3 r0 s8 n2"}},
        {"receivers, tail expressions and closures",
         "src/lib.rs",
         "fn f(&self) {}\nfn g(self, a: T) -> T { a }\nfn h() -> T { return t; }\nfn k() { let c = |x| x + 1; }\n",
         {"f p0 d0 r0 s0 n0 empty", "g p1 d0 r1 s1 n0", "h p0 d0 r1 s1 n0", "k p0 d0 r0 s1 n0", "- p1 d0 r1 s1 n0"}},
    };
    return rows;
}

const std::vector<Row>& ecmascript_rows() {
    // In the nesting row, a's if/else-if counts two decisions but nests only one level (n1), while
    // b's and c's if inside another if's block nest two (n2).
    static const std::vector<Row> rows{
        {"a decision in a default parameter value", "a.js", "function f(a = b ? 1 : 2) {}", {"f p1 d1 r0 s0 n0 empty"}},
        {"nesting of else-if, nested ifs and loops",
         "a.js",
         "function a() { if (a) {} else if (b) {} else {} }\nfunction b() { if (a) { if (b) {} } }\n"
         "function c() { if (a) {} else { if (b) {} } }\nfunction d() { for (;;) { while (c) {} } }\n"
         "function e() { switch (x) { case 1: case 2: default: } try { } catch (e) { } do { } while (c) }\n",
         {"a p0 d2 r0 s1 n1", "b p0 d2 r0 s2 n2", "c p0 d2 r0 s2 n2", "d p0 d2 r0 s2 n2", "e p0 d3 r0 s3 n1"}},
        {"statements only inside blocks",
         "a.js",
         "function f() { a(); if (x) { b(); c(); } else { d(); } }\nfunction g() { if (x) y(); }\n",
         {"f p0 d1 r0 s5 n1", "g p0 d1 r0 s1 n1"}},
        {"expression bodies, and a body that is itself a function",
         "a.js",
         "const f = x => x * 2;\nconst g = (a, b) => { return a; };\nconst h = x => y => { if (a) { if (b) {} } };\n",
         {"- p1 d0 r1 s1 n0", "- p2 d0 r1 s1 n0", "- p1 d0 r1 s1 n2", "- p1 d2 r0 s2 n2"}},
        {"a nested function counts for itself only",
         "a.js",
         "function o() { function i() { if (a) return 1; return 2; } }\n",
         {"o p0 d0 r0 s1 n0", "i p0 d1 r2 s2 n1"}},
        {"empty bodies",
         "a.js",
         "function f() {}\nfunction g() { /* nothing */ }\nfunction h() { ; }\nclass K { m() { return; } }\n",
         {"f p0 d0 r0 s0 n0 empty", "g p0 d0 r0 s0 n0", "h p0 d0 r0 s1 n0", "m p0 d0 r1 s1 n0"}},
        {"every metric in TypeScript, types and optional parameters included",
         "a.ts",
         "function f(a: number, b?: string): number {\n"
         "  if (a > 0) { for (const x of xs as number[]) { g(x); } return a; }\n"
         "  return b ? 1 : 2;\n"
         "}\n",
         {"f p2 d3 r2 s5 n2"}},
        {"parameter-property constructors are abstract",
         "a.ts",
         "class K { constructor(private readonly a: T) {} init(private b: T) {} }\n",
         {"constructor p1 d0 r0 s0 n0 empty abstract", "init p1 d0 r0 s0 n0 empty"}},
    };
    return rows;
}

const std::vector<Row>& python_rows() {
    // m's self is a receiver and drops out, but the bare * separator still counts, so (self, a, *,
    // b) gives p3.
    static const std::vector<Row> rows{
        {"receivers and separators",
         "a.py",
         "def m(self, a, *, b): pass\nf = lambda x, y: x\n",
         {"m p3 d0 r0 s1 n0 empty", "- p2 d0 r1 s1 n0"}},
        {"decisions and nesting",
         "a.py",
         "def f(v):\n    if a:\n        pass\n    elif b:\n        pass\n    else:\n        x = y if c else z\n"
         "    try:\n        pass\n    except A:\n        pass\n    except B:\n        pass\n"
         "    match v:\n        case 1 if g:\n            pass\n    return [i for i in v if i]\n",
         {"f p1 d7 r1 s12 n1"}},
        {"placeholders, docstrings and abstract decorators",
         "a.py",
         "def a(): ...\ndef b():\n    \"doc\"\n@abc.abstractmethod\ndef c(self): pass\n@property\ndef d(self): pass\n",
         {"a p0 d0 r0 s1 n0 empty", "b p0 d0 r0 s1 n0", "c p0 d0 r0 s1 n0 empty abstract", "d p0 d0 r0 s1 n0 empty"}},
    };
    return rows;
}

// Each language's rows run as a separate test, so a failure names the language.
TEST(Metrics, Rust) { check(rust_rows()); }
TEST(Metrics, JavaScriptAndTypeScript) { check(ecmascript_rows()); }
TEST(Metrics, Python) { check(python_rows()); }

// The rows above compare every function's measures with the reference meter's, and the lines
// show every measure; this holds that comparison to each measure in each language: a row must give
// it a value other than its default, or a measure that meter and reference both miss would pass.
TEST(Metrics, EveryMeasureShowsInEachLanguage) {
    // Measure names keyed by language: the names that some function in that language gave a
    // non-default value.
    std::map<source::Language, std::set<std::string_view>> shown;
    for (const auto* rows : {&rust_rows(), &ecmascript_rows(), &python_rows()}) {
        for (const Row& row : *rows) {
            // The snippets are analyzed again because check compares only rendered lines and keeps
            // no facts.
            const auto facts = analyze(testing::source_file(row.path, row.source));
            ASSERT_TRUE(facts.has_value()) << row.name;
            for (const facts::FunctionFact& function : facts->functions()) {
                // The cast passes only the Measures part of the FunctionFact, and for_each_measure
                // calls back with each measure's name and value.
                facts::for_each_measure(static_cast<const facts::Measures&>(function),
                                        [&](std::string_view name, const auto& value) {
                                            // A value equal to a default-constructed value of its
                                            // own type (0 or false) does not count as shown.
                                            if (value != std::remove_cvref_t<decltype(value)>{}) {
                                                shown[function.file.language()].insert(name);
                                            }
                                        });
            }
        }
    }
    std::set<std::string_view> every;
    // A default Measures yields the full list of measure names, whatever the rows contain.
    const facts::Measures none;
    facts::for_each_measure(none, [&every](std::string_view name, const auto& /*value*/) { every.insert(name); });
    for (const source::LanguageExtensions& row : source::LANGUAGES) {
        std::vector<std::string_view> missing;
        // set_difference needs both ranges sorted the same way, which std::set gives; a language
        // with no rows gets an empty entry from operator[] and so reports every measure.
        std::ranges::set_difference(every, shown[row.language], std::back_inserter(missing));
        for (const std::string_view name : missing) {
            // The language's first listed extension names it in the message.
            ADD_FAILURE() << "no row in ." << row.extensions.front().text << " shows " << name;
        }
    }
}

}  // namespace
}  // namespace trelvane::analyzers
