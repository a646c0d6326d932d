#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/reader_error.hpp"

namespace trelvane::config::yaml {

enum class EventKind : std::uint8_t { Scalar, Alias, MappingStart, MappingEnd, SequenceStart, SequenceEnd };

enum class ScalarStyle : std::uint8_t { Plain, SingleQuoted, DoubleQuoted, Literal, Folded };

inline constexpr std::uint32_t no_link = std::numeric_limits<std::uint32_t>::max();

// Collections deeper than this end parsing; no record of the schema comes close to it.
inline constexpr std::size_t max_nesting = 128;

// The longest text that a document may be parsed from: its offsets, lines and columns are 32-bit.
inline constexpr std::size_t max_text_bytes = std::numeric_limits<std::uint32_t>::max() - 1;

// One node event of the first document, positioned where its node begins (at its anchor or tag
// when one is written before it). A document may hold millions, so an event keeps no text of its
// own: its scalar text lies in the document's arena, from `text` up to where the next event's begins.
struct Event {
    EventKind kind = EventKind::Scalar;
    ScalarStyle style = ScalarStyle::Plain;
    bool tagged = false;
    std::uint32_t line = 1;
    std::uint32_t column = 1;
    std::uint32_t text = 0;
    // A collection start: the index of its end event (no_link while unclosed).
    // An alias: the index of the node that its anchor names.
    std::uint32_t link = no_link;
};

// An event with its texts, as the readers see it.
struct Node {
    EventKind kind = EventKind::Scalar;
    ScalarStyle style = ScalarStyle::Plain;
    Location location;
    std::string_view text;  // a scalar's text
    std::string_view tag;   // the resolved tag of a scalar or collection; empty when none is written
};

// What a run of events holds with its aliases not followed: the events that are not aliases and the
// bytes of their scalar texts.
struct Extent {
    std::size_t events = 0;
    std::size_t bytes = 0;
};

// The tag written on an event: its text in the document's tag arena.
struct Tag {
    std::uint32_t event = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The events of a text's first document, in document order.
struct Document {
    std::deque<Event> events;
    // The scalar texts of the events, back to back in event order.
    std::string texts;
    // The tags of the tagged events, in event order, and their texts.
    std::vector<Tag> tags;
    std::string tag_texts;
    // The indexes of the alias events, ascending.
    std::vector<std::uint32_t> aliases;
    // The error that ended parsing before the end of the first document: a syntax error, an unknown
    // anchor or nesting beyond max_nesting.
    std::optional<ReaderError> stop;
    // What follows a complete first document: a further document or a syntax error.
    std::optional<ReaderError> after;

    // The number of events of the document, a collection counting twice (start and end).
    [[nodiscard]] std::size_t size() const { return events.size(); }
    // The event at `index` with its texts.
    [[nodiscard]] Node node(std::size_t index) const;
    // The index just past the node at `index` (its end event for a collection).
    [[nodiscard]] std::size_t node_end(std::size_t index) const;
    // What the node at `index` holds, its aliases not followed.
    [[nodiscard]] Extent extent(std::size_t index) const;

private:
    // Where the text of the event at `index` starts; the arena's end past the last event.
    [[nodiscard]] std::size_t text_start(std::size_t index) const;
};

// Parses the first document of a text of at most max_text_bytes. A text without any document gives
// one empty plain scalar positioned at the start of the line after the text.
Document parse_first_document(std::string_view text);

}  // namespace trelvane::config::yaml
