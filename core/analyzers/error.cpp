#include "analyzers/analyzers.hpp"

namespace trelvane::analyzers {

std::string AnalyzerError::message() const {
    switch (kind) {
        case Kind::ParserConfiguration:
            return "unable to configure parser for " + path + ": " + detail;
        case Kind::NoSyntaxTree:
            return "parser produced no syntax tree for " + path;
        case Kind::InvalidSyntax:
            return "invalid syntax in " + path;
        case Kind::InvalidRange:
            return "invalid range in " + path + ": " + detail;
        case Kind::InvalidFunction:
            return "invalid function in " + path + ": " + detail;
    }
    return {};
}

}  // namespace trelvane::analyzers
