/*
 * Renders analysed facts as compact strings for exact comparison. Functions show the name with p=,
 * d=, r=, s= and n= counts and flags, calls show text/arguments with ! for macros, imports and
 * accesses show their text, and comments show kind:text. Each renderer maps one list of
 * SourceFacts to strings in that list's own order.
 */
#pragma once

// Renders analysed facts as short lines so that tests can compare them exactly.

#include <string>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "source/source_file.hpp"

namespace trelvane::analyzers::testing {

inline source::SourceFile file_of(const std::string& path, std::string text) {
    // value() assumes creation succeeds, so fixtures must be valid files.
    return source::SourceFile::create(path, std::move(text)).value();
}

inline std::string comment_kind_label(facts::CommentKind kind) {
    switch (kind) {
        case facts::CommentKind::Line:
            return "line";
        case facts::CommentKind::Block:
            return "block";
        case facts::CommentKind::Doc:
            return "doc";
        case facts::CommentKind::Docstring:
            return "docstring";
        case facts::CommentKind::Shebang:
            return "shebang";
    }
    // Reached only for a value outside the five enumerators.
    return "?";
}

// "name p=.. d=.. r=.. s=.. n=.. [empty] [abstract]" for each function, in order.
inline std::vector<std::string> functions(const SourceFacts& facts) {
    std::vector<std::string> out;
    for (const auto& f : facts.functions()) {
        // Unnamed functions show "-".
        std::string line = f.name ? std::string(*f.name) : std::string("-");
        line += " p=" + std::to_string(f.parameters) + " d=" + std::to_string(f.decisions) +
                " r=" + std::to_string(f.return_paths) + " s=" + std::to_string(f.statements) +
                " n=" + std::to_string(f.nesting);
        if (f.body_is_empty) {
            line += " empty";
        }
        if (f.is_abstract) {
            line += " abstract";
        }
        out.push_back(line);
    }
    return out;
}

// "text/args" for function calls, "text!" for macros.
inline std::vector<std::string> calls(const SourceFacts& facts) {
    std::vector<std::string> out;
    for (const auto& c : facts.calls()) {
        // For example, a macro println with one argument renders as println!/1, and a call f with
        // two arguments as f/2.
        out.push_back(std::string(c.text()) +
                      (c.kind == facts::CallKind::Macro ? "!" : "") + "/" + std::to_string(c.arguments));
    }
    return out;
}

inline std::vector<std::string> imports(const SourceFacts& facts) {
    std::vector<std::string> out;
    for (const auto& i : facts.imports()) {
        out.emplace_back(i.text());
    }
    return out;
}

inline std::vector<std::string> accesses(const SourceFacts& facts) {
    std::vector<std::string> out;
    for (const auto& a : facts.accesses()) {
        out.emplace_back(a.text());
    }
    return out;
}

// "kind:text" for each comment.
inline std::vector<std::string> comments(const SourceFacts& facts) {
    std::vector<std::string> out;
    for (const auto& c : facts.comments()) {
        out.push_back(comment_kind_label(c.kind) + ":" + std::string(c.text()));
    }
    return out;
}

}  // namespace trelvane::analyzers::testing
