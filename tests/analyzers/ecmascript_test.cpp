/*
 * Table-driven tests of the ECMAScript facts. Each Case names the grammars it applies to, and run
 * analyses its source as src/a.js, src/a.ts or src/a.tsx as chosen, comparing all rendered lines.
 * The lines come from analyze_text: functions first, then calls, accesses, imports and comments.
 * Further tests check that JavaScript and TypeScript agree on the same text and query the hooks'
 * kind tables directly.
 */
#include "analyzers/ecmascript.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analyze_checked.hpp"
#include "analyzers/analyzers.hpp"

namespace trelvane::analyzers {
namespace {

using testing::analyze_text;
using Lines = std::vector<std::string>;

// Which grammars a case runs under: a.js (JavaScript), a.ts (TypeScript), a.tsx (TSX).
enum Grammars : std::uint8_t { JS = 1, TS = 2, TSX = 4, TYPED = TS | TSX, ALL = JS | TS | TSX };

// One fixture: a label for failure output, a mask of Grammars bits, the source, and every expected
// line in order.
struct Case {
    const char* name;
    unsigned grammars;
    const char* source;
    Lines facts;
};

void run(const std::vector<Case>& cases) {
    const struct {
        Grammars grammar;
        const char* path;
    } files[] = {{JS, "src/a.js"}, {TS, "src/a.ts"}, {TSX, "src/a.tsx"}};
    for (const auto& c : cases) {
        for (const auto& f : files) {
            // A case runs under each grammar whose bit is in its mask; for example, TYPED (2|4)
            // runs as .ts and .tsx only.
            if ((c.grammars & f.grammar) != 0) {
                EXPECT_EQ(analyze_text(f.path, c.source), c.facts) << c.name << " as " << f.path;
            }
        }
    }
}

TEST(EcmascriptImports, ModuleTextOfImportAndExportForms) {
    // Only forms that name a module give an import; export const, export default and export {d}
    // give none, and neither does an empty module string. A string with an escape is cut before
    // the escape, so "q\nr" gives q. require and dynamic import() are calls, not imports.
    run({
        {"import forms",
         ALL,
         "import x from \"m\";\nimport \"n\";\nexport {a} from 'o';\nexport * from \"p\";\n"
         "export const b = 1;\nexport default c;\nexport {d};\nimport y from \"\";\nimport z from \"q\\nr\";\n",
         {"import m", "import n", "import o", "import p", "import q"}},
        {"module loading through calls",
         ALL,
         "const r = require(\"fs\");\nimport(\"mod\").then(f);\n",
         {"call require 1", "call import 1"}},
        {"typed import forms",
         TYPED,
         "import type { T } from \"t\";\nexport type { U } from \"u\";\n",
         {"import t", "import u"}},
    });
}

TEST(EcmascriptCalls, CalleesConstructorsAndArguments) {
    // new counts as a call, with zero arguments when the parentheses are absent, and its dotted
    // callee also yields an access. A spread counts as one argument, and comments are not
    // arguments. Computed, called, optional, parenthesised and $ callees are dropped, but an inner
    // plain call such as a() in a()() or x.y in x.y().z() still counts.
    run({
        {"new with and without arguments",
         ALL,
         "new Foo.Bar(a, b);\nnew Foo;\nnew Foo();\n",
         {"call Foo.Bar 2", "call Foo 0", "call Foo 0", "access Foo.Bar"}},
        {"argument counting",
         ALL,
         "f();\nf(...rest);\nconsole.log(a, /*x*/ b);\n",
         {"call f 0", "call f 1", "call console.log 2", "access console.log", "block /*x*/"}},
        {"callees that are not plain paths",
         ALL,
         "obj[key]();\na()();\na?.b();\n$();\n(f)();\nx.y().z();\n",
         {"call a 0", "call x.y 0", "access x.y"}},
        {"the call fact precedes those of its arguments",
         ALL,
         "outer(inner(1), 2);\n",
         {"call outer 2", "call inner 1"}},
        {"generic call", TYPED, "f<T>(x);\n", {"call f 1"}},
    });
}

TEST(EcmascriptAccesses, PlainMemberPathsOnly) {
    // Accesses list a chain's dotted prefixes, longest first; optional, computed and private
    // members give none, and a computed member at the base gives nothing. An escape or a line
    // break keeps only the part before it, and non-ASCII letters pass. In TSX, <T> opens an
    // element, so the TS type assertion is a syntax error there.
    run({
        {"chains, outer first",
         ALL,
         "a.b.c;\nthis.x;\na?.b;\nobj[key];\nprocess.env.HOME;\n",
         {"access a.b.c", "access a.b", "access this.x", "access process.env.HOME", "access process.env"}},
        {"private field",
         ALL,
         "class K { #x = 1; m() { return this.#x; } }\n",
         {"function m p0 d0 r1 s1 n0 <m() { return this.#x; }> body <{ return this.#x; }>"}},
        {"computed member inside a chain", ALL, "a[i].b.c;\n", {}},
        {"prefixes of a chain that stops at an escape or a line break",
         ALL,
         "a.b.\\u0063.d;\nx.y\n  .z.w;\né.ü.ß();\n",
         {"call é.ü.ß 0", "access a.b", "access x.y", "access é.ü.ß", "access é.ü"}},
        {"type assertion", TS, "const y = <T>x.z;\n", {"access x.z"}},
        {"angle brackets are an element in tsx",
         TSX,
         "const y = <T>x.z;\n",
         {"analyzer error: invalid syntax in src/a.tsx"}},
    });
}

TEST(EcmascriptFunctions, KindsNamesAndBodies) {
    // Unnamed arrows and function expressions show "-", and getters and setters take the property
    // name. An expression-bodied arrow counts r1 s1 with the expression as its body. A body
    // holding only a comment or an empty statement is not empty. A nested function's statements
    // are its own, so outer counts only the declaration. Overload signatures, declare, abstract
    // members and interface methods give no function fact.
    run({
        {"arrow functions",
         ALL,
         "g((a, b) => { return a; });\nh(a => a);\nk(async x => { });\n",
         {"function - p2 d0 r1 s1 n0 <(a, b) => { return a; }> body <{ return a; }>",
          "function - p1 d0 r1 s1 n0 <a => a> body <a>", "function - p1 d0 r0 s0 n0 empty <async x => { }> body <{ }>",
          "call g 1", "call h 1", "call k 1"}},
        {"methods, getters, setters and object methods",
         ALL,
         "class K { get v() { return 1; } set v(x) {} static s() {} }\no = { m() {}, n: function () {}, *g() {} };\n",
         {"function v p0 d0 r1 s1 n0 <get v() { return 1; }> body <{ return 1; }>",
          "function v p1 d0 r0 s0 n0 empty <set v(x) {}> body <{}>",
          "function s p0 d0 r0 s0 n0 empty <static s() {}> body <{}>",
          "function m p0 d0 r0 s0 n0 empty <m() {}> body <{}>",
          "function - p0 d0 r0 s0 n0 empty <function () {}> body <{}>",
          "function g p0 d0 r0 s0 n0 empty <*g() {}> body <{}>"}},
        {"generators and named expressions",
         ALL,
         "function* gen() { yield 1; }\nconst e = function named() {};\nconst q = function* () {};\n",
         {"function gen p0 d0 r0 s1 n0 <function* gen() { yield 1; }> body <{ yield 1; }>",
          "function named p0 d0 r0 s0 n0 empty <function named() {}> body <{}>",
          "function - p0 d0 r0 s0 n0 empty <function* () {}> body <{}>"}},
        {"bodies that are not empty",
         ALL,
         "function f() { ; }\nfunction g() { /* nothing */ }\nclass K { m() { return; } }\n",
         {"function f p0 d0 r0 s1 n0 <function f() { ; }> body <{ ; }>",
          "function g p0 d0 r0 s0 n0 <function g() { /* nothing */ }> body <{ /* nothing */ }>",
          "function m p0 d0 r1 s1 n0 <m() { return; }> body <{ return; }>", "block /* nothing */"}},
        {"nested functions own their metrics",
         ALL,
         "function outer() { function inner() { if (a) return 1; return 2; } }\n",
         {"function outer p0 d0 r0 s1 n0 <function outer() { function inner() { if (a) return 1; return 2; } }> body "
          "<{ function inner() { if (a) return 1; return 2; } }>",
          "function inner p0 d1 r2 s2 n1 <function inner() { if (a) return 1; return 2; }> body "
          "<{ if (a) return 1; return 2; }>"}},
        {"declarations without bodies",
         TYPED,
         "function g(x: number): number;\nfunction g(x: any) { return x; }\ndeclare function h(): void;\n"
         "abstract class B { abstract f(): void; m(): void {} }\ninterface I { m(): void }\n",
         {"function g p1 d0 r1 s1 n0 <function g(x: any) { return x; }> body <{ return x; }>",
          "function m p0 d0 r0 s0 n0 empty <m(): void {}> body <{}>"}},
    });
}

TEST(EcmascriptFunctions, ParameterPropertyConstructorsAreAbstract) {
    // A constructor with any parameter property (private, readonly or public) is marked abstract;
    // a plain constructor is not, and neither is a non-constructor method with such a modifier.
    run({
        {"parameter properties",
         TYPED,
         "class A { constructor(private readonly a: T) {} }\nclass B { constructor(readonly a: T) {} }\n"
         "class C { constructor(public a: T, b: U) {} }\nclass D { constructor(a: T) {} }\n"
         "class E { init(private x: T) {} }\n",
         {"function constructor p1 d0 r0 s0 n0 empty abstract <constructor(private readonly a: T) {}> body <{}>",
          "function constructor p1 d0 r0 s0 n0 empty abstract <constructor(readonly a: T) {}> body <{}>",
          "function constructor p2 d0 r0 s0 n0 empty abstract <constructor(public a: T, b: U) {}> body <{}>",
          "function constructor p1 d0 r0 s0 n0 empty <constructor(a: T) {}> body <{}>",
          "function init p1 d0 r0 s0 n0 empty <init(private x: T) {}> body <{}>"}},
        {"plain constructor",
         ALL,
         "class A { constructor(a, b) { this.a = a; } }\n",
         {"function constructor p2 d0 r0 s1 n0 <constructor(a, b) { this.a = a; }> body <{ this.a = a; }>",
          "access this.a"}},
    });
}

TEST(EcmascriptMetrics, DecisionsAndNesting) {
    // A switch is one decision however many cases it has. catch counts once, and the try counts as
    // one statement beside those in its blocks. Of a ? b : c && d || e, only the ternary counts.
    // An else-if stays at nesting 1, while an if inside an else block nests to 2. A default
    // parameter's ternary counts for its function. An unbraced if body is not counted as a
    // statement, so the last case gives 6, not 7.
    run({
        {"switch counts once",
         ALL,
         "function f(x) { switch (x) { case 1: case 2: default: } }\n",
         {"function f p1 d1 r0 s1 n1 <function f(x) { switch (x) { case 1: case 2: default: } }> body "
          "<{ switch (x) { case 1: case 2: default: } }>"}},
        {"try and catch",
         ALL,
         "function f() { try { a(); } catch (e) { b(); } finally { c(); } }\n",
         {"function f p0 d1 r0 s4 n1 <function f() { try { a(); } catch (e) { b(); } finally { c(); } }> body "
          "<{ try { a(); } catch (e) { b(); } finally { c(); } }>",
          "call a 0", "call b 0", "call c 0"}},
        {"ternary and logical operators",
         ALL,
         "function f() { return a ? b : c && d || e; }\n",
         {"function f p0 d1 r1 s1 n0 <function f() { return a ? b : c && d || e; }> body "
          "<{ return a ? b : c && d || e; }>"}},
        {"loops",
         ALL,
         "function f() { do { } while (c); for (const x of xs) { while (c) {} } for (;;) {} }\n",
         {"function f p0 d4 r0 s4 n2 <function f() { do { } while (c); for (const x of xs) { while (c) {} } for (;;) {} "
          "}> body <{ do { } while (c); for (const x of xs) { while (c) {} } for (;;) {} }>"}},
        {"else-if chain nests one level",
         ALL,
         "function f() { if (a) {} else if (b) {} else {} }\n",
         {"function f p0 d2 r0 s1 n1 <function f() { if (a) {} else if (b) {} else {} }> body "
          "<{ if (a) {} else if (b) {} else {} }>"}},
        {"if in an else block nests",
         ALL,
         "function f() { if (a) {} else { if (b) {} } }\n",
         {"function f p0 d2 r0 s2 n2 <function f() { if (a) {} else { if (b) {} } }> body "
          "<{ if (a) {} else { if (b) {} } }>"}},
        {"decision in a default parameter",
         ALL,
         "function f(a = b ? 1 : 2) {}\n",
         {"function f p1 d1 r0 s0 n0 empty <function f(a = b ? 1 : 2) {}> body <{}>"}},
        {"statements in nested blocks",
         ALL,
         "function f() { a(); if (x) { b(); c(); } else { d(); } if (y) e(); }\n",
         {"function f p0 d2 r0 s6 n1 <function f() { a(); if (x) { b(); c(); } else { d(); } if (y) e(); }> body "
          "<{ a(); if (x) { b(); c(); } else { d(); } if (y) e(); }>",
          "call a 0", "call b 0", "call c 0", "call d 0", "call e 0"}},
    });
}

TEST(EcmascriptComments, KindsByPrefix) {
    run({
        {"prefix table",
         ALL,
         "/// triple\n/**/\n/** doc */\n/* block */\n// line\n/***/\n",
         {"line /// triple", "block /**/", "doc /** doc */", "block /* block */", "line // line", "doc /***/"}},
        {"hash-bang line and html comment", ALL, "#!/usr/bin/env node\n<!-- old\nf();\n", {"call f 0"}},
        {"comments in a jsx element", JS | TSX, "const el = <div>{/* c */}// text</div>;\n", {"block /* c */"}},
    });
}

TEST(EcmascriptJsx, ElementsYieldTheirFacts) {
    // An arrow in a JSX attribute yields a function whose body is f(a.b), and expressions in
    // braces yield their calls and accesses.
    run({
        {"jsx element",
         JS | TSX,
         "const el = <div onClick={() => f(a.b)}>{x.y}</div>;\n",
         {"function - p0 d0 r1 s1 n0 <() => f(a.b)> body <f(a.b)>", "call f 1", "access a.b", "access x.y"}},
    });
}

TEST(EcmascriptSyntax, AnErrorAnywhereRejectsTheFile) {
    // A syntax error yields only the error line, never the facts of the valid code before it.
    for (const char* path : {"src/a.js", "src/a.ts", "src/a.tsx"}) {
        EXPECT_EQ(analyze_text(path, "f();\nfunction g( {}\n"),
                  Lines{"analyzer error: invalid syntax in " + std::string(path)});
    }
}

// The same JavaScript text gives the same facts through the JavaScript and the TypeScript grammars.
TEST(EcmascriptGrammars, JavaScriptAndTypeScriptAgree) {
    const char* sources[] = {
        "import a from \"a\";\nexport { b } from \"b\";\nconst c = require(\"c\");\n",
        "function f(a, b = 1, ...rest) { if (a) { for (const x of rest) { g(x); } } else if (b) { return a ? 1 : 2; } "
        "}\n",
        "class K extends Base { constructor(a) { super(a); this.a = a; } get v() { return this.a.b; } static s() {} }\n",
        "const o = { m() { return 1; }, n: async () => { await x.y(); }, *g() { yield* z; } };\n",
        "switch (k) { case 1: f(); break; default: g(); }\ntry { h(); } catch { i(); } finally { j(); }\n",
        "/** doc */\nfunction* gen() { /* c */ yield 1; } // trailing\nlabel: while (a) { do { continue label; } while (b); }\n",
        "new Foo.Bar(1, 2);\nnew Baz;\nconsole.log(process.env.HOME, a?.b, c[d], this.e);\n",
        "const t = `x${a.b}y`;\ntag`z${c(d)}`;\nconst re = /ab+c/g.test(s);\n",
    };
    for (const char* source : sources) {
        const Lines javascript = analyze_text("a.js", source);
        ASSERT_FALSE(javascript.empty()) << source;
        // rfind at position 0 tests for the prefix, so the JavaScript run must not be an error
        // line.
        EXPECT_NE(javascript.front().rfind("analyzer error", 0), 0u) << source;
        // The same source as .ts, .mts and .cjs must give identical lines.
        EXPECT_EQ(analyze_text("a.ts", source), javascript) << source;
        EXPECT_EQ(analyze_text("a.mts", source), javascript) << source;
        EXPECT_EQ(analyze_text("a.cjs", source), javascript) << source;
    }
}

// The node hooks are exercised through the fixtures above (an expression-bodied arrow counts its
// implicit return, the comment prefixes decide the kinds); the kind-only ones answer here without a
// tree.
TEST(EcmascriptHooks, TableAnswers) {
    // These hooks answer from the node kind and text alone, so no tree is needed.
    const LanguageHooks* hooks = ecmascript::hooks();
    ASSERT_NE(hooks, nullptr);
    EXPECT_TRUE(hooks->is_function("arrow_function"));
    EXPECT_TRUE(hooks->is_function("method_definition"));
    EXPECT_FALSE(hooks->is_function("class_declaration"));
    EXPECT_FALSE(hooks->is_receiver("identifier", "this"));
}

}  // namespace
}  // namespace trelvane::analyzers
