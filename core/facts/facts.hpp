#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "source/source_file.hpp"

namespace trelvane::facts {

enum class CommentKind : std::uint8_t { Line, Block, Doc, Docstring, Shebang };

enum class CallKind : std::uint8_t { Function, Macro };

// The measured quantities of one function, each defined here. None counts inside a nested function
// (a function below the measured one), which has its own.
struct Measures {
    // Parameters of the "parameter" or "parameters" field child, without a leading receiver
    // (saturating).
    std::uint32_t parameters = 0;
    // Decision points below the function node, its parameter list included, without the base of 1.
    std::uint32_t decisions = 0;
    // Explicit returns below the function node, plus one for an implicit tail return.
    std::uint32_t return_paths = 0;
    // Statements of the body block and of every block nested in them (1 for a body that is not a
    // block).
    std::uint32_t statements = 0;
    // The deepest block nesting below the body (an else-if adds no level).
    std::uint32_t nesting = 0;
    // The body block holds nothing but placeholder statements.
    bool body_is_empty = false;
    friend bool operator==(const Measures&, const Measures&) = default;
};

// Calls `visit(name, member)` for every member of `measures` (const or not), in declaration order,
// with the member's name. What goes through here (the analyzer tests' lines and their reference
// comparison) sees every measure: a static assertion below holds it to every member.
template <class M, class Visit>
    requires std::same_as<std::remove_const_t<M>, Measures>
constexpr void for_each_measure(M& measures, Visit&& visit) {
    visit(std::string_view("parameters"), measures.parameters);
    visit(std::string_view("decisions"), measures.decisions);
    visit(std::string_view("return_paths"), measures.return_paths);
    visit(std::string_view("statements"), measures.statements);
    visit(std::string_view("nesting"), measures.nesting);
    visit(std::string_view("body_is_empty"), measures.body_is_empty);
}

namespace detail {

// Converts to any member type, so that the members of an aggregate of scalars are counted by the
// initializers it accepts. Declared only: it is used in unevaluated requirements.
struct AnyMember {
    template <class T>
    constexpr operator T() const;  // NOLINT(google-explicit-constructor): converts by design
};

template <class Aggregate, class... Initializers>
consteval std::size_t member_count() {
    if constexpr (requires { Aggregate{Initializers{}..., AnyMember{}}; }) {
        return member_count<Aggregate, Initializers..., AnyMember>();
    } else {
        return sizeof...(Initializers);
    }
}

consteval std::size_t visited_measures() {
    std::size_t count = 0;
    const Measures measures;
    for_each_measure(measures, [&count](std::string_view /*name*/, const auto& /*value*/) { ++count; });
    return count;
}

}  // namespace detail

static_assert(detail::visited_measures() == detail::member_count<Measures>(),
              "for_each_measure visits every member of Measures");

// One function, method, closure or lambda with its measures.
struct FunctionFact : Measures {
    FunctionFact(source::SourceFile file, std::optional<std::string_view> name, source::SourceRange range,
                 source::SourceRange body, const Measures& measures = {}, bool is_abstract = false)
        : Measures(measures), file(std::move(file)), name(name), range(range), body(body), is_abstract(is_abstract) {}

    source::SourceFile file;
    // Text of the "name" field child; a view into the file's text, which `file` keeps alive.
    std::optional<std::string_view> name;
    source::SourceRange range;
    // The "body" field child's range, or the function's own range when there is none.
    source::SourceRange body;
    bool is_abstract = false;
};

// One call whose callee is a plain path; the range is the callee's.
struct CallFact {
    source::SourceFile file;
    source::SourceRange range;
    std::uint32_t arguments = 0;
    CallKind kind = CallKind::Function;
    [[nodiscard]] std::string_view text() const { return file.slice(range); }
};

// One import declaration; the range is the imported module's text.
struct ImportFact {
    source::SourceFile file;
    source::SourceRange range;
    [[nodiscard]] std::string_view text() const { return file.slice(range); }
};

// One member or attribute access whose text is a plain path.
struct AccessFact {
    source::SourceFile file;
    source::SourceRange range;
    [[nodiscard]] std::string_view text() const { return file.slice(range); }
};

// One comment with its markers (a Python docstring with its quotes).
struct CommentFact {
    source::SourceFile file;
    source::SourceRange range;
    CommentKind kind = CommentKind::Line;
    [[nodiscard]] std::string_view text() const { return file.slice(range); }
};

// A body range that lies outside its function's range.
struct FunctionFactError {
    source::SourceRange function;
    source::SourceRange body;
    [[nodiscard]] std::string message() const;
};

}  // namespace trelvane::facts
