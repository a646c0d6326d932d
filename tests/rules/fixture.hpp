#pragma once

// Hand-built facts for rule tests and the finding lines the program prints for them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/finding.hpp"
#include "source/source_file.hpp"

namespace trelvane::rules::testing {

struct FunctionSpec {
    // The function's text runs from `from` to the end of the first occurrence of `to` after it.
    std::string_view from;
    std::string_view to;
    std::optional<std::string_view> name = std::nullopt;
    facts::Measures measures = {};
    bool is_abstract = false;
};

struct CommentSpec {
    std::string_view text;
    facts::CommentKind kind = facts::CommentKind::Line;
};

// One file with the facts listed for it, each kind in document order: a fact's text is found at the
// first occurrence at or after the start of the previous fact of the same kind (after it, when the
// texts are equal), so nested facts that share a start are found as well. An import given a line is
// looked for from the start of that line instead.
class Builder {
public:
    Builder(std::string path, std::string text)
        : file_(source::SourceFile::create(std::move(path), std::move(text)).value()) {}

    Builder& function(const FunctionSpec& spec) {
        const std::size_t start = next(spec.from, function_cursor_).start();
        const std::size_t end = find(spec.to, start) + spec.to.size();
        const source::SourceRange range = file_.range(start, end).value();
        functions_.emplace_back(file_, spec.name, range, range, spec.measures, spec.is_abstract);
        return *this;
    }
    Builder& comment(std::string_view text, facts::CommentKind kind = facts::CommentKind::Line) {
        comments_.push_back({file_, next(text, comment_cursor_), kind});
        return *this;
    }
    Builder& call(std::string_view callee, std::uint32_t arguments = 1,
                  facts::CallKind kind = facts::CallKind::Function) {
        calls_.push_back({file_, next(callee, call_cursor_), arguments, kind});
        return *this;
    }
    Builder& macro(std::string_view callee) { return call(callee, 0, facts::CallKind::Macro); }
    Builder& access(std::string_view text) {
        accesses_.push_back({file_, next(text, access_cursor_)});
        return *this;
    }
    Builder& import(std::string_view module, std::size_t line = 0) {
        imports_.push_back({file_, next(module, import_cursor_, line)});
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

    std::size_t find(std::string_view needle, std::size_t from) const {
        const std::size_t at = file_.text().find(needle, from);
        if (at == std::string_view::npos) {
            throw std::logic_error("fixture text lacks " + std::string(needle));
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
        return file_.range(at, at + needle.size()).value();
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

// A file with the functions and comments listed.
inline analyzers::SourceFacts make_facts(std::string path, std::string text,
                                         const std::vector<FunctionSpec>& functions = {},
                                         const std::vector<CommentSpec>& comments = {}) {
    Builder builder(std::move(path), std::move(text));
    for (const FunctionSpec& spec : functions) {
        builder.function(spec);
    }
    for (const CommentSpec& spec : comments) {
        builder.comment(spec.text, spec.kind);
    }
    return builder;
}

// The facts that the analyzer gives for a source text.
inline analyzers::SourceFacts analyzed(std::string path, std::string text) {
    return analyzers::analyze(source::SourceFile::create(std::move(path), std::move(text)).value()).value();
}

// A configuration with one section set.
template <auto Section, class Record>
config::Config with(Record record) {
    config::Config config;
    config.rules.*Section = std::move(record);
    return config;
}

// "{path}:{line}:{column}: {severity}[{rule}] {message}" for each finding.
inline std::vector<std::string> lines(const std::vector<Finding>& findings) {
    std::vector<std::string> out;
    for (const Finding& finding : findings) {
        append_line(out.emplace_back(), finding);
    }
    return out;
}

}  // namespace trelvane::rules::testing
