#pragma once

// The analysis driver: one parse, one pre-order walk, facts gathered node by node through a hook
// table. Internal to analyzers/.

#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "analyzers/hooks.hpp"
#include "analyzers/kinds.hpp"
#include "analyzers/metrics.hpp"

namespace trelvane::analyzers {

// The grammar and the hook table of the file's language (the TSX grammar only for "tsx" files);
// none for a language without them.
struct LanguageSetup {
    const TSLanguage* grammar = nullptr;
    const LanguageHooks* hooks = nullptr;
};
LanguageSetup language_setup(const source::SourceFile& file);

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
    Collected(TSNode root, std::string_view text, const LanguageHooks& hooks, const KindTable& kinds)
        : kinds_(kinds), meter_(text, hooks, kinds, root) {}

    // Adds the facts of one node (a function, comment, call, access and import, each at most once)
    // and enters it for the metrics of the functions around it.
    std::expected<void, AnalyzerError> absorb(TSNode node, const source::SourceFile& file,
                                              const LanguageHooks& hooks);
    // Leaves the node absorbed last, once its subtree is done; a function's metrics are then final.
    void leave();

    std::vector<facts::AccessFact> accesses;
    std::vector<facts::FunctionFact> functions;
    std::vector<facts::CommentFact> comments;
    std::vector<facts::CallFact> calls;
    std::vector<facts::ImportFact> imports;

private:
    std::expected<void, AnalyzerError> absorb_function(TSNode node, const source::SourceFile& file,
                                                       const LanguageHooks& hooks);
    // Counts the node toward the arguments of the innermost call fact still open, when it is a
    // named, non-extra child of that call's "arguments" field child.
    void count_argument(TSNode node);

    // A call fact whose arguments the walk counts as it passes them; open until the walk leaves
    // the call.
    struct OpenCall {
        TSNode arguments;
        std::size_t fact;
        std::uint32_t depth;       // of the call node
        bool inside = false;       // the walk has entered the arguments node
    };

    const KindTable& kinds_;
    metrics::Meter meter_;
    PathMemo paths_;
    std::vector<OpenCall> open_calls_;
    std::uint32_t depth_ = 0;  // nodes entered and not yet left
};

// Absorbs `node` and every node below it in pre-order; the first error ends the walk.
std::expected<void, AnalyzerError> collect_source_facts(TSNode node, const source::SourceFile& file,
                                                        const LanguageHooks& hooks, Collected& collected);

}  // namespace trelvane::analyzers
