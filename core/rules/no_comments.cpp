#include "rules/no_comments.hpp"

#include "suppression/suppression.hpp"

namespace trelvane::rules::no_comments {

std::vector<Ranged> NoComments::check(const facts::CommentFact& comment, const config::NoCommentsRule& section) {
    std::vector<Ranged> found;
    if (suppression::is_directive_only(comment.text(), comment.kind)) {
        return found;
    }
    switch (comment.kind) {
        case facts::CommentKind::Line:
        case facts::CommentKind::Block:
            found.emplace_back(comment.range, violation::Violation::comment());
            break;
        case facts::CommentKind::Doc:
        case facts::CommentKind::Docstring:
            if (!section.allow_doc_comments) {
                found.emplace_back(comment.range, violation::Violation::comment());
            }
            break;
        case facts::CommentKind::Shebang:
            break;
    }
    return found;
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<NoComments>(config, std::move(found), [&](const config::NoCommentsRule& section, Report& report) {
        evaluate_comment_rule<NoComments>(files, section, report);
    });
}

}  // namespace trelvane::rules::no_comments
