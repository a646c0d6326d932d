/*
 * Turns a text into the flat event list of its first YAML document, using libyaml.
 * parse_first_document first blanks the markers and tabs of leading comment-only lines, then pulls
 * events one at a time and hands node events to a Collector, which appends them to the Document's
 * event list, scalar text arena, tag arena and alias index, resolves anchors to event indexes and
 * links each collection start to its end. Parsing stops at the first error, at the stream end, or
 * one event after the first document ends; that extra event shows whether a second document or a
 * syntax error follows. The Document methods then answer per-index questions from those arrays.
 */
#include "config/yaml_document.hpp"

#include <yaml.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>

#include "support/assert.hpp"
#include "support/keyed_hash.hpp"
#include "support/memory.hpp"

namespace trelvane::config::yaml {
namespace {

Location location_of(const yaml_mark_t& mark) { return Location{mark.line + 1, mark.column + 1}; }

// An offset, index, line or column of a text of at most max_text_bytes, in the width the events keep.
std::uint32_t narrow(std::size_t value) {
    // no_link (the largest 32-bit value) marks an absent link, so every stored value must stay
    // below it; max_text_bytes keeps a text's offsets, lines and columns under it.
    TRELVANE_ASSERT(value < no_link);
    return static_cast<std::uint32_t>(value);
}

std::string at_line(const yaml_mark_t& mark) {
    return " at line " + std::to_string(mark.line + 1) + " column " + std::to_string(mark.column + 1);
}

bool at_start(const yaml_mark_t& mark) { return mark.line == 0 && mark.column == 0; }

// "{problem} at line L column C[, {context} at line L column C]"; a problem at line 1 column 1 gives
// its offset instead when that is not 0.
ReaderError syntax_error(const yaml_parser_t& parser) {
    std::string text = parser.problem != nullptr ? parser.problem : "unknown syntax error";
    yaml_mark_t problem_mark = parser.problem_mark;
    // A reader error (such as bad input bytes) reports problem_offset instead of a line mark, so
    // the mark carries the offset with line and column 0, which below yields " at position N";
    // offset 17 gives " at position 17".
    if (parser.error == YAML_READER_ERROR) {
        problem_mark = yaml_mark_t{parser.problem_offset, 0, 0};
    }
    if (!at_start(problem_mark)) {
        text += at_line(problem_mark);
    } else if (problem_mark.index != 0) {
        text += " at position " + std::to_string(problem_mark.index);
    }
    if (parser.context != nullptr) {
        text += ", ";
        text += parser.context;
        const yaml_mark_t& context_mark = parser.context_mark;
        bool same = context_mark.line == problem_mark.line && context_mark.column == problem_mark.column;
        // The context position is added only when it says something new: it is not at the start
        // and differs from the problem's place.
        if (!at_start(context_mark) && !same) {
            text += at_line(context_mark);
        }
    }
    return ReaderError(ReaderError::Syntax{std::move(text)});
}

ScalarStyle style_of(yaml_scalar_style_t style) {
    switch (style) {
        case YAML_SINGLE_QUOTED_SCALAR_STYLE: return ScalarStyle::SingleQuoted;
        case YAML_DOUBLE_QUOTED_SCALAR_STYLE: return ScalarStyle::DoubleQuoted;
        case YAML_LITERAL_SCALAR_STYLE: return ScalarStyle::Literal;
        case YAML_FOLDED_SCALAR_STYLE: return ScalarStyle::Folded;
        default: return ScalarStyle::Plain;
    }
}

// A null pointer gives an empty view, so a missing anchor or tag text reads as empty.
std::string_view text_of(const yaml_char_t* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }

// Frees the parser's internal state and then the struct that was allocated with new.
struct ParserDeleter {
    void operator()(yaml_parser_t* parser) const {
        yaml_parser_delete(parser);
        delete parser;
    }
};

// The event is freed only once libyaml has filled it; copying is deleted so that it is freed at
// most once.
struct EventHolder {
    yaml_event_t event{};
    bool filled = false;
    EventHolder() = default;
    EventHolder(const EventHolder&) = delete;
    EventHolder& operator=(const EventHolder&) = delete;
    ~EventHolder() {
        if (filled) {
            yaml_event_delete(&event);
        }
    }
};

// Collects the node events of the first document.
class Collector {
public:
    explicit Collector(Document& document) : document_(document) {}

