#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "support/one_of.hpp"

namespace trelvane::config {

// A 1-based line and a 1-based column counted in characters.
struct Location {
    std::size_t line = 1;
    std::size_t column = 1;
    friend bool operator==(const Location&, const Location&) = default;
};

// The kinds of failure of reading a configuration document.
struct ReaderErrorKinds {
    // A key that the record does not have; `keys` are the record's keys in order.
    struct UnknownField {
        std::string key;
        std::vector<std::string_view> keys;
    };
    struct DuplicateField {
        std::string key;
    };
    struct MissingField {
        std::string_view key;
    };
    // A key or value of the wrong type: what it is ("map", "integer `3`") and what was wanted.
    struct InvalidType {
        std::string unexpected;
        std::string_view expected;
    };
    // An integer outside its type's range.
    struct InvalidValue {
        std::uint64_t integer = 0;
        std::string_view expected;
    };
    // A name that the enumeration does not have; `names` are its names in order.
    struct UnknownVariant {
        std::string name;
        std::vector<std::string_view> names;
    };
    struct RecursionLimit {};
    struct RepetitionLimit {};
    struct UnknownAnchor {};
    struct MultipleDocuments {};
    // The YAML reader's description of a syntax problem, its positions included.
    struct Syntax {
        std::string description;
    };
    // The YAML reader could not be set up.
    struct ReaderUnavailable {};
    // The document's events ended inside a node.
    struct UnexpectedEnd {};

    using Payload = std::variant<UnknownField, DuplicateField, MissingField, InvalidType, InvalidValue, UnknownVariant,
                                 RecursionLimit, RepetitionLimit, UnknownAnchor, MultipleDocuments, Syntax,
                                 ReaderUnavailable, UnexpectedEnd>;
};

// The failure of reading a configuration document: its kind, the key path of the place where the
// failing read began (empty for the root and for errors without one) and an optional location.
class ReaderError : public support::OneOf<ReaderErrorKinds> {
public:
    template <typename K>
        requires std::is_constructible_v<Payload, K&&>
    // NOLINTNEXTLINE(google-explicit-constructor): each kind converts to the error it makes
    ReaderError(K&& kind, std::string path = {}, std::optional<Location> location = std::nullopt)
        : OneOf(std::forward<K>(kind)), path_(std::move(path)), location_(location) {}

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] const std::optional<Location>& location() const { return location_; }

    // "{path}: {text} at line L column C"; the path only when there is one, the location only when
    // there is one other than line 1 column 1.
    [[nodiscard]] std::string message() const;

private:
    // The message text of the kind, without path and location.
    [[nodiscard]] std::string text() const;
    std::string path_;
    std::optional<Location> location_;
};

}  // namespace trelvane::config
