#include "suppression/enclosing.hpp"

namespace trelvane::suppression {

std::optional<source::SourceRange> enclosing(std::span<const facts::FunctionFact> functions, std::uint64_t start,
                                             std::uint64_t end) {
    std::optional<source::SourceRange> chosen;
    for (const auto& function : functions) {
        const auto range = function.range;
        if (range.start() <= start && end <= range.end() && (!chosen || range.size() < chosen->size())) {
            chosen = range;
        }
    }
    return chosen;
}

std::vector<source::SourceRange> nested_functions(std::span<const facts::FunctionFact> functions,
                                                  source::SourceRange range) {
    std::vector<source::SourceRange> nested;
    for (const auto& function : functions) {
        const auto inner = function.range;
        if (range.start() <= inner.start() && inner.end() <= range.end() && inner != range) {
            nested.push_back(inner);
        }
    }
    return nested;
}

}  // namespace trelvane::suppression
