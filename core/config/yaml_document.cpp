#include "config/yaml_document.hpp"

#include <yaml.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace trelvane::config::yaml {
namespace {

Location location_of(const yaml_mark_t& mark) { return Location{mark.line + 1, mark.column + 1}; }

std::string at_line(const yaml_mark_t& mark) {
    return " at line " + std::to_string(mark.line + 1) + " column " + std::to_string(mark.column + 1);
}

bool at_start(const yaml_mark_t& mark) { return mark.line == 0 && mark.column == 0; }

// "{problem} at line L column C[, {context} at line L column C]"; a problem at line 1 column 1 gives
// its offset instead when that is not 0.
ReaderError syntax_error(const yaml_parser_t& parser) {
    std::string text = parser.problem != nullptr ? parser.problem : "unknown syntax error";
    yaml_mark_t problem_mark = parser.problem_mark;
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

std::string text_of(const yaml_char_t* text) { return text != nullptr ? reinterpret_cast<const char*>(text) : ""; }

struct ParserDeleter {
    void operator()(yaml_parser_t* parser) const {
        yaml_parser_delete(parser);
        delete parser;
    }
};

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
                Event scalar{EventKind::Scalar, style_of(event.data.scalar.style), location_of(event.start_mark),
                             std::string(reinterpret_cast<const char*>(event.data.scalar.value),
                                         event.data.scalar.length),
                             text_of(event.data.scalar.tag), no_link};
                push(std::move(scalar), event.data.scalar.anchor);
                return true;
            }
            case YAML_ALIAS_EVENT: {
                auto anchor = anchors_.find(text_of(event.data.alias.anchor));
                if (anchor == anchors_.end()) {
                    document_.stop = ReaderError(ReaderError::UnknownAnchor{}, {}, location_of(event.start_mark));
                    return false;
                }
                Event alias{EventKind::Alias, ScalarStyle::Plain, location_of(event.start_mark), {}, {},
                            anchor->second};
                document_.events.push_back(std::move(alias));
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
            default: return true;
        }
    }

private:
    void push(Event event, const yaml_char_t* anchor) {
        if (anchor != nullptr) {
            anchors_[text_of(anchor)] = document_.events.size();
        }
        document_.events.push_back(std::move(event));
    }

    bool open(EventKind kind, const yaml_event_t& event, const yaml_char_t* tag, const yaml_char_t* anchor) {
        if (open_.size() >= max_nesting) {
            document_.stop = ReaderError(ReaderError::RecursionLimit{}, {}, location_of(event.start_mark));
            return false;
        }
        open_.push_back(document_.events.size());
        push(Event{kind, ScalarStyle::Plain, location_of(event.start_mark), {}, text_of(tag), no_link}, anchor);
        return true;
    }

    void close(EventKind kind, const yaml_event_t& event) {
        std::size_t start = open_.back();
        open_.pop_back();
        document_.events[start].link = document_.events.size();
        document_.events.push_back(Event{kind, ScalarStyle::Plain, location_of(event.start_mark), {}, {}, no_link});
    }

    Document& document_;
    std::unordered_map<std::string, std::size_t> anchors_;
    std::vector<std::size_t> open_;
};

void measure(Document& document) {
    document.before.reserve(document.events.size() + 1);
    Extent total;
    document.before.push_back(total);
    for (const Event& event : document.events) {
        if (event.kind != EventKind::Alias) {
            total.events += 1;
            total.bytes += event.text.size();
        }
        document.before.push_back(total);
    }
}

// The text with the lines before the first document that are blank or hold only a comment made plain
// for the reader, each byte kept in place: their "..." end markers, which the reader takes for the start
// of a document's content, and the tabs before any comment, which it takes for the start of a token,
// become blanks. Nothing when there is nothing to change.
std::optional<std::string> blank_leading_lines(std::string_view text) {
    std::optional<std::string> blanked;
    auto blank = [&](std::size_t offset) {
        if (!blanked) {
            blanked.emplace(text);
        }
        (*blanked)[offset] = ' ';
    };
    std::size_t line = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (line < text.size()) {
        std::size_t end = text.find_first_of("\r\n", line);
        std::string_view rest = text.substr(line, end == std::string_view::npos ? std::string_view::npos : end - line);
        bool marker = rest.starts_with("...") && (rest.size() == 3 || rest[3] == ' ' || rest[3] == '\t');
        std::size_t from = marker ? 3 : 0;
        std::size_t content = std::min(rest.find_first_not_of(" \t", from), rest.size());
        if (content < rest.size() && rest[content] != '#') {
            break;
        }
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

std::size_t Document::node_end(std::size_t index) const {
    const Event& event = events[index];
    if (event.kind == EventKind::MappingStart || event.kind == EventKind::SequenceStart) {
        return event.link == no_link ? events.size() : event.link + 1;
    }
    return index + 1;
}

Extent Document::extent(std::size_t index) const {
    const Extent& start = before[index];
    const Extent& end = before[node_end(index)];
    return Extent{end.events - start.events, end.bytes - start.bytes};
}

Document parse_first_document(std::string_view text) {
    std::optional<std::string> blanked = blank_leading_lines(text);
    if (blanked) {
        text = *blanked;
    }
    Document document;
    std::unique_ptr<yaml_parser_t, ParserDeleter> parser(new yaml_parser_t{});
    if (yaml_parser_initialize(parser.get()) == 0) {
        document.stop = ReaderError::ReaderUnavailable{};
        measure(document);
        return document;
    }
    yaml_parser_set_input_string(parser.get(), reinterpret_cast<const unsigned char*>(text.data()), text.size());

    Collector collector(document);
    bool in_document = false;
    bool first_done = false;
    while (true) {
        EventHolder holder;
        if (yaml_parser_parse(parser.get(), &holder.event) == 0) {
            (first_done ? document.after : document.stop) = syntax_error(*parser);
            break;
        }
        holder.filled = true;
        const yaml_event_t& event = holder.event;
        if (first_done) {
            if (event.type == YAML_DOCUMENT_START_EVENT) {
                document.after = ReaderError::MultipleDocuments{};
            }
            break;
        }
        if (event.type == YAML_DOCUMENT_START_EVENT) {
            in_document = true;
        } else if (event.type == YAML_DOCUMENT_END_EVENT) {
            first_done = true;
        } else if (event.type == YAML_STREAM_END_EVENT) {
            if (!in_document) {
                document.events.push_back(
                    Event{EventKind::Scalar, ScalarStyle::Plain, location_of(event.start_mark), {}, {}, no_link});
            }
            break;
        } else if (!collector.add(event)) {
            break;
        }
    }
    measure(document);
    return document;
}

}  // namespace trelvane::config::yaml
