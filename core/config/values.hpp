#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "config/reader.hpp"

// The readers of single values. Each takes the node at its place and the place's key path, follows an
// alias first, and stores the value or gives the error that names the place.
namespace trelvane::config::read {

Read<void> read_text(Reader& reader, std::size_t node, const KeyPath& path, std::string& out);
Read<void> read_bool(Reader& reader, std::size_t node, const KeyPath& path, bool& out);
Read<void> read_u8(Reader& reader, std::size_t node, const KeyPath& path, std::uint8_t& out);
Read<void> read_u32(Reader& reader, std::size_t node, const KeyPath& path, std::uint32_t& out);
Read<void> read_nonzero_u32(Reader& reader, std::size_t node, const KeyPath& path, std::uint32_t& out);
Read<void> read_severity(Reader& reader, std::size_t node, const KeyPath& path, Severity& out);
Read<void> read_naming_case(Reader& reader, std::size_t node, const KeyPath& path, NamingCase& out);

// Reads a sequence item by item (item i at the path followed by "[i]"); an empty plain scalar is the
// empty sequence. `expect` learns the number of items before the first is read.
Read<void> read_sequence(Reader& reader, std::size_t node, const KeyPath& path,
                         FunctionRef<void(std::size_t items)> expect,
                         FunctionRef<Read<void>(std::size_t item, const KeyPath& item_path)> read_item);

template <class T, Read<void> (*ReadItem)(Reader&, std::size_t, const KeyPath&, T&)>
Read<void> read_list(Reader& reader, std::size_t node, const KeyPath& path, std::vector<T>& out) {
    return read_sequence(
        reader, node, path, [&](std::size_t items) { out.reserve(out.size() + items); },
        [&](std::size_t item, const KeyPath& item_path) -> Read<void> {
            return ReadItem(reader, item, item_path, out.emplace_back());
        });
}

inline Read<void> read_texts(Reader& reader, std::size_t node, const KeyPath& path, std::vector<std::string>& out) {
    return read_list<std::string, read_text>(reader, node, path, out);
}

// Whether a node (not an alias) is a null form: a plain scalar without a tag whose text is empty, "~",
// "null", "Null" or "NULL".
bool is_null(const yaml::Node& node);

// A rule section: unset for a null form, otherwise the record.
template <class R, Read<void> (*ReadRecord)(Reader&, std::size_t, const KeyPath&, R&)>
Read<void> read_section(Reader& reader, std::size_t node, const KeyPath& path, std::optional<R>& out) {
    Read<std::size_t> index = reader.resolve(node);
    if (!index) {
        return std::unexpected(index.error());
    }
    if (is_null(reader.at(*index))) {
        out.reset();
        return {};
    }
    return ReadRecord(reader, *index, path, out.emplace());
}

}  // namespace trelvane::config::read
