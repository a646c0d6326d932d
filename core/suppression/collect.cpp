/*
 * Turns the directives written in a file's comments into suppressions and orders them by path and
 * line. For each file, directive_lines first records every line holding a directive, which
 * in_comment needs so a next-line directive can step over a stack of directive lines. in_comment
 * then parses each comment, and target_enclosing sets enclosing targets for the file's whole slice
 * at once.
 */
#include "suppression/collect.hpp"

#include <algorithm>

#include "paths/order.hpp"
#include "suppression/directive.hpp"
#include "suppression/enclosing.hpp"

namespace trelvane::suppression {

namespace {

// 1-based line of a byte offset: the number of line starts at or before it.
std::uint64_t line_of(const source::SourceFile& file, std::uint64_t offset) {
    const auto& starts = file.line_starts();
    return static_cast<std::uint64_t>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin());
}

// The line a next-line directive targets.
SuppressionTarget::Line line_target(const Suppression& suppression, std::uint64_t trailing_lines,
                                    const DirectiveLines& directive_lines) {
    return {directive_lines.first_free(suppression.line + trailing_lines + 1)};
}

}  // namespace

DirectiveLines::DirectiveLines(std::vector<std::uint64_t> lines) : lines_(std::move(lines)) {
    std::sort(lines_.begin(), lines_.end());
    lines_.erase(std::unique(lines_.begin(), lines_.end()), lines_.end());
    run_end_.resize(lines_.size());
    // Filled from the back so each entry can copy its successor's run end: lines {3, 4, 5, 9} give
    // run ends {6, 6, 6, 10}.
    for (std::size_t i = lines_.size(); i-- > 0;) {
        const bool continues = i + 1 < lines_.size() && lines_[i + 1] == lines_[i] + 1;
        run_end_[i] = continues ? run_end_[i + 1] : lines_[i] + 1;
    }
}

std::uint64_t DirectiveLines::first_free(std::uint64_t line) const {
    const auto found = std::lower_bound(lines_.begin(), lines_.end(), line);
    if (found == lines_.end() || *found != line) {
        return line;
    }
    return run_end_[static_cast<std::size_t>(found - lines_.begin())];
}

DirectiveLines directive_lines(const analyzers::SourceFacts& file) {
    std::vector<std::uint64_t> found;
    for (const auto& comment : file.comments()) {
        if (!mentions_directive(comment.text())) {
            continue;
        }
        for (const auto& [offset, line] : lines(comment.text())) {
            // The third argument tells whether the line is the comment's first.
            if (directive(line, comment.kind, offset == 0)) {
                found.push_back(line_of(file.file(), comment.range.start() + offset));
            }
        }
    }
    return DirectiveLines(std::move(found));
}

std::vector<Suppression> in_comment(const facts::CommentFact& comment, const DirectiveLines& directive_lines) {
    if (!mentions_directive(comment.text())) {
        return {};
    }
    const auto comment_lines = lines(comment.text());
    const bool docstring = comment.kind == facts::CommentKind::Docstring;

    std::vector<std::optional<Directive>> directives;
    directives.reserve(comment_lines.size());
    for (const auto& [offset, line] : comment_lines) {
        directives.push_back(directive(line, comment.kind, offset == 0));
    }
    // skippable[i]: how many lines from i on are furniture only or directives, without a break.
    std::vector<std::uint64_t> skippable(comment_lines.size() + 1, 0);
    for (std::size_t i = comment_lines.size(); i-- > 0;) {
        if (directives[i] || is_furniture_only(comment_lines[i].second, docstring)) {
            skippable[i] = skippable[i + 1] + 1;
        }
    }

    std::vector<Suppression> result;
    for (std::size_t i = 0; i < comment_lines.size(); ++i) {
        const std::optional<Directive>& candidate = directives[i];
        if (!candidate) {
            continue;
        }
        const Directive& found = *candidate;
        Suppression suppression{.file = comment.file};
        read_rest(found.rest, suppression);
        // This is an absolute offset in the file: the comment's start, plus the line's offset in
        // the comment, plus the directive's offset in the line.
        suppression.start = comment.range.start() + comment_lines[i].first + found.offset;
        suppression.end = suppression.start + found.length;
        suppression.line = line_of(comment.file, suppression.start);
        suppression.kind = found.kind;
        if (suppression.kind == SuppressionKind::NextLine) {
            // skippable[i + 1] counts the unbroken skippable lines after this one. Other kinds
            // keep their default target here.
            suppression.target = {line_target(suppression, skippable[i + 1], directive_lines)};
        }
        result.push_back(std::move(suppression));
    }
    return result;
}

std::vector<Suppression> collect(std::span<const analyzers::SourceFacts> files) {
    std::vector<Suppression> found;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto lines_with_directives = directive_lines(files[i]);
        // A file without directive lines would yield no suppressions, so its comments are not
        // parsed.
        if (lines_with_directives.lines().empty()) {
            continue;
        }
        // Marks where this file's suppressions begin, so target_enclosing sees only them along
        // with this file's functions.
        const std::size_t first = found.size();
        for (const auto& comment : files[i].comments()) {
            for (auto& suppression : in_comment(comment, lines_with_directives)) {
                found.push_back(std::move(suppression));
            }
        }
        target_enclosing(std::span(found).subspan(first), files[i].functions());
    }
    if (found.empty()) {
        return found;
    }

    // order_by_path returns the indexes of found ordered by path, then line. The suppressions are
    // moved out in that order.
    const std::vector<std::size_t> order = paths::order_by_path(
        found.size(), [&found](std::size_t i) { return std::string_view(found[i].file.path()); },
        [&found](std::size_t i) { return found[i].line; });
    std::vector<Suppression> sorted;
    sorted.reserve(found.size());
    for (const std::size_t index : order) {
        sorted.push_back(std::move(found[index]));
    }
    return sorted;
}

}  // namespace trelvane::suppression
