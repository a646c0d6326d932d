#include <gtest/gtest.h>

#include "analyze_checked.hpp"
#include "analyzers/analyzers.hpp"

namespace trelvane::analyzers {
namespace {

using testing::source_file;
using Strings = std::vector<std::string>;

SourceFacts rust(const std::string& source) {
    auto result = analyze(source_file("src/lib.rs", source));
    if (!result) {
        testing::fixture_error(result.error().message() + "\n" + source);
    }
    return std::move(*result);
}

TEST(RustFunctions, MetricsOfSmallFunctions) {
    struct Case {
        const char* source;
        Strings functions;
    };
    const Case cases[] = {
        // Parameters: a leading self parameter is a receiver; closures count every parameter.
        {"impl S { fn f(&self, a: T) {} fn g(self) {} fn m(&mut self) {} }",
         {"f p1 d0 r0 s0 n0 empty", "g p0 d0 r0 s0 n0 empty", "m p0 d0 r0 s0 n0 empty"}},
        {"fn h(a: T, b: T) { let c = |a, b| a; }", {"h p2 d0 r0 s1 n0", "- p2 d0 r1 s1 n0"}},
        {"fn v(a: u8, _: u8, (x, y): (u8, u8)) {}", {"v p3 d0 r0 s0 n0 empty"}},
        // Return paths: implicit tail, explicit return, each `?`.
        {"fn f() -> T { t }", {"f p0 d0 r1 s1 n0"}},
        {"fn f() { g(); }", {"f p0 d0 r0 s1 n0"}},
        {"fn f() -> T { return t; }", {"f p0 d0 r1 s1 n0"}},
        {"fn f() -> R { let a = x?; let b = y()?; Ok(a) }", {"f p0 d2 r3 s3 n0"}},
        {"fn f() -> i32 { 1 // trailing\n }", {"f p0 d0 r1 s1 n0"}},
        // Trailing comments, two and more, before the closing brace; a body of comments only.
        {"fn f() -> i32 { 1 /* a */ // b\n }", {"f p0 d0 r1 s1 n0"}},
        {"fn f() -> i32 { 1 /* a */ /* b */ // c\n }", {"f p0 d0 r1 s1 n0"}},
        {"fn f() { g(); /* a */ /* b */ // c\n }", {"f p0 d0 r0 s1 n0"}},
        {"fn f() { /* a */ /* b */ /* c */ }", {"f p0 d0 r0 s0 n0"}},
        {"fn f() { let x = 1; }", {"f p0 d0 r0 s1 n0"}},
        {"fn f() { ; }", {"f p0 d0 r0 s1 n0"}},
        {"fn f() { fn g() {} }", {"f p0 d0 r0 s1 n0", "g p0 d0 r0 s0 n0 empty"}},
        {"fn f() { struct S; }", {"f p0 d0 r0 s1 n0"}},
        {"fn f() { use a::b; }", {"f p0 d0 r1 s1 n0"}},
        {"fn f() { macro_rules! m { () => {} } }", {"f p0 d0 r1 s1 n0"}},
        // A closure with a bare expression body.
        {"fn f() { let c = |x| x + 1; }", {"f p0 d0 r0 s1 n0", "- p1 d0 r1 s1 n0"}},
        // Decisions: match with a guarded arm, let-else, loops; `loop` nests but does not decide.
        // The `;` after a block-like expression is a statement of its own.
        {"fn f() { match x { A if c => 1, _ => 2 }; }", {"f p0 d2 r0 s2 n1"}},
        {"fn f() { let Some(v) = o else { return }; }", {"f p0 d1 r1 s2 n0"}},
        // A block-like expression that ends a block is an expression statement: no tail return.
        {"fn f() { loop { while a { for i in x {} } } }", {"f p0 d2 r0 s3 n3"}},
        {"fn f() { if let Some(a) = b { } while let Some(c) = d { } }", {"f p0 d2 r0 s2 n1"}},
        // Nesting and the else-if rule.
        {"fn f() { if a { } else if b { } else { } }", {"f p0 d2 r0 s1 n1"}},
        {"fn f() { if a { } else if b { } else if c { } }", {"f p0 d3 r0 s1 n1"}},
        {"fn f() { if a { if b { } } }", {"f p0 d2 r0 s2 n2"}},
        {"fn f() { if a { } else { if b { } } }", {"f p0 d2 r0 s2 n2"}},
        {"fn f() { let x = if a { 1 } else { 2 }; }", {"f p0 d1 r0 s3 n1"}},
        // Statements: every statement of every block outside nested functions.
        {"fn f() { a(); if x { b(); c(); } else { d(); } }", {"f p0 d1 r0 s5 n1"}},
        {"fn f() -> u8 { let v = 1; if x { 1 } else { 2 } }", {"f p0 d1 r0 s4 n1"}},
        {"fn f() -> u8 { let v = 1; (if x { 1 } else { 2 }) }", {"f p0 d1 r1 s4 n1"}},
        {"fn f() { { a(); } }", {"f p0 d0 r0 s2 n0"}},
        // Empty bodies: comments make a body non-empty.
        {"fn f() { /* nothing */ }", {"f p0 d0 r0 s0 n0"}},
        {"fn f() { return; }", {"f p0 d0 r1 s1 n0"}},
        // A trait method without a body is not a function.
        {"trait T { fn a(&self); fn b(&self) {} }", {"b p0 d0 r0 s0 n0 empty"}},
        // Nested functions keep their returns, decisions and nesting to themselves.
        {"fn outer() { let c = |x| { if x { return 1; } if y { return 2; } 3 }; fn inner() -> u8 { m()? } }",
         {"outer p0 d0 r0 s2 n0", "- p1 d2 r3 s5 n1", "inner p0 d1 r2 s1 n0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testing::metrics(rust(c.source)), c.functions) << c.source;
    }
}

TEST(RustImports, UseAndExternCrateForms) {
    const auto facts = rust(R"(use alpha::beta::{self, Gamma};
use alpha::Gamma as Delta;
use alpha::*;
use {a, b};
extern crate alpha;
extern crate beta as b;
use self::x;
pub use crate::y::{z};
use super::*;
use std;
use ::root::p;
)");
    EXPECT_EQ(testing::imports(facts), (Strings{"alpha::beta", "alpha::Gamma", "alpha::*", "alpha", "beta", "self::x",
                                                "crate::y", "super::*", "std", "::root::p"}));
}

TEST(RustCalls, MacrosPathsAndMethodCalls) {
    const auto facts = rust(R"(fn f() {
    println!(x);
    alpha::beta::gamma(x);
    value.iter().map(f);
    self.run();
    std::println!("{}", g(x));
    Vec::<u8>::new();
    foo(a, /* c */ b,);
    a.b.c.d(e.f.g());
    h::i::j(k::l(), h::i());
}
)");
    EXPECT_EQ(testing::calls(facts),
              (Strings{"println 0 macro", "alpha::beta::gamma 1", "value.iter 0", "self.run 0", "std::println 0 macro",
                       "foo 2", "a.b.c.d 1", "e.f.g 0", "h::i::j 2", "k::l 0", "h::i 0"}));
    EXPECT_TRUE(facts.accesses().empty());
}

TEST(RustComments, PrefixTableDecidesTheKind) {
    const auto facts = rust(R"(//// four slashes
/**/
/*** three stars */
/*! inner block doc */
/** outer block doc */
/* block */
// line
/// doc
//! inner doc
fn f() {}
)");
    EXPECT_EQ(testing::comments(facts),
              (Strings{"doc //// four slashes", "block /**/", "doc /*** three stars */", "doc /*! inner block doc */",
                       "doc /** outer block doc */", "block /* block */", "line // line",
                       // Documentation line comments end with their line feed in this grammar.
                       "doc /// doc\n", "doc //! inner doc\n"}));
}

TEST(RustNames, FunctionNamesAndBodies) {
    const auto facts = rust("pub(crate) async fn load<T>(x: T) where T: Copy { x; }\n");
    ASSERT_EQ(facts.functions().size(), 1u);
    const auto& f = facts.functions()[0];
    EXPECT_EQ(f.name, "load");
    EXPECT_EQ(facts.file().slice(f.range), "pub(crate) async fn load<T>(x: T) where T: Copy { x; }");
    EXPECT_EQ(facts.file().slice(f.body), "{ x; }");
    EXPECT_FALSE(f.is_abstract);
}

}  // namespace
}  // namespace trelvane::analyzers
