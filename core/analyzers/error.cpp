#include "analyzers/analyzers.hpp"

namespace trelvane::analyzers {

std::string AnalyzerError::message() const {
    return std::visit(
        support::Overloaded{
            [](const ParserConfiguration& e) { return "unable to configure parser for " + e.path + ": " + e.error; },
            [](const NoSyntaxTree& e) { return "parser produced no syntax tree for " + e.path; },
            [](const InvalidSyntax& e) { return "invalid syntax in " + e.path; },
            [](const InvalidRange& e) { return "invalid range in " + e.path + ": " + e.error.message(); },
            [](const InvalidFunction& e) { return "invalid function in " + e.path + ": " + e.error.message(); },
        },
        payload());
}

}  // namespace trelvane::analyzers
