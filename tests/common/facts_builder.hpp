#pragma once

// Source files and their facts built for tests, and facts rendered as lines.
//
// A builder holds one file and the facts a test lists for it, each kind in document order and each
// fact found by the text it spans:
//     FactsBuilder("src/a.ts", "f(x);\n// note\n").call("f").comment("// note")
// A fact's text is looked for from the start of the previous fact of the same kind (after it, when
// the two texts are equal), so nested facts that share a start are found as well. A text that is
// not there ends the test: the fixture is wrong.
//
// The lines of facts, one per fact:
//   function NAME MEASURES [abstract] <TEXT> body <BODY TEXT>   (NAME "-" when none)
//   call TEXT ARGUMENTS [macro]
//   access TEXT
//   import TEXT
//   KIND TEXT   (comments: line, block, doc, docstring, shebang)
// MEASURES are every measure of `facts::Measures` (`measures_text`): "pN dN rN sN nN [empty]".
// `facts_text` gives them all: functions, then calls, accesses, imports and comments, each list in
// its own order. The lists of one kind leave out the kind word, and `metrics` the function texts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "facts/facts.hpp"
#include "source/source_file.hpp"

namespace trelvane::testing {

// Ends the test whose fixture is wrong, with the reason.
[[noreturn]] inline void fixture_error(const std::string& reason) { throw std::logic_error("fixture: " + reason); }

inline source::SourceFile source_file(std::string path, std::string text = "") {
    auto file = source::SourceFile::create(std::move(path), std::move(text));
    if (!file) {
        fixture_error(file.error().message());
    }
    return std::move(*file);
}

inline source::SourceRange range(const source::SourceFile& file, std::size_t start, std::size_t end) {
    const auto made = file.range(start, end);
    if (!made) {
        fixture_error(made.error().message());
    }
    return *made;
}

// A function from the start of `from` to the end of the first `to` after it; its body is the whole
// function. A name is found in the function's text.
struct FunctionSpec {
    std::string_view from;
    std::string_view to;
    std::optional<std::string_view> name = std::nullopt;
    facts::Measures measures = {};
    bool is_abstract = false;
};

class FactsBuilder {
public:
    FactsBuilder(std::string path, std::string text) : file_(source_file(std::move(path), std::move(text))) {}
    explicit FactsBuilder(source::SourceFile file) : file_(std::move(file)) {}

    FactsBuilder& function(const FunctionSpec& spec) {
        const std::size_t start = next(spec.from, function_cursor_).start();
        const source::SourceRange whole = range(file_, start, find(spec.to, start) + spec.to.size());
        std::optional<std::string_view> name;
        if (spec.name) {
            const std::size_t at = find(*spec.name, start);
            if (at + spec.name->size() > whole.end()) {
                fixture_error("function " + std::string(file_.slice(whole)) + " lacks its name");
            }
            name = file_.text().substr(at, spec.name->size());
        }
        functions_.emplace_back(file_, name, whole, whole, spec.measures, spec.is_abstract);
        return *this;
    }
    FactsBuilder& comment(std::string_view text, facts::CommentKind kind = facts::CommentKind::Line) {
        comments_.push_back({file_, next(text, comment_cursor_), kind});
        return *this;
    }
    // Every comment from `marker` to the end of its line, as a line comment.
    FactsBuilder& line_comments(std::string_view marker = "//") {
        const std::string_view text = file_.text();
        for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at)) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            comments_.push_back({file_, range(file_, at, end), facts::CommentKind::Line});
            at = end;
        }
        return *this;
    }
    FactsBuilder& call(std::string_view callee, std::uint32_t arguments = 1,
                       facts::CallKind kind = facts::CallKind::Function) {
        calls_.push_back({file_, next(callee, call_cursor_), arguments, kind});
        return *this;
    }
    FactsBuilder& macro(std::string_view callee) { return call(callee, 0, facts::CallKind::Macro); }
    FactsBuilder& access(std::string_view text) {
        accesses_.push_back({file_, next(text, access_cursor_)});
        return *this;
    }
    // An import given a line is looked for from the start of that line.
    FactsBuilder& import(std::string_view module, std::size_t line = 0) {
        imports_.push_back({file_, next(module, import_cursor_, line)});
        return *this;
    }

    // Facts made elsewhere, appended as they are.
    template <class Fact>
    FactsBuilder& add(const std::vector<Fact>& facts) {
        std::vector<Fact>& list = list_of<Fact>();
        list.insert(list.end(), facts.begin(), facts.end());
        return *this;
    }

    [[nodiscard]] analyzers::SourceFacts build() const {
        return {file_, accesses_, comments_, calls_, functions_, imports_};
    }
    operator analyzers::SourceFacts() const { return build(); }  // NOLINT(google-explicit-constructor)