    // Adds one node event; false when it ends parsing (its error is then the document's stop).
    bool add(const yaml_event_t& event) {
        switch (event.type) {
            case YAML_SCALAR_EVENT: {
                const auto& scalar = event.data.scalar;
                // push records the arena's current size as this event's text offset before the
                // value is appended, so the text runs from there to the next event's offset.
                push(EventKind::Scalar, style_of(scalar.style), event.start_mark, scalar.tag, scalar.anchor);
                document_.texts.append(reinterpret_cast<const char*>(scalar.value), scalar.length);
                return true;
            }
            case YAML_ALIAS_EVENT: {
                // Only anchors already seen are known, so an alias naming an anchor defined later
                // or never stops parsing with UnknownAnchor.
                auto anchor = anchors_.find(text_of(event.data.alias.anchor));
                if (anchor == anchors_.end()) {
                    document_.stop = ReaderError(ReaderError::UnknownAnchor{}, {}, location_of(event.start_mark));
                    return false;
                }
                // Taken before push, the index equals the alias event's own index; indexes only
                // grow, so the list stays ascending for Document::extent.
                document_.aliases.push_back(narrow(document_.events.size()));
                push(EventKind::Alias, ScalarStyle::Plain, event.start_mark, nullptr, nullptr);
                // Set after push: the alias points at the start event of the node its anchor
                // named.
                document_.events.back().link = anchor->second;
                return true;
            }
            case YAML_SEQUENCE_START_EVENT:
                return open(EventKind::SequenceStart, event, event.data.sequence_start.tag,
                            event.data.sequence_start.anchor);
            case YAML_MAPPING_START_EVENT:
                return open(EventKind::MappingStart, event, event.data.mapping_start.tag,
                            event.data.mapping_start.anchor);
            case YAML_SEQUENCE_END_EVENT: close(EventKind::SequenceEnd, event); return true;
            case YAML_MAPPING_END_EVENT: close(EventKind::MappingEnd, event); return true;
            // Stream and document events are handled by parse_first_document.
            default: return true;
        }
    }

    // Adds the empty plain scalar that stands for a text without any document.
    void add_empty(const yaml_mark_t& mark) { push(EventKind::Scalar, ScalarStyle::Plain, mark, nullptr, nullptr); }

private:
    void push(EventKind kind, ScalarStyle style, const yaml_mark_t& mark, const yaml_char_t* tag,
              const yaml_char_t* anchor) {
        const std::uint32_t index = narrow(document_.events.size());
        if (anchor != nullptr) {
            // insert_or_assign rebinds a repeated anchor name, so later aliases name the newest
            // node.
            anchors_.insert_or_assign(std::string(text_of(anchor)), index);
        }
        if (tag != nullptr) {
            const std::string_view text = text_of(tag);
            // Tags are appended in event order, which lets Document::node find one by binary
            // search.
            document_.tags.push_back(Tag{index, narrow(document_.tag_texts.size()), narrow(text.size())});
            document_.tag_texts.append(text);
        }
        // Collections and aliases append no text, so their offset equals the next event's and
        // their text span is empty.
        document_.events.push_back(Event{kind, style, tag != nullptr, narrow(mark.line + 1), narrow(mark.column + 1),
                                         narrow(document_.texts.size()), no_link});
    }

    bool open(EventKind kind, const yaml_event_t& event, const yaml_char_t* tag, const yaml_char_t* anchor) {
        // open_ holds one entry per unclosed collection, so its size is the depth; the 129th
        // nested collection stops parsing with RecursionLimit.
        if (open_.size() >= max_nesting) {
            document_.stop = ReaderError(ReaderError::RecursionLimit{}, {}, location_of(event.start_mark));
            return false;
        }
        open_.push_back(narrow(document_.events.size()));
        push(kind, ScalarStyle::Plain, event.start_mark, tag, anchor);
        return true;
    }

    void close(EventKind kind, const yaml_event_t& event) {
        const std::uint32_t start = open_.back();
        open_.pop_back();
        // The start's link becomes the index of the end event that push adds next.
        document_.events[start].link = narrow(document_.events.size());
        push(kind, ScalarStyle::Plain, event.start_mark, nullptr, nullptr);
    }

