#pragma once

// Reading one comment: its lines, the directive a line holds, and the rule list, options and
// justification of a directive's rest.

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "facts/facts.hpp"
#include "suppression/suppression.hpp"

namespace trelvane::suppression {

// White space, "/", "#", "*", "!"; with `quotes`, also the double quote and the apostrophe.
bool is_furniture(char32_t c, bool quotes);

// White space, "*", "/"; with `quotes`, also the double quote and the apostrophe.
bool is_closing(char32_t c, bool quotes);

// Whether `text` can hold a directive at all: it contains the start that both directive words share.
bool mentions_directive(std::string_view text);

// A comment text split at line feeds: (byte offset in the text, line without one trailing "\r").
// A line feed that ends the text (as the text of a Rust documentation line comment does) ends the
// last line and starts no empty one after it, so it adds no trailing line to a directive.
std::vector<std::pair<std::size_t, std::string_view>> lines(std::string_view text);

// The directive on one comment line, if any. The quote switch is on only for the first line of a
// docstring.
std::optional<Directive> directive(std::string_view line, facts::CommentKind kind, bool first_line);

// Whether a line consists of furniture characters only (an empty line does).
bool is_furniture_only(std::string_view line, bool quotes);

// The identifiers of one rule-list token: split at ",", pieces trimmed, empty ones dropped.
std::vector<std::string> rule_list(std::string_view token);

// Fills the rules, unrecognised and repeated options, owner, expiry and justification of a
// suppression from a directive's rest.
void read_rest(std::string_view rest, Suppression& suppression);

}  // namespace trelvane::suppression
