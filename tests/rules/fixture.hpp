#pragma once

// Hand-built facts for rule tests and the finding lines the program prints for them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "config/config.hpp"
#include "rules/finding.hpp"
#include "source/source_file.hpp"

namespace trelvane::rules::testing {

struct FunctionSpec {
    // The function's text is the first occurrence of `from` up to the end of the first occurrence
    // of `to` after it.
    std::string_view from;
    std::string_view to;
    std::optional<std::string_view> name = std::nullopt;
    std::uint32_t parameters = 0;
    std::uint32_t decisions = 0;
    std::uint32_t return_paths = 0;
    std::uint32_t statements = 0;
    std::uint32_t nesting = 0;
    bool body_is_empty = false;
    bool is_abstract = false;
};

struct CommentSpec {
    // The comment's text is the first occurrence of `text`.
    std::string_view text;
    facts::CommentKind kind = facts::CommentKind::Line;
};

inline source::SourceRange range_of(const source::SourceFile& file, std::string_view from, std::string_view to) {
    const std::string_view text = file.text();
    const std::size_t start = text.find(from);
    const std::size_t end = text.find(to, start) + to.size();
    return file.range(start, end).value();
}

// The facts that the analyzer gives for a source text.
inline analyzers::SourceFacts analyzed(std::string path, std::string text) {
    return analyzers::analyze(source::SourceFile::create(std::move(path), std::move(text)).value()).value();
}

inline analyzers::SourceFacts make_facts(std::string path, std::string text,
                                         const std::vector<FunctionSpec>& functions = {},
                                         const std::vector<CommentSpec>& comments = {}) {
    const source::SourceFile file = source::SourceFile::create(std::move(path), std::move(text)).value();
    std::vector<facts::FunctionFact> function_facts;
    for (const FunctionSpec& spec : functions) {
        const source::SourceRange range = range_of(file, spec.from, spec.to);
        function_facts.push_back(facts::FunctionFact{
            .file = file,
            .name = spec.name,
            .range = range,
            .body = range,
            .parameters = spec.parameters,
            .decisions = spec.decisions,
            .return_paths = spec.return_paths,
            .statements = spec.statements,
            .nesting = spec.nesting,
            .body_is_empty = spec.body_is_empty,
            .is_abstract = spec.is_abstract,
        });
    }
    std::vector<facts::CommentFact> comment_facts;
    for (const CommentSpec& spec : comments) {
        const std::size_t start = file.text().find(spec.text);
        comment_facts.push_back(facts::CommentFact{file, file.range(start, start + spec.text.size()).value(), spec.kind});
    }
    return analyzers::SourceFacts(file, {}, std::move(comment_facts), {}, std::move(function_facts), {});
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
