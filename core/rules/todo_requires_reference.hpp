#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "facts/facts.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"

namespace trelvane::rules::todo_requires_reference {

// Distinct, non-empty texts found together in one left-to-right pass over a text: a trie of the
// texts with suffix links (an Aho-Corasick automaton over bytes). Nodes are numbered breadth-first,
// so a node's suffix link always has a smaller number; node 0 is the root (the empty text).
class TextSet {
public:
    static constexpr std::uint32_t NONE = UINT32_MAX;

    // The texts must be distinct and non-empty, and outlive the set.
    explicit TextSet(std::vector<std::string_view> texts);

    // The node after reading `byte` in `node`: the longest suffix of what was read that is a node.
    [[nodiscard]] std::uint32_t step(std::uint32_t node, unsigned char byte) const;
    // Reads `text` from its start and calls `visit` (node, end) after every byte that leads off the
    // root, `end` being the offset after that byte; stops and gives true as soon as `visit` does.
    template <class Visit>
    bool scan(std::string_view text, Visit&& visit) const {
        Starts starts(*this, text);
        std::uint32_t node = 0;
        for (std::size_t end = starts.from(0); end < text.size();) {
            node = step(node, static_cast<unsigned char>(text[end]));
            ++end;
            if (node == 0) {
                end = starts.from(end);
            } else if (visit(node, end)) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] std::uint32_t size() const { return static_cast<std::uint32_t>(depth_.size()); }
    // Length of the node's text.
    [[nodiscard]] std::uint32_t depth(std::uint32_t node) const { return depth_[node]; }
    // The longest proper suffix of the node's text that is a node.
    [[nodiscard]] std::uint32_t link(std::uint32_t node) const { return link_[node]; }
    // Index of the text that ends at the node (in the order given), or NONE.
    [[nodiscard]] std::uint32_t text(std::uint32_t node) const { return text_[node]; }
    // The bytes from the root to the node.
    [[nodiscard]] std::string_view spelled(std::uint32_t node) const {
        return node == 0 ? std::string_view() : texts_[source_[node]].substr(0, depth_[node]);
    }
    [[nodiscard]] const std::vector<std::string_view>& texts() const { return texts_; }

private:
    // The offsets in one text whose bytes begin a text of the set. With a few such bytes, the next
    // one of each is looked for with memchr and kept until it is passed.
    class Starts {
    public:
        Starts(const TextSet& set, std::string_view text);
        // The first such offset from `from` on, or the text's size.
        std::size_t from(std::size_t from);

    private:
        static constexpr std::size_t FEW = 4;
        const TextSet& set_;
        std::string_view text_;
        std::array<std::size_t, FEW> next_{};
        bool searched_ = false;
    };

    // The trie: every array but the suffix links.
    void build();
    [[nodiscard]] std::uint32_t child(std::uint32_t node, unsigned char byte) const;

    std::vector<std::string_view> texts_;
    std::array<std::uint32_t, 256> root_children_{};
    std::vector<unsigned char> label_;
    std::vector<std::uint32_t> first_child_;
    std::vector<std::uint16_t> child_count_;
    std::vector<std::uint32_t> depth_;
    std::vector<std::uint32_t> link_;
    std::vector<std::uint32_t> text_;
    // A text that passes through the node.
    std::vector<std::uint32_t> source_;
};

// Marks the texts that have a proper border (a proper prefix that is also a suffix): only their
// occurrences can overlap each other.
std::vector<bool> bordered(const std::vector<std::string_view>& texts);

// Marks the bordered texts that end more than `limit` bordered texts of the set, themselves
// included, at once: their suffixes in the set hold `limit` or more bordered texts.
std::vector<bool> deeply_nested(const TextSet& set, const std::vector<bool>& bordered, std::uint32_t limit);

// Occurrences of each text counted left to right without overlap within one pass: per text, where
// its next counted occurrence may start. A new pass forgets them all in constant time.
class Resumes {
public:
    explicit Resumes(std::size_t texts) : at_(texts), stamp_(texts) {}

    void start_pass();
    // Whether the occurrence of text `text` from `start` to `end` counts; if it does, the text's next
    // occurrence counts only from `end`.
    bool take(std::uint32_t text, std::size_t start, std::size_t end);

private:
    std::vector<std::size_t> at_;
    std::vector<std::uint32_t> stamp_;
    std::uint32_t pass_ = 0;
};

// The reference test of one "reference-prefixes" list, prepared once per run. The answer is that of
// the prefix-by-prefix search: for each prefix, its occurrences left to right without overlap, one
// of them a reference. It is found in one pass over the tail for all prefixes together.
class References {
public:
    explicit References(const std::vector<std::string>& prefixes);

    // Whether the tail holds a prefix, not preceded by a letter or digit, followed by ASCII digits
    // that are not followed by a letter or digit.
    bool has_reference(std::string_view tail);

private:
    // Searched one by one: prefixes that are not well-formed UTF-8 (never read from a
    // configuration), and bordered prefixes nested deep in other bordered prefixes.
    std::vector<std::string_view> plain_;
    TextSet set_;
    std::vector<bool> tracked_;
    // Per node: whether a prefix that is a proper suffix of the node's text, and whose occurrences
    // never overlap, has no letter or digit before it within that text.
    std::vector<bool> inner_start_;
    // Per node: the nearest node on its suffix chain, itself included, that ends a prefix whose
    // occurrences can overlap (and that is not searched on its own), or NONE.
    std::vector<std::uint32_t> tracked_from_;
    Resumes resumes_;
};

// One occurrence of a distinct marker text in a comment text.
struct Marker {
    std::size_t start = 0;
    // Index of the distinct marker text.
    std::uint32_t marker = 0;
};

// The "markers" list of one section, prepared once per run: each distinct text once.
class Markers {
public:
    explicit Markers(const std::vector<std::string>& entries);

    // The word-bounded occurrences of every distinct marker, each marker's found left to right
    // without overlap; sorted by start.
    std::vector<Marker> markers(std::string_view text);
    [[nodiscard]] std::string_view text(std::uint32_t marker) const { return texts_[marker]; }

private:
    // In the order of their first entries.
    std::vector<std::string_view> texts_;
    TextSet set_;
    std::vector<bool> tracked_;
    // Bordered markers nested deep in other bordered markers: searched one by one.
    std::vector<std::uint32_t> alone_;
    // Per node: the nearest node on its suffix chain, itself included, that ends a marker not
    // searched on its own, or NONE.
    std::vector<std::uint32_t> output_from_;
    Resumes resumes_;
};

// A section's markers and reference prefixes, prepared once per run.
class Search {
public:
    explicit Search(const config::TodoRequiresReferenceRule& section);

    // Every marker occurrence of the comment without a reference before the next marker.
    std::vector<Ranged> check(const facts::CommentFact& comment);

private:
    Markers markers_;
    References references_;
};

struct TodoRequiresReference {
    static constexpr const auto& KEY = config::rule::TODO_REQUIRES_REFERENCE;

    // Every marker occurrence of the comment without a reference before the next marker.
    static std::vector<Ranged> check(const facts::CommentFact& comment,
                                     const config::TodoRequiresReferenceRule& section);
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::todo_requires_reference
