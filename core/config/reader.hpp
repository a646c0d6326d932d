#pragma once

#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "config/reader_error.hpp"
#include "config/yaml_document.hpp"

namespace trelvane::config::read {

// The result of one read: its value (none for a step that only checks or fills in place) or the
// first error.
template <class T>
using Read = std::expected<T, ReaderError>;

// A non-owning reference to a callable, valid for the call that receives it.
template <class Signature>
class FunctionRef;

template <class Result, class... Args>
class FunctionRef<Result(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef>)
    FunctionRef(F&& callable)  // NOLINT(google-explicit-constructor): a callable passes as its reference
        : object_(const_cast<void*>(static_cast<const void*>(&callable))),
          call_([](void* object, Args... args) -> Result {
              return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
          }) {}

    Result operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

private:
    void* object_;
    Result (*call_)(void*, Args...);
};

// The place of a value in the document: a chain of keys and item indexes up to the root, rendered only
// when an error needs it.
class KeyPath {
public:
    KeyPath() = default;

    [[nodiscard]] KeyPath key(std::string_view key) const { return KeyPath(this, key, 0, false); }
    [[nodiscard]] KeyPath item(std::size_t index) const { return KeyPath(this, {}, index, true); }

    // "rules.architecture/restricted-call.calls[0].allow-in[1]"; empty for the root.
    [[nodiscard]] std::string render() const;

private:
    KeyPath(const KeyPath* parent, std::string_view key, std::size_t index, bool is_item)
        : parent_(parent), key_(key), index_(index), is_item_(is_item) {}
    const KeyPath* parent_ = nullptr;
    std::string_view key_;
    std::size_t index_ = 0;
    bool is_item_ = false;
};

// What following aliases may produce over a whole document, far above any real configuration. The
// alias count alone lets a few aliases of a large node multiply it; this bounds the time and memory of
// reading such a document.
inline constexpr yaml::Extent expansion_budget{std::size_t{8} << 20, std::size_t{64} << 20};

// Walks the events of one document on behalf of the value and record readers, following aliases and
// keeping the alias and nesting limits.
class Reader {
public:
    explicit Reader(const yaml::Document& document, yaml::Extent budget = expansion_budget)
        : document_(document), budget_(budget) {}

    // The event at an index; the error that ended parsing when parsing did not deliver it.
    Read<const yaml::Event*> event(std::size_t index) const;

    // The index of the node at `index` with an alias followed. Every followed alias counts once, up to
    // 100 times the document's events, and adds what its node holds (the aliases in it count when they
    // are followed in turn) to the expansion, which may not exceed the budget.
    Read<std::size_t> resolve(std::size_t index);

    [[nodiscard]] yaml::Node at(std::size_t index) const { return document_.node(index); }
    [[nodiscard]] std::size_t node_end(std::size_t index) const { return document_.node_end(index); }
    // The number of items of the sequence starting at `index` that parsing delivered.
    [[nodiscard]] std::size_t items(std::size_t index) const;

    // Enters a mapping or sequence being read; fails at the 129th level.
    Read<void> enter(const yaml::Node& collection);
    void leave() { --depth_; }

private:
    const yaml::Document& document_;
    yaml::Extent budget_;
    std::size_t followed_ = 0;
    yaml::Extent expanded_;
    std::size_t depth_ = 0;
};

// An error at a node: the place's key path and the node's location.
ReaderError error_at(ReaderError::Payload kind, const KeyPath& path, const yaml::Node& node);

// What a node is, for an error that did not expect it.
std::string describe(const yaml::Node& node);

// An invalid-type error: what the node is, and what was expected.
ReaderError invalid_type(const yaml::Node& node, std::string_view expected, const KeyPath& path);

}  // namespace trelvane::config::read
