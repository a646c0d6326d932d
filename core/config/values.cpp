/*
 * Reads single values of a record. Each reader resolves the node, checks its kind and style,
 * converts the text, and writes `out` only on success. Errors carry the expected text and the key
 * path. Integers come only from plain scalars without a minus, bounded by the target type's
 * maximum. Enumerations map a name to its position in a fixed names array, which becomes the
 * enumerator value. `read_sequence` walks items between `enter` and `leave` and hands each one,
 * with its item path, to a callback.
 */
#include "config/values.hpp"

#include <array>
#include <limits>
#include <span>
#include <string_view>

#include "config/scalars.hpp"

namespace trelvane::config::read {
namespace {

using yaml::Event;
using yaml::EventKind;
using yaml::Node;
using yaml::ScalarStyle;

// Quoted scalars fail this test, so a quoted "true" or "5" is not read as a boolean or an integer.
bool is_plain(const Node& node) { return node.kind == EventKind::Scalar && node.style == ScalarStyle::Plain; }

// An unsigned integer of a plain scalar within [minimum, maximum].
Read<void> read_unsigned(Reader& reader, std::size_t node, const KeyPath& path, std::uint64_t minimum,
                         std::uint64_t maximum, std::string_view expected, std::uint64_t& out) {
    Read<std::size_t> index = reader.resolve(node);
    if (!index) {
        return std::unexpected(index.error());
    }
    const Node value = reader.at(*index);
    std::optional<scalars::Integer> number;
    if (is_plain(value)) {
        // `allow_minus` is false, so "-1" is an invalid type rather than an out-of-range value.
        number = scalars::integer(value.text, false);
    }
    if (!number) {
        return std::unexpected(invalid_type(value, expected, path));
    }
    // For example "0" read by `read_nonzero_u32` gives InvalidValue with 0 and "a nonzero u32",
    // and "300" read by `read_u8` gives InvalidValue with 300 and "u8".
    if (number->magnitude < minimum || number->magnitude > maximum) {
        return std::unexpected(error_at(ReaderError::InvalidValue{number->magnitude, expected}, path, value));
    }
    out = number->magnitude;
    return {};
}

template <class T>
Read<void> read_bounded(Reader& reader, std::size_t node, const KeyPath& path, std::uint64_t minimum,
                        std::string_view expected, T& out) {
    std::uint64_t value = 0;
    // The maximum is T's own, so the narrowing cast below cannot lose bits.
    Read<void> status = read_unsigned(reader, node, path, minimum, std::numeric_limits<T>::max(), expected, value);
    if (status) {
        out = static_cast<T>(value);
    }
    return status;
}

// One of an enumeration's names: the scalar's text, or a local tag on an empty or null plain value.
Read<std::size_t> read_name(Reader& reader, std::size_t node, const KeyPath& path,
                            std::span<const std::string_view> names) {
    Read<std::size_t> index = reader.resolve(node);
    if (!index) {
        return std::unexpected(index.error());
    }
    const Node value = reader.at(*index);
    if (value.kind != EventKind::Scalar) {
        return std::unexpected(invalid_type(value, "a YAML tag starting with '!'", path));
    }
    std::string_view name = value.text;
    // A tag of at least two characters starting with one "!" counts, so "!error" does while
    // "!!str" does not. Writing `severity: !error` with no value therefore reads the name "error",
    // while a tagged non-null value still uses its text.
    bool tagged = value.tag.size() > 1 && value.tag.front() == '!' && value.tag[1] != '!';
    if (tagged && is_plain(value) && scalars::is_null_word(value.text)) {
        name = value.tag.substr(1);
    }
    // The returned index is the name's position, which callers turn into the enumerator.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return std::unexpected(
        error_at(ReaderError::UnknownVariant{std::string(name), {names.begin(), names.end()}}, path, value));
}

template <class E, std::size_t N>
Read<void> read_enum(Reader& reader, std::size_t node, const KeyPath& path,
                     const std::array<std::string_view, N>& names, E& out) {
    Read<std::size_t> index = read_name(reader, node, path, names);
    if (!index) {
        return std::unexpected(index.error());
    }
    // The enumerator values must follow the order of `names`; for example "warning" at position 2
    // becomes E(2).
    out = static_cast<E>(*index);
    return {};
}

// These orders must match the declaration order of Severity and NamingCase.
constexpr std::array<std::string_view, 4> severity_names = {"off", "info", "warning", "error"};
constexpr std::array<std::string_view, 4> naming_case_names = {"kebab", "snake", "camel", "pascal"};

}  // namespace