    Document& document_;
    std::unordered_map<std::string, std::uint32_t, support::TextHash, std::equal_to<>> anchors_;
    std::vector<std::uint32_t> open_;
};

// The text with the lines before the first document that are blank or hold only a comment made plain
// for the reader, each byte kept in place: their "..." end markers, which the reader takes for the start
// of a document's content, and the tabs before any comment, which it takes for the start of a token,
// become blanks. Nothing when there is nothing to change.
std::optional<std::string> blank_leading_lines(std::string_view text) {
    // The copy is made only on the first change, so a text needing none returns nullopt without
    // copying.
    std::optional<std::string> blanked;
    auto blank = [&](std::size_t offset) {
        if (!blanked) {
            blanked.emplace(text);
        }
        (*blanked)[offset] = ' ';
    };
    // Scanning starts after the three-byte prefix when the text begins with it.
    std::size_t line = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (line < text.size()) {
        // Lines end at CR or LF; in a CRLF pair the empty piece between the two is blank and
        // passes.
        std::size_t end = text.find_first_of("\r\n", line);
        std::string_view rest = text.substr(line, end == std::string_view::npos ? std::string_view::npos : end - line);
        // A marker is "..." alone on the line or followed by a blank or tab.
        bool marker = rest.starts_with("...") && (rest.size() == 3 || rest[3] == ' ' || rest[3] == '\t');
        std::size_t from = marker ? 3 : 0;
        // content is the first byte that is not a blank after any marker, or the line's length
        // when there is none.
        std::size_t content = std::min(rest.find_first_not_of(" \t", from), rest.size());
        // The first line holding anything but a comment ends the scan and is left unchanged.
        if (content < rest.size() && rest[content] != '#') {
            break;
        }
        // Blanks the marker's three bytes and every tab before the content; spaces stay. "...\t#
        // x" becomes four blanks followed by "# x".
        for (std::size_t i = 0; i < content; ++i) {
            if (i < from || rest[i] == '\t') {
                blank(line + i);
            }
        }
        if (end == std::string_view::npos) {
            break;
        }
        line = end + 1;
    }
    return blanked;
}

}  // namespace

std::size_t Document::text_start(std::size_t index) const {
    // Past the last event this is the arena's end, so the last scalar's text runs to the end of
    // the arena.
    return index < events.size() ? events[index].text : texts.size();
}

Node Document::node(std::size_t index) const {
    const Event& event = events[index];
    Node node{event.kind, event.style, Location{event.line, event.column}, {}, {}};
    if (event.kind == EventKind::Scalar) {
        const std::size_t start = event.text;
        node.text = std::string_view(texts).substr(start, text_start(index + 1) - start);
    }
    if (event.tagged) {
        // tags is sorted by event index, so lower_bound finds the tag of a tagged event.
        const auto tag = std::ranges::lower_bound(tags, index, {}, &Tag::event);
        TRELVANE_ASSERT(tag != tags.end() && tag->event == index);
        node.tag = std::string_view(tag_texts).substr(tag->offset, tag->length);
    }
    return node;
}

std::size_t Document::node_end(std::size_t index) const {
    const Event& event = events[index];
    if (event.kind == EventKind::MappingStart || event.kind == EventKind::SequenceStart) {
        // A collection left unclosed because parsing stopped extends to the last event.
        return event.link == no_link ? events.size() : std::size_t{event.link} + 1;
    }
    return index + 1;
}

Extent Document::extent(std::size_t index) const {
    const std::size_t end = node_end(index);
    // Two lower_bounds on the ascending alias list count the aliases in [index, end). For a
    // sequence start at 2 whose end is at 6, with one alias at 4: end is 7 and events is 7 - 2 - 1
    // = 4.
    const auto first_alias = std::ranges::lower_bound(aliases, index);
    const auto end_alias = std::ranges::lower_bound(first_alias, aliases.end(), end);
    const auto alias_count = static_cast<std::size_t>(end_alias - first_alias);
    return Extent{end - index - alias_count, text_start(end) - text_start(index)};
}

Document parse_first_document(std::string_view text) {
    TRELVANE_ASSERT(text.size() <= max_text_bytes);
    // blanked must outlive the parse, because text then points into it.
    std::optional<std::string> blanked = blank_leading_lines(text);
    if (blanked) {
        text = *blanked;
    }
    Document document;
    std::unique_ptr<yaml_parser_t, ParserDeleter> parser(new yaml_parser_t{});
    // An out-of-memory failure goes to support::out_of_memory; any other failure yields
    // ReaderUnavailable.
    if (yaml_parser_initialize(parser.get()) == 0) {
        if (parser->error == YAML_MEMORY_ERROR) {
            support::out_of_memory();
        }
        document.stop = ReaderError::ReaderUnavailable{};
        return document;
    }
    yaml_parser_set_input_string(parser.get(), reinterpret_cast<const unsigned char*>(text.data()), text.size());

    Collector collector(document);
    bool in_document = false;
    bool first_done = false;
    while (true) {
        // A fresh holder each round frees that round's event when the round ends, including on
        // break.
        EventHolder holder;
        if (yaml_parser_parse(parser.get(), &holder.event) == 0) {
            if (parser->error == YAML_MEMORY_ERROR) {
                support::out_of_memory();
            }
            (first_done ? document.after : document.stop) = syntax_error(*parser);
            break;
        }
        holder.filled = true;
        const yaml_event_t& event = holder.event;
        // Only one event is read after the first document: a document start records
        // MultipleDocuments, and anything else ends quietly.
        if (first_done) {
            if (event.type == YAML_DOCUMENT_START_EVENT) {
                document.after = ReaderError::MultipleDocuments{};
            }
            break;
        }
        if (event.type == YAML_DOCUMENT_START_EVENT) {
            in_document = true;
        } else if (event.type == YAML_DOCUMENT_END_EVENT) {
            // The loop goes on, reading one more event so that what follows can be checked.
            first_done = true;
        } else if (event.type == YAML_STREAM_END_EVENT) {
            if (!in_document) {
                // A stream with no document, such as an empty or comment-only text, becomes one
                // empty plain scalar at the stream end's mark.
                collector.add_empty(event.start_mark);
            }
            break;
        } else if (!collector.add(event)) {
            break;
        }
    }
    return document;
}

}  // namespace trelvane::config::yaml
