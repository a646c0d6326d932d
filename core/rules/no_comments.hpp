#pragma once

#include <optional>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"

namespace trelvane::rules::no_comments {

struct NoComments {
    static constexpr const auto& KEY = config::rule::NO_COMMENTS;

    // The whole comment, unless it holds only suppression directives, is a permitted
    // documentation comment or docstring, or is a shebang.
    static std::optional<Ranged> check(const facts::CommentFact& comment, const config::NoCommentsRule& section);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::no_comments
