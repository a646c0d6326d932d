/*
 * Judges suppression directives against the accountable-suppression section. `check` collects
 * every defect of one directive as a list of SuppressionDefect, then wraps each defect as a
 * suppression violation. `evaluate` hands the section and today's date to
 * evaluate_suppression_rule through evaluate_rule. `named_rules` supplies the defects of the
 * listed rule identifiers by looking each one up in the registry. `padded` and `written` build the
 * YYYY-MM-DD text of a passed expiry date.
 */
#include "rules/accountable_suppression.hpp"

#include "rules/registry.hpp"

namespace trelvane::rules::accountable_suppression {

namespace {

// Zero-padded to `width` digits.
std::string padded(std::int64_t value, std::size_t width) {
    // Pads the magnitude and then puts the sign in front: -5 with width 4 gives "-0005", and 123
    // with width 2 stays "123" because padding never shortens.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// YYYY-MM-DD.
std::string written(const date::Date& date) {
    return padded(date.year, 4) + "-" + padded(date.month, 2) + "-" + padded(date.day, 2);
}

}  // namespace

std::vector<SuppressionDefect> named_rules(const std::vector<std::string>& rules) {
    std::vector<SuppressionDefect> defects;
    for (const auto& rule : rules) {
        // A name absent from the registry is unknown. A registered name is reported only when its
        // row marks it not suppressible, so a valid, suppressible name adds nothing. A name
        // written twice is judged twice.
        const auto row = registry::registration(rule);
        if (!row) {
            defects.push_back(SuppressionDefect::unknown_rule(rule));
        } else if (!row->suppressible) {
            defects.push_back(SuppressionDefect::not_suppressible(rule));
        }
    }
    return defects;
}

std::vector<violation::Violation> AccountableSuppression::check(const suppression::Suppression& suppression,
                                                                const config::AccountableSuppressionRule& section,
                                                                const date::Date& today) {
    std::vector<SuppressionDefect> defects;
    // An empty rule list is a single defect and skips `named_rules`. Either way, rule defects come
    // first, ahead of option, justification, owner and expiry defects.
    if (suppression.rules.empty()) {
        defects.push_back(SuppressionDefect::no_rules());
    } else {
        defects = named_rules(suppression.rules);
    }
    for (const auto& entry : suppression.unrecognised) {
        defects.push_back(SuppressionDefect::unknown_option(entry));
    }
    for (const auto& key : suppression.repeated) {
        defects.push_back(SuppressionDefect::duplicate_option(key));
    }
    if (!suppression.justification) {
        defects.push_back(SuppressionDefect::missing_justification());
    }
    // A missing owner counts only when the section requires one, while a missing justification is
    // always a defect.
    if (section.require_owner && !suppression.owner) {
        defects.push_back(SuppressionDefect::missing_owner());
    }
    // The expiry cases exclude one another. A missing date matters only when the section requires
    // one, and an unparsable date is reported with its raw text. Only a parsed date strictly
    // before `today` counts as expired, so a date equal to today passes.
    if (!suppression.expires) {
        if (section.require_expiry) {
            defects.push_back(SuppressionDefect::missing_expiry());
        }
    } else if (const auto expiry = date::Date::parse(*suppression.expires); !expiry) {
        defects.push_back(SuppressionDefect::invalid_expiry(*suppression.expires));
    } else if (*expiry < today) {
        defects.push_back(SuppressionDefect::expired(written(*expiry)));
    }
    if (suppression.target.is_no_enclosing()) {
        defects.push_back(SuppressionDefect::no_enclosing_declaration());
    }

    std::vector<violation::Violation> violations;
    // Defects are moved one for one into violations, which keeps defect order.
    violations.reserve(defects.size());
    for (auto& defect : defects) {
        violations.push_back(violation::Violation::suppression(std::move(defect)));
    }
    return violations;
}

std::vector<Finding> evaluate(std::span<const suppression::Suppression> suppressions, const config::Config& config,
                              const date::Date& today, std::vector<Finding> found) {
    return evaluate_rule<AccountableSuppression>(
        config, std::move(found), [&](const config::AccountableSuppressionRule& section, Report& report) {
            // Every directive is judged against the same `today`.
            evaluate_suppression_rule<AccountableSuppression>(suppressions, section, today, report);
        });
}

}  // namespace trelvane::rules::accountable_suppression
