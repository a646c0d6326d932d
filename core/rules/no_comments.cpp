/*
 * Judges each comment fact for the no-comments rule. A comment holding only suppression directives
 * passes first, and otherwise the comment kind decides; doc comments and docstrings depend on the
 * section's allow flag. `evaluate` hands the rule's section to the shared comment driver, which
 * passes each comment to `check`.
 */
#include "rules/no_comments.hpp"

#include "suppression/suppression.hpp"

namespace trelvane::rules::no_comments {

std::optional<Ranged> NoComments::check(const facts::CommentFact& comment, const config::NoCommentsRule& section) {
    // This is checked before the kind, so a suppression-only comment of any kind, plain line
    // comments included, is never itself reported.
    if (suppression::is_directive_only(comment.text(), comment.kind)) {
        return std::nullopt;
    }
    switch (comment.kind) {
        case facts::CommentKind::Line:
        case facts::CommentKind::Block: return Ranged{comment.range, violation::Violation::comment()};
        case facts::CommentKind::Doc:
        case facts::CommentKind::Docstring:
            if (!section.allow_doc_comments) {
                return Ranged{comment.range, violation::Violation::comment()};
            }
            return std::nullopt;
        // A shebang is never a finding, whatever the section sets.
        case facts::CommentKind::Shebang: return std::nullopt;
    }
    // Reached only for a kind value outside the listed enumerators.
    return std::nullopt;
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<NoComments>(config, std::move(found),
                                     [&](const config::NoCommentsRule& section, Report& report) {
                                         evaluate_comment_rule<NoComments>(files, section, report);
                                     });
}

}  // namespace trelvane::rules::no_comments
