#pragma once

// Renders the facts of one analysed text as lines, so that a test states every fact exactly:
// functions, then calls, accesses, imports and comments, each list in its own order.

#include <string>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "facts_dump.hpp"

namespace trelvane::analyzers::testing {

inline std::vector<std::string> facts_text(const SourceFacts& facts) {
    std::vector<std::string> lines;
    const source::SourceFile& file = facts.file();
    for (const auto& f : facts.functions()) {
        lines.push_back("function " + std::string(f.name.value_or("-")) + " p" + std::to_string(f.parameters) +
                        " d" + std::to_string(f.decisions) + " r" + std::to_string(f.return_paths) + " s" +
                        std::to_string(f.statements) + " n" + std::to_string(f.nesting) +
                        (f.body_is_empty ? " empty" : "") + (f.is_abstract ? " abstract" : "") + " <" +
                        std::string(file.slice(f.range)) + "> body <" + std::string(file.slice(f.body)) + ">");
    }
    for (const auto& c : facts.calls()) {
        lines.push_back("call " + std::string(c.text()) + " " + std::to_string(c.arguments) +
                        (c.kind == facts::CallKind::Macro ? " macro" : ""));
    }
    for (const auto& a : facts.accesses()) {
        lines.push_back("access " + std::string(a.text()));
    }
    for (const auto& i : facts.imports()) {
        lines.push_back("import " + std::string(i.text()));
    }
    for (const auto& c : facts.comments()) {
        lines.push_back(comment_kind_label(c.kind) + " " + std::string(c.text()));
    }
    return lines;
}

// The facts of the text analysed as the file at `path`, or the analyzer's message.
inline std::vector<std::string> analyze_text(const std::string& path, std::string text) {
    auto file = source::SourceFile::create(path, std::move(text));
    if (!file) {
        return {"source error: " + file.error().message()};
    }
    auto facts = analyze(*file);
    if (!facts) {
        return {"analyzer error: " + facts.error().message()};
    }
    return facts_text(*facts);
}

}  // namespace trelvane::analyzers::testing
