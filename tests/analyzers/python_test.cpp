/*
 * Runs Python snippets through analyze_text under the path src/a.py and compares the rendered fact
 * lines. These cover functions with their metrics, source and body text, comments, docstrings,
 * shebangs, imports, calls, member accesses and the syntax error. Each test groups Cases around
 * one feature, and run checks every case, labelling a failure with the case's name. The last test
 * queries the Python hook table directly.
 */
#include "analyzers/python.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyze_checked.hpp"
#include "analyzers/analyzers.hpp"

namespace trelvane::analyzers {
namespace {

using testing::analyze_text;
using Lines = std::vector<std::string>;

// One snippet and the exact fact lines it must produce, in the order analyze_text returns them.
struct Case {
    const char* name;
    const char* source;
    Lines facts;
};

// EXPECT rather than ASSERT, so every case runs and reports even after an earlier one fails.
void run(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(analyze_text("src/a.py", c.source), c.facts) << c.name;
    }
}

TEST(PythonDocstrings, FirstStringOfAModuleOrBlock) {
    // Only a bare string as the first statement of a module, class, function or if block is a
    // docstring: the method's second string and the assigned string are not, and neither is a
    // string after an earlier statement. A concatenation ("a" "b") gives none, but r's returned
    // string does. Comments, blank lines, a shebang, a backslash continuation, a default value
    // holding a triple-quoted string with a hash, tabs and CRLF may all stand between a header and
    // its docstring.
    run({
        {"module, class, method and if-block docstrings",
         "# comment\n\"\"\"Module doc.\"\"\"\nclass C:\n    \"\"\"Class doc.\"\"\"\n    def m(self):\n"
         "        '''Method doc.'''\n        \"second\"\nif a:\n    \"block doc\"\nx = \"assigned\"\n",
         {"function m p0 d0 r0 s2 n0 <def m(self):\n        '''Method doc.'''\n        \"second\"> body "
          "<'''Method doc.'''\n        \"second\">",
          "line # comment", "docstring \"\"\"Module doc.\"\"\"", "docstring \"\"\"Class doc.\"\"\"",
          "docstring '''Method doc.'''", "docstring \"block doc\""}},
        {"a concatenation is not a docstring; a returned string is",
         "def k():\n    \"a\" \"b\"\ndef r():\n    return \"ret\"\n",
         {"function k p0 d0 r0 s1 n0 <def k():\n    \"a\" \"b\"> body <\"a\" \"b\">",
          "function r p0 d0 r1 s1 n0 <def r():\n    return \"ret\"> body <return \"ret\">", "docstring \"ret\""}},
        {"a body with only a docstring is not empty",
         "def h():  # head\n    \"only\"\n",
         {"function h p0 d0 r0 s1 n0 <def h():  # head\n    \"only\"> body <\"only\">", "line # head",
          "docstring \"only\""}},
        {"a string after the first statement", "x = 1\n\"late\"\n", {}},
        {"strings that do not open a statement", "f(\"a\")\nx = [\n    \"b\",\n]\ny = {\"k\": \"v\"}\n", {"call f 1"}},
        {"what may stand between a header and its docstring",
         "#!/usr/bin/env python\n\n# c\n\n'''m'''\ndef a(x,\n      y):\n    # c1\n\n    # c2\n    \"a\"\n"
         "def b(): \"b\"\nif c: return \"c\"\ndef d(): \\\n    \"d\"\n"
         "def e(p=\"\"\"\n# q\"\"\"):  # r\n    \"e\"\ndef f():\t\r\n    \"f\"\r\n",
         {"function a p2 d0 r0 s1 n0 <def a(x,\n      y):\n    # c1\n\n    # c2\n    \"a\"> body <\"a\">",
          "function b p0 d0 r0 s1 n0 <def b(): \"b\"> body <\"b\">",
          "function d p0 d0 r0 s1 n0 <def d(): \\\n    \"d\"> body <\"d\">",
          "function e p1 d0 r0 s1 n0 <def e(p=\"\"\"\n# q\"\"\"):  # r\n    \"e\"> body <\"e\">",
          "function f p0 d0 r0 s1 n0 <def f():\t\r\n    \"f\"> body <\"f\">", "shebang #!/usr/bin/env python",
          "line # c", "docstring '''m'''", "line # c1", "line # c2", "docstring \"a\"", "docstring \"b\"",
          "docstring \"c\"", "docstring \"d\"", "line # r", "docstring \"e\"", "docstring \"f\""}},
    });
}

// A shebang is recognised only when "#!" begins the file or directly follows a UTF-8 byte-order
// mark. An indented or later "#!" line is an ordinary comment line, and a lone "#" with no newline
// is still a comment.
TEST(PythonComments, ShebangOnlyAtTheFirstByte) {
    run({
        {"shebang", "#!/usr/bin/env python\n# line\n", {"shebang #!/usr/bin/env python", "line # line"}},
        {"shebang after a byte-order mark", "\xEF\xBB\xBF#!/usr/bin/python\n", {"shebang #!/usr/bin/python"}},
        {"later or indented", " #!/x\nx = 1\n#!/y\n", {"line #!/x", "line #!/y"}},
        {"a lone hash", "#", {"line #"}},
    });
}

TEST(PythonFunctions, ParametersAndReceivers) {
    // A first parameter named self or cls is dropped, but an annotated self (t) is kept, as is
    // self in a later position (d). The bare * and / separators count, so s(a, *, b) and p(a, /,
    // b) give p3. A lambda is reported as "-" with one return path for its expression body.
    run({
        {"receivers and separators",
         "def m(self, a): pass\ndef c(cls): pass\ndef t(self: T): pass\ndef v(a, *args, **kw): pass\n"
         "def s(a, *, b): pass\ndef p(a, /, b): pass\ndef w(self, a, *, b): pass\ndef d(a, self): pass\n",
         {"function m p1 d0 r0 s1 n0 empty <def m(self, a): pass> body <pass>",
          "function c p0 d0 r0 s1 n0 empty <def c(cls): pass> body <pass>",
          "function t p1 d0 r0 s1 n0 empty <def t(self: T): pass> body <pass>",
          "function v p3 d0 r0 s1 n0 empty <def v(a, *args, **kw): pass> body <pass>",
          "function s p3 d0 r0 s1 n0 empty <def s(a, *, b): pass> body <pass>",
          "function p p3 d0 r0 s1 n0 empty <def p(a, /, b): pass> body <pass>",
          "function w p3 d0 r0 s1 n0 empty <def w(self, a, *, b): pass> body <pass>",
          "function d p2 d0 r0 s1 n0 empty <def d(a, self): pass> body <pass>"}},
        {"lambda",
         "f = lambda x, y: x\ng = lambda: 0\n",
         {"function - p2 d0 r1 s1 n0 <lambda x, y: x> body <x>", "function - p0 d0 r1 s1 n0 <lambda: 0> body <0>"}},
    });
}

TEST(PythonFunctions, EmptyBodies) {
    // A body of only pass and ... statements is empty, even with a comment before them (c). A
    // comment after them (d) lies inside the body text and makes it non-empty, and a parenthesised
    // ellipsis (q) is not a placeholder.
    run({
        {"placeholders",
         "def f(): pass\ndef g(): ...\ndef e():\n    pass\n    ...\ndef c():\n    # note\n    pass\n"
         "def d():\n    pass\n    # trailing\ndef q(): (...)\n",
         {"function f p0 d0 r0 s1 n0 empty <def f(): pass> body <pass>",
          "function g p0 d0 r0 s1 n0 empty <def g(): ...> body <...>",
          "function e p0 d0 r0 s2 n0 empty <def e():\n    pass\n    ...> body <pass\n    ...>",
          "function c p0 d0 r0 s1 n0 empty <def c():\n    # note\n    pass> body <pass>",
          "function d p0 d0 r0 s1 n0 <def d():\n    pass\n    # trailing> body <pass\n    # trailing>",
          "function q p0 d0 r0 s1 n0 <def q(): (...)> body <(...)>", "line # note", "line # trailing"}},
    });
}

TEST(PythonMetrics, DecisionsAndNesting) {
    // In the if chain, d2 comes from the if and the elif, while s4 counts the if statement and its
    // three pass bodies. Each except clause is a decision, but comprehension filters add none. A
    // with block nests a level without being a decision, giving n3 together with for and while.
    run({
        {"if-elif-else",
         "def f():\n    if a:\n        pass\n    elif b:\n        pass\n    else:\n        pass\n",
         {"function f p0 d2 r0 s4 n1 <def f():\n    if a:\n        pass\n    elif b:\n        pass\n    else:\n"
          "        pass> body <if a:\n        pass\n    elif b:\n        pass\n    else:\n        pass>"}},
        {"conditional expression",
         "def t():\n    x = a if c else b\n",
         {"function t p0 d1 r0 s1 n0 <def t():\n    x = a if c else b> body <x = a if c else b>"}},
        {"except clauses",
         "def e():\n    try:\n        pass\n    except A:\n        pass\n    except B:\n        pass\n",
         {"function e p0 d2 r0 s4 n1 <def e():\n    try:\n        pass\n    except A:\n        pass\n    except B:\n"
          "        pass> body <try:\n        pass\n    except A:\n        pass\n    except B:\n        pass>"}},
        {"match with a guard",
         "def m(v):\n    match v:\n        case 1 if g:\n            pass\n        case _:\n            pass\n",
         {"function m p1 d2 r0 s5 n1 <def m(v):\n    match v:\n        case 1 if g:\n            pass\n        case _:\n"
          "            pass> body <match v:\n        case 1 if g:\n            pass\n        case _:\n            pass>"}},
        {"comprehension conditions",
         "def c(xs):\n    return [x for x in xs if x] + [y async for y in ys if y if z]\n",
         {"function c p1 d0 r1 s1 n0 <def c(xs):\n    return [x for x in xs if x] + [y async for y in ys if y if z]> "
          "body <return [x for x in xs if x] + [y async for y in ys if y if z]>"}},
        {"with, for and while",
         "def w():\n    with open(p) as f:\n        for line in f:\n            while line:\n                pass\n",
         {"function w p0 d2 r0 s4 n3 <def w():\n    with open(p) as f:\n        for line in f:\n            while line:\n"
          "                pass> body <with open(p) as f:\n        for line in f:\n            while line:\n"
          "                pass>",
          "call open 1"}},
    });
}

TEST(PythonFunctions, AbstractDecoratorsBySubstring) {
    // A decorator whose text contains abstractmethod or overload marks the function abstract, so
    // overloaded_cache does as well. The match is case-sensitive, so g's @Abstractmethod does not,
    // and only the dotted decorators add access lines.
    run({
        {"decorators",
         "@abc.abstractmethod\ndef a(self): pass\n@typing.overload\ndef b(x): ...\n@overloaded_cache\ndef c(): pass\n"
         "@property\ndef d(self): return 1\n@staticmethod\n@other\ndef e(): pass\ndef f(): pass\n"
         "class K:\n    @Abstractmethod\n    def g(self): ...\n",
         {"function a p0 d0 r0 s1 n0 empty abstract <def a(self): pass> body <pass>",
          "function b p1 d0 r0 s1 n0 empty abstract <def b(x): ...> body <...>",
          "function c p0 d0 r0 s1 n0 empty abstract <def c(): pass> body <pass>",
          "function d p0 d0 r1 s1 n0 <def d(self): return 1> body <return 1>",
          "function e p0 d0 r0 s1 n0 empty <def e(): pass> body <pass>",
          "function f p0 d0 r0 s1 n0 empty <def f(): pass> body <pass>",
          "function g p0 d0 r0 s1 n0 empty <def g(self): ...> body <...>", "access abc.abstractmethod",
          "access typing.overload"}},
    });
}

TEST(PythonImports, EveryImportForm) {
    // Each import statement gives one fact naming a module path with its leading dots kept.
    // Aliases and imported names are dropped, "import a, b" reports only a, and the __future__
    // import gives nothing.
    run({
        {"imports",
         "import os.path\nimport numpy as np\nimport a, b\nfrom . import x\nfrom ..pkg import y\n"
         "from __future__ import annotations\nfrom os import path as p\nimport a.b as c\nfrom .m.n import *\n",
         {"import os.path", "import numpy", "import a", "import .", "import ..pkg", "import os", "import a.b",
          "import .m.n"}},
    });
}

TEST(PythonCalls, CalleesArgumentsAndAccesses) {
    // Argument counts include starred and keyword arguments. Only a callee that is a name or a
    // dotted chain is reported, so g()() gives one call and f(x).a.b gives no access. Accesses
    // list each dotted prefix of two or more names, longest first, and stop at a subscript or a
    // call; non-ASCII identifiers are handled the same way.
    run({
        {"calls and accesses",
         "os.getenv(\"HOME\")\nprint(*a, sep=s)\nf(x for x in y)\nself.run()\nobj.attr[0].x\ng()()\n",
         {"call os.getenv 1", "call print 2", "call f 2", "call self.run 0", "call g 0", "access os.getenv",
          "access self.run", "access obj.attr"}},
        {"member chains: each prefix decided after the longer one",
         "x.a.b.c()\n(y.a\n .b).c\nä.ö.ü\nf(x).a.b\nz.a[0].b.c\n",
         {"call x.a.b.c 0", "call f 1", "access x.a.b.c", "access x.a.b", "access x.a", "access y.a", "access ä.ö.ü",
          "access ä.ö", "access z.a"}},
    });
}

TEST(PythonSyntax, AnErrorAnywhereRejectsTheFile) {
    // One malformed line turns the whole file into an analyzer error with no partial facts.
    run({{"syntax error", "x = 1\ndef f(:\n    pass\n", {"analyzer error: invalid syntax in src/a.py"}}});
}

// The node hooks are exercised through the fixtures above (docstrings are comments of their own
// kind, the abstract decorators are found by substring); the receiver hook answers here on a
// parameter's text.
TEST(PythonHooks, TableAnswers) {
    // is_receiver takes the parameter's node kind and its trimmed text; self and cls are
    // receivers, this is not.
    const LanguageHooks* hooks = python::hooks();
    ASSERT_NE(hooks, nullptr);
    EXPECT_TRUE(hooks->is_receiver("identifier", "self"));
    EXPECT_TRUE(hooks->is_receiver("identifier", "cls"));
    EXPECT_FALSE(hooks->is_receiver("identifier", "this"));
    EXPECT_TRUE(hooks->is_function("lambda"));
}

}  // namespace
}  // namespace trelvane::analyzers
