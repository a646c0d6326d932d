#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "config/reader.hpp"

// The one reader of records: a record is a key table (keys in order, the reader of each value, which
// keys are required and the default of the others) and the text that names it in an invalid-type error.
namespace trelvane::config::read {

template <class R>
struct Field {
    std::string_view key;
    Read<void> (*read)(Reader&, std::size_t, const KeyPath&, R&);
    bool required;
    // Gives an absent optional key its default; none keeps the record's initial value.
    void (*fallback)(R&);
    // For a list of entry records, the keys of an entry; empty for every other value.
    std::span<const std::string_view> entry_keys;
};

template <class R, std::size_t N>
struct RecordTable {
    using Record = R;
    std::string_view expected;  // "struct LineLimitRule"
    std::array<Field<R>, N> fields;
};

// The keys of a record table, in key order.
template <const auto& Table>
inline constexpr auto keys_of = [] {
    std::array<std::string_view, std::tuple_size_v<decltype(Table.fields)>> keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i] = Table.fields[i].key;
    }
    return keys;
}();

namespace detail {

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Record = C;
    using Value = T;
};

template <auto Member>
using RecordOf = typename MemberOf<decltype(Member)>::Record;
template <auto Member>
using ValueOf = typename MemberOf<decltype(Member)>::Value;

template <auto Member, auto ReadValue>
Read<void> read_member(Reader& reader, std::size_t node, const KeyPath& path, RecordOf<Member>& record) {
    return ReadValue(reader, node, path, record.*Member);
}

template <auto Member, auto Default>
void assign_default(RecordOf<Member>& record) {
    if constexpr (std::is_invocable_v<decltype(Default)>) {
        record.*Member = Default();
    } else {
        record.*Member = Default;
    }
}

}  // namespace detail

// A key that must be written.
template <auto Member, auto ReadValue>
constexpr Field<detail::RecordOf<Member>> required(std::string_view key) {
    return {key, &detail::read_member<Member, ReadValue>, true, nullptr, {}};
}

// A key whose absence leaves the record's initial value (an empty list, an unset section).
template <auto Member, auto ReadValue>
constexpr Field<detail::RecordOf<Member>> optional(std::string_view key) {
    return {key, &detail::read_member<Member, ReadValue>, false, nullptr, {}};
}

// A key whose absence gives a default: a value, or a function that makes it.
template <auto Member, auto ReadValue, auto Default>
constexpr Field<detail::RecordOf<Member>> defaulted(std::string_view key) {
    return {key, &detail::read_member<Member, ReadValue>, false, &detail::assign_default<Member, Default>, {}};
}

struct RecordShape {
    std::string_view expected;
    std::span<const std::string_view> keys;
    std::uint64_t required = 0;  // one bit per key, in key order
};

// Reads the entries of a record's mapping in document order, handing each value to `read_value` with
// the index of its key, and checks the required keys at the end. Gives the keys that appeared.
Read<std::uint64_t> read_entries(
    Reader& reader, std::size_t node, const KeyPath& path, const RecordShape& shape,
    FunctionRef<Read<void>(std::size_t key, std::size_t value, const KeyPath& value_path)> read_value);

template <class R, std::size_t N>
Read<void> read_record(Reader& reader, std::size_t node, const KeyPath& path, const RecordTable<R, N>& table,
                       R& record) {
    static_assert(N <= 64);
    std::array<std::string_view, N> keys;
    std::uint64_t required = 0;
    for (std::size_t i = 0; i < N; ++i) {
        keys[i] = table.fields[i].key;
        required |= table.fields[i].required ? std::uint64_t{1} << i : 0;
    }
    Read<std::uint64_t> seen = read_entries(
        reader, node, path, RecordShape{table.expected, keys, required},
        [&](std::size_t key, std::size_t value, const KeyPath& value_path) -> Read<void> {
            return table.fields[key].read(reader, value, value_path, record);
        });
    if (!seen) {
        return std::unexpected(seen.error());
    }
    for (std::size_t i = 0; i < N; ++i) {
        if ((*seen & (std::uint64_t{1} << i)) == 0 && table.fields[i].fallback != nullptr) {
            table.fields[i].fallback(record);
        }
    }
    return {};
}

// The reader of one record type, for use as a value reader (a list item, a section).
template <const auto& Table>
Read<void> read_with(Reader& reader, std::size_t node, const KeyPath& path,
                     typename std::remove_cvref_t<decltype(Table)>::Record& record) {
    return read_record(reader, node, path, Table, record);
}

}  // namespace trelvane::config::read
