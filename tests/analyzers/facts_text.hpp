#pragma once

// Renders analysed facts as lines, so that a test states them exactly. One line per fact:
//   function NAME pN dN rN sN nN [empty] [abstract] <TEXT> body <BODY TEXT>   (NAME "-" when none)
//   call TEXT ARGUMENTS [macro]
//   access TEXT
//   import TEXT
//   KIND TEXT   (comments: line, block, doc, docstring, shebang)
// `facts_text` gives them all: functions, then calls, accesses, imports and comments, each list in
// its own order. The lists of one kind leave out the kind word, and `metrics` the function texts.
// Every analysis made through this header is checked against the reference meter.

#include <gtest/gtest.h>

#include <expected>
#include <string>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "reference_meter.hpp"
#include "source/source_file.hpp"

namespace trelvane::analyzers::testing {

inline source::SourceFile file_of(const std::string& path, std::string text) {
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
    return "?";
}

// "NAME pN dN rN sN nN [empty] [abstract]".
inline std::string metrics_line(const facts::FunctionFact& f) {
    return std::string(f.name.value_or("-")) + " " + measures_text(f) + (f.is_abstract ? " abstract" : "");
}

// "TEXT ARGUMENTS [macro]".
inline std::string call_line(const facts::CallFact& c) {
    return std::string(c.text()) + " " + std::to_string(c.arguments) +
           (c.kind == facts::CallKind::Macro ? " macro" : "");
}

// "KIND TEXT".
inline std::string comment_line(const facts::CommentFact& c) {
    return comment_kind_label(c.kind) + " " + std::string(c.text());
}

// The lines of one list of facts.
template <class Fact, class Render>
std::vector<std::string> lines_of(const std::vector<Fact>& list, Render render) {
    std::vector<std::string> lines;
    for (const Fact& fact : list) {
        lines.push_back(render(fact));
    }
    return lines;
}

inline std::vector<std::string> metrics(const SourceFacts& facts) { return lines_of(facts.functions(), metrics_line); }
inline std::vector<std::string> calls(const SourceFacts& facts) { return lines_of(facts.calls(), call_line); }
inline std::vector<std::string> comments(const SourceFacts& facts) { return lines_of(facts.comments(), comment_line); }
inline std::vector<std::string> imports(const SourceFacts& facts) {
    return lines_of(facts.imports(), [](const facts::ImportFact& i) { return std::string(i.text()); });
}
inline std::vector<std::string> accesses(const SourceFacts& facts) {
    return lines_of(facts.accesses(), [](const facts::AccessFact& a) { return std::string(a.text()); });
}

inline std::vector<std::string> facts_text(const SourceFacts& facts) {
    std::vector<std::string> lines;
    const source::SourceFile& file = facts.file();
    for (const auto& f : facts.functions()) {
        lines.push_back("function " + metrics_line(f) + " <" + std::string(file.slice(f.range)) + "> body <" +
                        std::string(file.slice(f.body)) + ">");
    }
    const auto add = [&lines](const std::string& word, const std::vector<std::string>& more) {
        for (const std::string& line : more) {
            lines.push_back(word + line);
        }
    };
    add("call ", calls(facts));
    add("access ", accesses(facts));
    add("import ", imports(facts));
    add("", comments(facts));
    return lines;
}

// The analyzer's facts of the file, each function's measures checked against the reference meter:
// a difference fails the test that analysed the file.
inline std::expected<SourceFacts, AnalyzerError> analyze_checked(const source::SourceFile& file) {
    auto facts = analyzers::analyze(file);
    if (facts) {
        for (const std::string& difference : reference_differences(*facts)) {
            ADD_FAILURE() << "meter and reference differ: " << difference;
        }
    }
    return facts;
}

// The facts of the text analysed as the file at `path`, or the analyzer's message.
inline std::vector<std::string> analyze_text(const std::string& path, std::string text) {
    auto file = source::SourceFile::create(path, std::move(text));
    if (!file) {
        return {"source error: " + file.error().message()};
    }
    auto facts = analyze_checked(*file);
    if (!facts) {
        return {"analyzer error: " + facts.error().message()};
    }
    return facts_text(*facts);
}

}  // namespace trelvane::analyzers::testing

namespace trelvane::analyzers {
namespace {

// The analyzer as every test of this directory calls it: declared in the unnamed namespace that the
// tests are written in, it is the `analyze` their unqualified calls find, so each analysed fixture
// is also measured by the reference meter.
[[maybe_unused]] std::expected<SourceFacts, AnalyzerError> analyze(const source::SourceFile& file) {
    return testing::analyze_checked(file);
}

}  // namespace
}  // namespace trelvane::analyzers
