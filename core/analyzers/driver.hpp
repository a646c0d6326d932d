#pragma once

// The analysis driver: one parse, one pre-order walk, facts gathered node by node through a hook
// table. Internal to analyzers/.

#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "analyzers/grammar_tables.hpp"
#include "analyzers/hooks.hpp"
#include "analyzers/metrics.hpp"

namespace trelvane::analyzers {

// Parses the file with `grammar` and gathers its facts with `hooks`.
std::expected<SourceFacts, AnalyzerError> analyze_with(const source::SourceFile& file, const TSLanguage* grammar,
                                                       const LanguageHooks& hooks);

// The plain-path filter for callees and accesses. `direct_path` gives the node's text when it is a
// non-empty plain path (letters and digits in the Unicode sense, ".", ":" and "_" only, over a
// valid range). The filter remembers the last stretch of text found to hold only path characters
// and where it stopped: the nested prefixes of a member chain (x.a.a.a...) share their start, so
// each is decided from the longer one met before it, without scanning its text again.
class PathMemo {
public:
    std::optional<std::string_view> direct_path(TSNode node, std::string_view text);

private:
    std::uint32_t start_ = 0;
    // [start_, end_) holds only path characters; when `stopped_`, the character at end_ is none.
    std::uint32_t end_ = 0;
    bool stopped_ = false;
};

// The five fact lists while one walk fills them.
class Collected {
public:
    Collected(TSNode root, std::string_view text, const GrammarTables& tables)
        : tables_(tables), hooks_(tables.hooks()), context_(text, tables, &path_), meter_(context_, root) {}
    // The hooks' context refers to the walk's path.
    Collected(const Collected&) = delete;
    Collected& operator=(const Collected&) = delete;

    // Adds the facts of one node (a function, comment, call, access and import, each at most once)
    // and enters it for the metrics of the functions around it; a node without children (`Leaf`)
    // is left at once. Inlined into the walk's loop.
    template <bool Leaf>
    [[gnu::always_inline]] std::expected<void, AnalyzerError> absorb(const TSNode& node,
                                                                     const source::SourceFile& file) {
        const auto depth = static_cast<std::uint32_t>(path_.size());
        path_.push_back(node);
        const std::uint16_t kind = tables_.flags(node);
        if (!open_calls_.empty()) {
            count_argument(node, kind, depth);
        }
        std::size_t slot = metrics::Meter::NOT_A_FUNCTION;
        if ((kind & GrammarTables::Facts) != 0 || ts_node_is_extra(node)) {
            auto done = absorb_facts(node, kind, file);
            if (!done) {
                return std::unexpected(std::move(done.error()));
            }
            slot = *done;
        }
        if constexpr (Leaf) {
            metrics::Meter::Left left{};
            const bool closed = meter_.pass(node, kind, slot, left);
            close_level();
            if (closed) {
                store(left);
            }
        } else {
            meter_.enter(node, kind, slot);
        }
        return {};
    }
    // Leaves the node absorbed last, once its subtree is done; a function's metrics are then final.
    [[gnu::always_inline]] void leave() {
        close_level();
        if (metrics::Meter::Left left{}; meter_.leave(left)) {
            store(left);
        }
    }

    std::vector<facts::AccessFact> accesses;
    std::vector<facts::FunctionFact> functions;
    std::vector<facts::CommentFact> comments;
    std::vector<facts::CallFact> calls;
    std::vector<facts::ImportFact> imports;

private:
    // The facts of a node whose kind may give one or that is an extra; gives the node's slot in
    // `functions` when it is a function, else Meter::NOT_A_FUNCTION.
    std::expected<std::size_t, AnalyzerError> absorb_facts(const TSNode& node, std::uint16_t kind,
                                                           const source::SourceFile& file);
    std::expected<void, AnalyzerError> absorb_function(TSNode node, const source::SourceFile& file);
    // Counts the node, of kind `kind`, toward the arguments of the innermost call fact still open,
    // when it is a named, non-extra child of that call's "arguments" field child.
    void count_argument(const TSNode& node, std::uint16_t kind, std::uint32_t depth) {
        OpenCall& call = open_calls_.back();
        if (call.inside) {
            if (depth == call.depth + 2 && (kind & GrammarTables::Named) != 0 && !ts_node_is_extra(node)) {
                ++calls[call.fact].arguments;
            }
        } else if (depth == call.depth + 1 && ts_node_eq(node, call.arguments)) {
            call.inside = true;
        }
    }
    // Takes the node absorbed last off the path, with the call whose arguments it closes.
    void close_level() {
        path_.pop_back();
        if (!open_calls_.empty() && open_calls_.back().depth == path_.size()) {
            open_calls_.pop_back();
        }
    }
    // Stores the measures of a function the walk has left.
    void store(const metrics::Meter::Left& left);

    // A call fact whose arguments the walk counts as it passes them; open until the walk leaves
    // the call.
    struct OpenCall {
        TSNode arguments;
        std::size_t fact;
        std::uint32_t depth;  // of the call node
        bool inside = false;  // the walk has entered the arguments node
    };

    const GrammarTables& tables_;
    const LanguageHooks& hooks_;
    HookContext context_;
    metrics::Meter meter_;
    PathMemo paths_;
    std::vector<OpenCall> open_calls_;
    // The nodes entered and not yet left, from the root (a node's depth is its index); the hooks
    // look up parents in it through `context_`.
    std::vector<TSNode> path_;
};

// Absorbs `node` and every node below it in pre-order; the first error ends the walk.
std::expected<void, AnalyzerError> collect_source_facts(TSNode node, const source::SourceFile& file,
                                                        Collected& collected);

}  // namespace trelvane::analyzers
