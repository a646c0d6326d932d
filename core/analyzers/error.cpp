/*
 * Renders an AnalyzerError as one line of text by visiting its payload. Each kind names the file's
 * path through text::printable. ParserConfiguration, InvalidRange and InvalidFunction then add
 * their stored error detail after a colon.
 */
#include "analyzers/analyzers.hpp"
#include "text/escape.hpp"

namespace trelvane::analyzers {

std::string AnalyzerError::message() const {
    return std::visit(
        support::Overloaded{
            [](const ParserConfiguration& e) {
                return "unable to configure parser for " + text::printable(e.path) + ": " + e.error;
            },
            [](const NoSyntaxTree& e) { return "parser produced no syntax tree for " + text::printable(e.path); },
            [](const InvalidSyntax& e) { return "invalid syntax in " + text::printable(e.path); },
            [](const InvalidRange& e) {
                return "invalid range in " + text::printable(e.path) + ": " + e.error.message();
            },
            [](const InvalidFunction& e) {
                return "invalid function in " + text::printable(e.path) + ": " + e.error.message();
            },
        },
        payload());
}

}  // namespace trelvane::analyzers