Read<void> read_text(Reader& reader, std::size_t node, const KeyPath& path, std::string& out) {
    Read<std::size_t> index = reader.resolve(node);
    if (!index) {
        return std::unexpected(index.error());
    }
    const Node value = reader.at(*index);
    if (value.kind != EventKind::Scalar) {
        return std::unexpected(invalid_type(value, "a string", path));
    }
    // Any scalar style is accepted, so 5 and true are read as the texts "5" and "true".
    out = value.text;
    return {};
}

Read<void> read_bool(Reader& reader, std::size_t node, const KeyPath& path, bool& out) {
    Read<std::size_t> index = reader.resolve(node);
    if (!index) {
        return std::unexpected(index.error());
    }
    const Node value = reader.at(*index);
    std::optional<bool> flag;
    if (is_plain(value)) {
        flag = scalars::boolean(value.text);
    }
    if (!flag) {
        return std::unexpected(invalid_type(value, "a boolean", path));
    }
    out = *flag;
    return {};
}

Read<void> read_u8(Reader& reader, std::size_t node, const KeyPath& path, std::uint8_t& out) {
    return read_bounded(reader, node, path, 0, "u8", out);
}

Read<void> read_u32(Reader& reader, std::size_t node, const KeyPath& path, std::uint32_t& out) {
    return read_bounded(reader, node, path, 0, "u32", out);
}

Read<void> read_nonzero_u32(Reader& reader, std::size_t node, const KeyPath& path, std::uint32_t& out) {
    return read_bounded(reader, node, path, 1, "a nonzero u32", out);
}

Read<void> read_severity(Reader& reader, std::size_t node, const KeyPath& path, Severity& out) {
    return read_enum(reader, node, path, severity_names, out);
}

Read<void> read_naming_case(Reader& reader, std::size_t node, const KeyPath& path, NamingCase& out) {
    return read_enum(reader, node, path, naming_case_names, out);
}

Read<void> read_sequence(Reader& reader, std::size_t node, const KeyPath& path,
                         FunctionRef<void(std::size_t items)> expect,
                         FunctionRef<Read<void>(std::size_t item, const KeyPath& item_path)> read_item) {
    Read<std::size_t> index = reader.resolve(node);
    if (!index) {
        return std::unexpected(index.error());
    }
    const Node value = reader.at(*index);
    // An empty plain value means no items: `out` stays unchanged and `expect` is not called.
    if (is_plain(value) && value.text.empty()) {
        return {};
    }
    if (value.kind != EventKind::SequenceStart) {
        return std::unexpected(invalid_type(value, "a sequence", path));
    }
    if (Read<void> entered = reader.enter(value); !entered) {
        return entered;
    }
    // `expect` receives the item count before any item is read.
    expect(reader.items(*index));
    std::size_t item = *index + 1;
    // `count` numbers the items from 0 for their key paths.
    for (std::size_t count = 0;; ++count) {
        Read<const Event*> next = reader.event(item);
        if (!next) {
            return std::unexpected(next.error());
        }
        if ((*next)->kind == EventKind::SequenceEnd) {
            break;
        }
        if (Read<void> status = read_item(item, path.item(count)); !status) {
            return status;
        }
        // `node_end` skips the item's whole subtree to the next item or SequenceEnd.
        item = reader.node_end(item);
    }
    reader.leave();
    return {};
}

// A tagged null word is not null here, which leaves it to `read_name` to read as an enumeration
// name.
bool is_null(const Node& node) { return is_plain(node) && node.tag.empty() && scalars::is_null_word(node.text); }

}  // namespace trelvane::config::read
