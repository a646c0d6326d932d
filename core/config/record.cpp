/*
 * Reads one record's mapping against a shape of keys and reports which keys appeared as a 64-bit
 * mask, one bit per key in key order. A plain empty scalar counts as a mapping with no entries.
 * Otherwise each key is matched by linear search against `shape.keys`, and its value goes to the
 * `read_value` callback. Entries are walked by event index between `reader.enter` and
 * `reader.leave`. Required keys are checked only after every entry has been read.
 */
#include "config/record.hpp"

namespace trelvane::config::read {

using yaml::Event;
using yaml::EventKind;
using yaml::Node;

Read<std::uint64_t> read_entries(
    Reader& reader, std::size_t node, const KeyPath& path, const RecordShape& shape,
    FunctionRef<Read<void>(std::size_t key, std::size_t value, const KeyPath& value_path)> read_value) {
    Read<std::size_t> index = reader.resolve(node);
    if (!index) {
        return std::unexpected(index.error());
    }
    const Node mapping = reader.at(*index);
    // An empty plain value, such as a key written with nothing after it, skips the entry walk and
    // goes straight to the required-key check.
    bool empty_value = mapping.kind == EventKind::Scalar && mapping.style == yaml::ScalarStyle::Plain &&
                       mapping.text.empty();
    std::uint64_t seen = 0;
    if (!empty_value) {
        if (mapping.kind != EventKind::MappingStart) {
            return std::unexpected(invalid_type(mapping, shape.expected, path));
        }
        if (Read<void> entered = reader.enter(mapping); !entered) {
            return std::unexpected(entered.error());
        }
        // The first key event sits right after the MappingStart event; each later key is found
        // through `node_end` of the previous value.
        std::size_t entry = *index + 1;
        while (true) {
            Read<const Event*> next = reader.event(entry);
            if (!next) {
                return std::unexpected(next.error());
            }
            if ((*next)->kind == EventKind::MappingEnd) {
                break;
            }
            Read<std::size_t> key_index = reader.resolve(entry);
            if (!key_index) {
                return std::unexpected(key_index.error());
            }
            const Node key = reader.at(*key_index);
            if (key.kind != EventKind::Scalar) {
                return std::unexpected(invalid_type(key, "field identifier", path));
            }
            std::size_t found = 0;
            // The position found here is both the key index handed to `read_value` and the bit
            // number in `seen`.
            while (found < shape.keys.size() && shape.keys[found] != key.text) {
                ++found;
            }
            if (found == shape.keys.size()) {
                return std::unexpected(
                    error_at(ReaderError::UnknownField{std::string(key.text), {shape.keys.begin(), shape.keys.end()}},
                             path, key));
            }
            // For example, with keys {"severity", "max"}, the key "max" gives found 1 and bit 2.
            std::uint64_t bit = std::uint64_t{1} << found;
            if ((seen & bit) != 0) {
                // A repeated key is reported at the mapping's position, not at the second key's.
                return std::unexpected(error_at(ReaderError::DuplicateField{std::string(key.text)}, path, mapping));
            }
            seen |= bit;
            std::size_t value = entry + 1;
            if (Read<void> status = read_value(found, value, path.key(shape.keys[found])); !status) {
                return std::unexpected(status.error());
            }
            // `node_end` skips the value's whole subtree, landing on the next key or on
            // MappingEnd.
            entry = reader.node_end(value);
        }
        reader.leave();
    }
    // Only the first missing required key in key order is reported, and it is reported at the
    // mapping's position; an empty value with any required key fails here.
    for (std::size_t i = 0; i < shape.keys.size(); ++i) {
        std::uint64_t bit = std::uint64_t{1} << i;
        if ((shape.required & bit) != 0 && (seen & bit) == 0) {
            return std::unexpected(error_at(ReaderError::MissingField{shape.keys[i]}, path, mapping));
        }
    }
    // `read_record` uses this mask to apply fallbacks to the keys that were absent.
    return seen;
}

}  // namespace trelvane::config::read
