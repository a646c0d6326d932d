#pragma once

// Hand-built facts and finding lines for the call, access and import rule tests.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/finding.hpp"
#include "rules/fixture.hpp"
#include "source/source_file.hpp"

namespace trelvane::rules::fixture {

// One file with the facts listed for it, in document order: each fact's range is the first
// occurrence of its text at or after the start of the previous fact of the same kind (after it,
// when the texts are equal), so nested facts that share a start are found as well. A fact given a
// line is looked for from the start of that line instead.
class Builder {
public:
    Builder(std::string path, std::string text) : file_(*source::SourceFile::create(path, std::move(text))) {}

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

    [[nodiscard]] analyzers::SourceFacts build() const { return {file_, accesses_, {}, calls_, {}, imports_}; }
    operator analyzers::SourceFacts() const { return build(); }  // NOLINT(google-explicit-constructor)

private:
    struct Cursor {
        std::size_t at = 0;
        std::string_view previous;
    };

    source::SourceRange next(std::string_view needle, Cursor& cursor, std::size_t line = 0) {
        std::size_t from = cursor.previous.empty() ? 0 : cursor.at + (needle == cursor.previous ? 1 : 0);
        if (line > 0) {
            from = file_.line_starts().at(line - 1);
        }
        const std::size_t at = file_.text().find(needle, from);
        if (at == std::string_view::npos) {
            throw std::logic_error("fixture text lacks " + std::string(needle));
        }
        cursor = {at, needle};
        return *file_.range(at, at + needle.size());
    }

    source::SourceFile file_;
    std::vector<facts::CallFact> calls_;
    std::vector<facts::AccessFact> accesses_;
    std::vector<facts::ImportFact> imports_;
    Cursor call_cursor_;
    Cursor access_cursor_;
    Cursor import_cursor_;
};

// The facts that the analyzer gives for a source text.
using testing::analyzed;

// A configuration with one section set.
template <auto Section, class Record>
config::Config with(Record record) {
    config::Config config;
    config.rules.*Section = std::move(record);
    return config;
}

// "{path}:{line}:{column}: {severity}[{rule}] {message}" for each finding.
using testing::lines;

}  // namespace trelvane::rules::fixture
