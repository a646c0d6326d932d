#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/reader_error.hpp"

namespace trelvane::config::yaml {

enum class EventKind : std::uint8_t { Scalar, Alias, MappingStart, MappingEnd, SequenceStart, SequenceEnd };

enum class ScalarStyle : std::uint8_t { Plain, SingleQuoted, DoubleQuoted, Literal, Folded };

inline constexpr std::size_t no_link = std::numeric_limits<std::size_t>::max();

// Collections deeper than this end parsing; no record of the schema comes close to it.
inline constexpr std::size_t max_nesting = 128;

// One node event of the first document, positioned where its node begins (at its anchor or tag
// when one is written before it).
struct Event {
    EventKind kind = EventKind::Scalar;
    ScalarStyle style = ScalarStyle::Plain;
    Location location;
    std::string text;  // a scalar's text
    std::string tag;   // the resolved tag of a scalar or collection; empty when none is written
    // A collection start: the index of its end event (no_link while unclosed).
    // An alias: the index of the node that its anchor names.
    std::size_t link = no_link;
};

// What a run of events holds with its aliases not followed: the events that are not aliases and the
// bytes of their scalar texts.
struct Extent {
    std::size_t events = 0;
    std::size_t bytes = 0;
};

// The events of a text's first document, in document order.
struct Document {
    std::vector<Event> events;
    // What the events before each index hold (one entry more than events).
    std::vector<Extent> before;
    // The error that ended parsing before the end of the first document: a syntax error, an unknown
    // anchor or nesting beyond max_nesting.
    std::optional<ReaderError> stop;
    // What follows a complete first document: a further document or a syntax error.
    std::optional<ReaderError> after;

    // The number of events of the document, a collection counting twice (start and end).
    [[nodiscard]] std::size_t size() const { return events.size(); }
    // The index just past the node at `index` (its end event for a collection).
    [[nodiscard]] std::size_t node_end(std::size_t index) const;
    // What the node at `index` holds, its aliases not followed.
    [[nodiscard]] Extent extent(std::size_t index) const;
};

// Parses the first document of a text. A text without any document gives one empty plain scalar
// positioned at the start of the line after the text.
Document parse_first_document(std::string_view text);

}  // namespace trelvane::config::yaml
