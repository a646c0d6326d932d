/*
 * Implements the reader's bookkeeping: rendering key paths, fetching events, following aliases
 * within their limits, counting sequence items, and tracking nesting depth. It also builds errors
 * that carry a key path and a location.
 */
#include "config/reader.hpp"

#include <vector>

#include "config/scalars.hpp"

namespace trelvane::config::read {

// The root has no parent and adds nothing. The loop collects the links from the leaf up, then
// emits them root first. For example, key("rules").key("x").item(0) renders "rules.x[0]": only the
// first key has no dot, and items never take one.
std::string KeyPath::render() const {
    std::vector<const KeyPath*> chain;
    for (const KeyPath* place = this; place->parent_ != nullptr; place = place->parent_) {
        chain.push_back(place);
    }
    std::string out;
    for (auto place = chain.rbegin(); place != chain.rend(); ++place) {
        if ((*place)->is_item_) {
            out += '[';
            out += std::to_string((*place)->index_);
            out += ']';
        } else {
            if (place != chain.rbegin()) {
                out += '.';
            }
            out += (*place)->key_;
        }
    }
    return out;
}

Read<const yaml::Event*> Reader::event(std::size_t index) const {
    if (index >= document_.events.size()) {
        // An index past the delivered events means the document ended inside a node. The parser's
        // own stop error is preferred when there is one.
        return std::unexpected(document_.stop ? *document_.stop : ReaderError(ReaderError::UnexpectedEnd{}));
    }
    return &document_.events[index];
}

Read<std::size_t> Reader::resolve(std::size_t index) {
    Read<const yaml::Event*> node = event(index);
    if (!node) {
        return std::unexpected(node.error());
    }
    if ((*node)->kind != yaml::EventKind::Alias) {
        return index;
    }
    // link is the index of the anchored node the alias names. Its extent is charged in full on
    // each follow, so the same alias followed twice counts twice.
    std::size_t target = (*node)->link;
    yaml::Extent extent = document_.extent(target);
    followed_ += 1;
    expanded_.events += extent.events;
    expanded_.bytes += extent.bytes;
    // Totals are checked after adding, so the alias that crosses a limit is the one that fails.
    // With 10 events in the document, the 1001st follow is refused.
    if (followed_ > 100 * document_.size() || expanded_.events > budget_.events || expanded_.bytes > budget_.bytes) {
        return std::unexpected(ReaderError::RepetitionLimit{});
    }
    return target;
}

std::size_t Reader::items(std::size_t index) const {
    std::size_t count = 0;
    // Stepping by node_end skips each item whole, so [a, [b, c]] counts 2. The index bound stops
    // the count when parsing ended before the SequenceEnd.
    for (std::size_t item = index + 1;
         item < document_.size() && document_.events[item].kind != yaml::EventKind::SequenceEnd;
         item = document_.node_end(item)) {
        ++count;
    }
    return count;
}

Read<void> Reader::enter(const yaml::Node& collection) {
    // depth_ counts the collections entered, so every successful enter must be paired with leave.
    // The error carries no key path, only the collection's location.
    if (depth_ >= yaml::max_nesting) {
        return std::unexpected(ReaderError(ReaderError::RecursionLimit{}, {}, collection.location));
    }
    ++depth_;
    return {};
}

ReaderError error_at(ReaderError::Payload kind, const KeyPath& path, const yaml::Node& node) {
    return ReaderError(std::move(kind), path.render(), node.location);
}

std::string describe(const yaml::Node& node) {
    switch (node.kind) {
        case yaml::EventKind::MappingStart: return "map";
        case yaml::EventKind::SequenceStart: return "sequence";
        case yaml::EventKind::Scalar:
            // Plain scalars may be integers, booleans and so on, so scalars::describe_plain names
            // what they are; quoted scalars are always described as strings.
            return node.style == yaml::ScalarStyle::Plain ? scalars::describe_plain(node.text)
                                                          : scalars::describe_string(node.text);
        default: return "unexpected event";
    }
}

ReaderError invalid_type(const yaml::Node& node, std::string_view expected, const KeyPath& path) {
    return error_at(ReaderError::InvalidType{describe(node), expected}, path, node);
}

}  // namespace trelvane::config::read
