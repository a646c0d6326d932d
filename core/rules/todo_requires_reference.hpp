#pragma once

#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"

namespace trelvane::rules::todo_requires_reference {

struct TodoRequiresReference {
    static constexpr const auto& KEY = config::rule::TODO_REQUIRES_REFERENCE;

    // Every marker occurrence of the comment without a reference before the next marker.
    static std::vector<Ranged> check(const facts::CommentFact& comment,
                                     const config::TodoRequiresReferenceRule& section);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::todo_requires_reference