private:
    struct Cursor {
        std::size_t at = 0;
        std::string_view previous;
    };

    template <class Fact>
    std::vector<Fact>& list_of() {
        if constexpr (std::is_same_v<Fact, facts::FunctionFact>) {
            return functions_;
        } else if constexpr (std::is_same_v<Fact, facts::CommentFact>) {
            return comments_;
        } else if constexpr (std::is_same_v<Fact, facts::CallFact>) {
            return calls_;
        } else if constexpr (std::is_same_v<Fact, facts::AccessFact>) {
            return accesses_;
        } else {
            static_assert(std::is_same_v<Fact, facts::ImportFact>);
            return imports_;
        }
    }

    [[nodiscard]] std::size_t find(std::string_view needle, std::size_t from) const {
        const std::size_t at = file_.text().find(needle, from);
        if (at == std::string_view::npos) {
            fixture_error(file_.display() + " lacks " + std::string(needle));
        }
        return at;
    }

    source::SourceRange next(std::string_view needle, Cursor& cursor, std::size_t line = 0) {
        std::size_t from = cursor.previous.empty() ? 0 : cursor.at + (needle == cursor.previous ? 1 : 0);
        if (line > 0) {
            from = file_.line_starts().at(line - 1);
        }
        const std::size_t at = find(needle, from);
        cursor = {at, needle};
        return range(file_, at, at + needle.size());
    }

    source::SourceFile file_;
    std::vector<facts::FunctionFact> functions_;
    std::vector<facts::CommentFact> comments_;
    std::vector<facts::CallFact> calls_;
    std::vector<facts::AccessFact> accesses_;
    std::vector<facts::ImportFact> imports_;
    Cursor function_cursor_;
    Cursor comment_cursor_;
    Cursor call_cursor_;
    Cursor access_cursor_;
    Cursor import_cursor_;
};

// The analyzer's facts of `text` as the file at `path`; a text it rejects ends the test. The
// analyzer tests analyse through the reference meter instead (tests/analyzers/analyze_checked.hpp).
inline analyzers::SourceFacts analyzed(std::string path, std::string text) {
    auto facts = analyzers::analyze(source_file(std::move(path), std::move(text)));
    if (!facts) {
        fixture_error(facts.error().message());
    }
    return std::move(*facts);
}

inline std::string comment_kind_label(facts::CommentKind kind) {
    switch (kind) {
        case facts::CommentKind::Line: return "line";
        case facts::CommentKind::Block: return "block";
        case facts::CommentKind::Doc: return "doc";
        case facts::CommentKind::Docstring: return "docstring";
        case facts::CommentKind::Shebang: return "shebang";
    }
    return "?";
}

// How a measure shows in the lines: a count as the first letter of its name and its value ("p2"),
// a flag that is set as the last word of its name ("empty"), one that is not set not at all.
template <class Value>
constexpr std::string_view measure_label(std::string_view name) {
    return std::is_same_v<Value, bool> ? name.substr(name.rfind('_') + 1) : name.substr(0, 1);
}

// Whether no two measures show alike.
constexpr bool measure_labels_are_distinct() {
    std::vector<std::string_view> labels;
    const facts::Measures none;
    facts::for_each_measure(none, [&labels](std::string_view name, const auto& value) {
        labels.push_back(measure_label<std::remove_cvref_t<decltype(value)>>(name));
    });
    std::ranges::sort(labels);
    return std::ranges::adjacent_find(labels) == labels.end();
}
static_assert(measure_labels_are_distinct(), "two measures would show alike in the fact lines");

// Every measure of facts::Measures in its order, as measure_label shows it: "pN dN rN sN nN [empty]".
inline std::string measures_text(const facts::Measures& m) {
    std::string out;
    facts::for_each_measure(m, [&out](std::string_view name, const auto& value) {
        using Value = std::remove_cvref_t<decltype(value)>;
        std::string shown;
        if constexpr (std::is_same_v<Value, bool>) {
            shown = value ? std::string(measure_label<Value>(name)) : "";
        } else {
            shown = std::string(measure_label<Value>(name)) + std::to_string(value);
        }
        if (!shown.empty()) {
            out += (out.empty() ? "" : " ") + shown;
        }
    });
    return out;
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
    lines.reserve(list.size());
    for (const Fact& fact : list) {
        lines.push_back(render(fact));
    }
    return lines;
}

inline std::vector<std::string> metrics(const analyzers::SourceFacts& facts) {
    return lines_of(facts.functions(), metrics_line);
}
inline std::vector<std::string> calls(const analyzers::SourceFacts& facts) {
    return lines_of(facts.calls(), call_line);
}
inline std::vector<std::string> comments(const analyzers::SourceFacts& facts) {
    return lines_of(facts.comments(), comment_line);
}
inline std::vector<std::string> imports(const analyzers::SourceFacts& facts) {
    return lines_of(facts.imports(), [](const facts::ImportFact& i) { return std::string(i.text()); });
}
inline std::vector<std::string> accesses(const analyzers::SourceFacts& facts) {
    return lines_of(facts.accesses(), [](const facts::AccessFact& a) { return std::string(a.text()); });
}

inline std::vector<std::string> facts_text(const analyzers::SourceFacts& facts) {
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

}  // namespace trelvane::testing
