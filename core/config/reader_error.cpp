/*
 * Renders reader errors as one line. text visits the kind with one lambda per alternative. message
 * prefixes the key path and appends the location. expected_names formats the keys or variant names
 * a record or enumeration accepts, so the message lists what would have been valid.
 */
#include "config/reader_error.hpp"

#include <span>

#include "text/escape.hpp"

namespace trelvane::config {
namespace {

// "`a`", "`a` or `b`", "one of `a`, `b`, `c`".
std::string expected_names(std::span<const std::string_view> names) {
    std::string out;
    auto append_quoted = [&out](std::string_view name) {
        out += '`';
        out += name;
        out += '`';
    };
    // Up to two names are joined by " or ", giving "`a` or `b`". Three or more give "one of `a`,
    // `b`, `c`", and an empty span gives "".
    if (names.size() <= 2) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            out += i == 0 ? "" : " or ";
            append_quoted(names[i]);
        }
        return out;
    }
    out += "one of ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += i == 0 ? "" : ", ";
        append_quoted(names[i]);
    }
    return out;
}

}  // namespace

std::string ReaderError::text() const {
    return std::visit(
        support::Overloaded{
            [](const UnknownField& e) {
                // The unknown key comes from the document and is escaped. The expected keys come
                // from the record's own table and are printed as they are.
                return "unknown field `" + text::escape(e.key) + "`, expected " + expected_names(e.keys);
            },
            [](const DuplicateField& e) { return "duplicate field `" + e.key + "`"; },
            [](const MissingField& e) { return "missing field `" + std::string(e.key) + "`"; },
            [](const InvalidType& e) {
                return "invalid type: " + e.unexpected + ", expected " + std::string(e.expected);
            },
            [](const InvalidValue& e) {
                return "invalid value: integer `" + std::to_string(e.integer) + "`, expected " +
                       std::string(e.expected);
            },
            [](const UnknownVariant& e) {
                // Same pattern as UnknownField: the document's name is escaped, the enumeration's
                // names are listed through expected_names.
                return "unknown variant `" + text::escape(e.name) + "`, expected " + expected_names(e.names);
            },
            [](const RecursionLimit&) { return std::string("recursion limit exceeded"); },
            [](const RepetitionLimit&) { return std::string("repetition limit exceeded"); },
            [](const UnknownAnchor&) { return std::string("unknown anchor"); },
            [](const MultipleDocuments&) {
                return std::string("deserializing from YAML containing more than one document is not supported");
            },
            [](const Syntax& e) { return e.description; },
            [](const ReaderUnavailable&) { return std::string("unable to start the YAML reader"); },
            [](const UnexpectedEnd&) { return std::string("unexpected end of document"); },
        },
        payload());
}

std::string ReaderError::message() const {
    std::string line;
    if (!path_.empty()) {
        line += path_;
        line += ": ";
    }
    line += text();
    if (location_ && (location_->line != 1 || location_->column != 1)) {
        line += " at line " + std::to_string(location_->line) + " column " + std::to_string(location_->column);
    }
    return line;
}

}  // namespace trelvane::config
