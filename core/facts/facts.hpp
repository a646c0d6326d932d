#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "source/source_file.hpp"

namespace trelvane::facts {

enum class CommentKind : std::uint8_t { Line, Block, Doc, Docstring, Shebang };

enum class CallKind : std::uint8_t { Function, Macro };

// The measured quantities of one function.
struct Measures {
    std::uint32_t parameters = 0;
    // Decision points without the base of 1.
    std::uint32_t decisions = 0;
    std::uint32_t return_paths = 0;
    std::uint32_t statements = 0;
    // The deepest block nesting of the body.
    std::uint32_t nesting = 0;
    // The body holds nothing but placeholder statements.
    bool body_is_empty = false;
    friend bool operator==(const Measures&, const Measures&) = default;
};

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
