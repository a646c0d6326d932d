#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"

namespace trelvane::rules::todo_requires_reference {

// One occurrence of a marker in a comment text.
struct Marker {
    // The "markers" entry that matched.
    std::string_view text;
    std::size_t start = 0;
    std::size_t end = 0;
    friend bool operator==(const Marker&, const Marker&) = default;
};

struct TodoRequiresReference {
    static constexpr const auto& KEY = config::rule::TODO_REQUIRES_REFERENCE;

    // Every marker occurrence of the comment without a reference before the next marker.
    static std::vector<Ranged> check(const facts::CommentFact& comment, const config::TodoRequiresReferenceRule& section);
};

// The word-bounded occurrences of every entry, sorted by start (entries in list order at one start).
std::vector<Marker> markers(std::string_view text, const std::vector<std::string>& entries);

// Starts of the word-bounded, non-overlapping occurrences of `marker`, left to right.
std::vector<std::size_t> word_positions(std::string_view text, std::string_view marker);

// Whether no word character (alphanumeric or "_") touches text[start, start + length) on either side.
bool is_word_bounded(std::string_view text, std::size_t start, std::size_t length);

// Whether the tail holds a prefix, not preceded by a letter or digit, followed by ASCII digits that
// are not followed by a letter or digit.
bool has_reference(std::string_view tail, const std::vector<std::string>& prefixes);

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::todo_requires_reference
