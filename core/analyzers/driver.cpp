/*
 * Parses a file's text with a grammar, then walks the tree once in pre-order and turns its nodes
 * into function, comment, call, access and import facts. `parse` checks the grammar's ABI version
 * and the text's length, feeds the text through `read_text`, and refuses any tree that contains an
 * error. `collect` runs `collect_source_facts`, which moves a tree cursor and calls
 * `Collected::absorb` on each node and `Collected::leave` on each climb back. `absorb_facts` reads
 * the grammar's flag bits and the language hooks to choose a node's facts, and uses `PathMemo` to
 * keep only callees and accesses written as plain paths. The first range or function error ends
 * the walk and is returned.
 */
#include "analyzers/driver.hpp"

#include <algorithm>
#include <cstdint>

#include "analyzers/allocator.hpp"
#include "analyzers/languages.hpp"
#include "analyzers/tree.hpp"
#include "source/source_file.hpp"
#include "text/unicode.hpp"

namespace trelvane::analyzers {

namespace {

// The range of parser ABI versions accepted: a grammar outside 13 to 15 is refused before the
// parser is given it.
constexpr std::uint32_t MIN_ABI_VERSION = 13;
constexpr std::uint32_t MAX_ABI_VERSION = 15;

// The file turns the node's byte span into a range and may refuse it; that refusal becomes
// InvalidRange, carrying the file's display path.
std::expected<source::SourceRange, AnalyzerError> node_range(TSNode node, const source::SourceFile& file) {
    auto range = file.range(ts_node_start_byte(node), ts_node_end_byte(node));
    if (!range) {
        return std::unexpected(AnalyzerError::InvalidRange{file.display(), range.error()});
    }
    return *range;
}

// Hands the parser the rest of the text from any requested offset; nothing past its end. The
// parser's offsets are 32-bit, so the text is at most source::MAX_TEXT_BYTES long (checked before
// parsing) and the rest always fits.
const char* read_text(void* payload, uint32_t byte_index, TSPoint /*position*/, uint32_t* bytes_read) {
    static_assert(source::MAX_TEXT_BYTES <= UINT32_MAX);
    const auto* text = static_cast<const std::string_view*>(payload);
    // The parser may ask for an offset at or past the end; reading zero bytes tells it the input
    // is over.
    if (byte_index >= text->size()) {
        *bytes_read = 0;
        return "";
    }
    // The min only bounds the cast to 32 bits; since longer texts are refused before parsing, rest
    // is the whole remaining length.
    const std::size_t rest = std::min<std::size_t>(text->size() - byte_index, source::MAX_TEXT_BYTES);
    *bytes_read = static_cast<uint32_t>(rest);
    return text->data() + byte_index;
}

// Used for decoded non-ASCII characters; bytes below 0x80 take the cheaper is_ascii_path_char test
// instead.
bool is_path_char(char32_t c) {
    return c == '.' || c == ':' || c == '_' || text::is_alphabetic(c) || text::is_numeric(c);
}

bool is_ascii_path_char(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ':' ||
           c == '_';
}

// The offset of the first character in [from, to) that is not a path character, or `to`.
std::uint32_t path_end(std::string_view text, std::uint32_t from, std::uint32_t to) {
    // Example: for "a.b(x)" with from 0 and to 6, the bytes a, "." and b pass and "(" stops the
    // scan, giving 3. A byte of 0x80 or more is decoded as UTF-8, and an invalid sequence stops
    // the scan like a non-path character. The final min keeps the result at `to` when the last
    // decoded character runs past it.
    std::size_t i = from;
    while (i < to) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (!is_ascii_path_char(byte)) {
                break;
            }
            ++i;
            continue;
        }
        const auto decoded = text::decode(text, i);
        if (!decoded || !is_path_char(decoded->code_point)) {
            break;
        }
        i += decoded->length;
    }
    return static_cast<std::uint32_t>(std::min<std::size_t>(i, to));
}

}  // namespace

// Example: for "f(1).a" the outer member node is scanned first and stops at "(", so end_ is 1 and
// stopped_ is set. The inner call "f(1)" shares the start and ends past 1, so it is refused
// without a scan. The callee "f" ends at 1 and is returned at once.
std::optional<std::string_view> PathMemo::direct_path(TSNode node, std::string_view text) {
    const auto path = node_text(node, text);
    if (!path || path->empty()) {
        return std::nullopt;
    }
    const std::uint32_t start = ts_node_start_byte(node);
    const std::uint32_t end = ts_node_end_byte(node);
    std::uint32_t from = start;
    // A node starting inside the remembered stretch inherits its path characters up to end_; only
    // the part past end_ is scanned.
    if (start_ <= start && start <= end_) {
        if (end <= end_) {
            return path;
        }
        if (stopped_) {
            return std::nullopt;
        }
        from = end_;
    } else {
        // Any other start begins a new stretch; the old one is dropped.
        start_ = start;
    }
    end_ = path_end(text, from, end);
    stopped_ = end_ < end;
    return stopped_ ? std::nullopt : path;
}

// A function without a body field gets its whole range as its body. A name is optional: a missing
// field or an unreadable text leaves it empty.
std::expected<void, AnalyzerError> Collected::absorb_function(TSNode node, const source::SourceFile& file) {
    const std::string_view text = file.text();
    const auto range = node_range(node, file);
    if (!range) {
        return std::unexpected(range.error());
    }
    const auto body_node = field(node, tables_.fields().body);
    source::SourceRange body = *range;
    if (body_node) {
        const auto made = node_range(*body_node, file);
        if (!made) {
            return std::unexpected(made.error());
        }
        body = *made;
    }
    std::optional<std::string_view> name;
    if (const auto name_node = field(node, tables_.fields().name)) {
        name = node_text(*name_node, text);
    }
    const bool is_abstract = hooks_.is_abstract(node, context_);
    // The body must lie inside the function's range; otherwise the pair of ranges is reported as
    // InvalidFunction.
    if (body.start() < range->start() || body.end() > range->end()) {
        return std::unexpected(AnalyzerError::InvalidFunction{file.display(), facts::FunctionFactError{*range, body}});
    }
    // The measures follow when the walk leaves the function.
    functions.emplace_back(file, name, *range, body, facts::Measures{}, is_abstract);
    return {};
}

// Only the Measures part of the fact at the recorded slot is overwritten; the slot stays valid
// because `functions` only grows during the walk.
void Collected::store(const metrics::Meter::Left& left) {
    static_cast<facts::Measures&>(functions[left.slot]) = left.measures;
}

std::expected<std::size_t, AnalyzerError> Collected::absorb_facts(const TSNode& node, std::uint16_t kind,
                                                                  const source::SourceFile& file) {
    const std::string_view text = file.text();
    std::size_t slot = metrics::Meter::NOT_A_FUNCTION;
    // Only named Function nodes become function facts. The new fact's index is returned so that
    // the meter can give its measures back to that slot.
    if ((kind & GrammarTables::Function) != 0 && (kind & GrammarTables::Named) != 0) {
        if (auto done = absorb_function(node, file); !done) {
            return std::unexpected(std::move(done.error()));
        }
        slot = functions.size() - 1;
    }
    // Extras are handed to the hook even without the Comment flag, and the hook alone decides
    // whether the node is a comment and of which kind.
    if (const auto comment = (kind & GrammarTables::Comment) != 0 || ts_node_is_extra(node)
                                 ? hooks_.comment_kind(node, context_)
                                 : std::nullopt) {
        const auto range = node_range(node, file);
        if (!range) {
            return std::unexpected(range.error());
        }
        comments.push_back(facts::CommentFact{file, *range, *comment});
    }
    if (const auto callee = (kind & GrammarTables::Callee) != 0 ? hooks_.callee(node, context_) : std::nullopt) {
        // A callee that is not a plain path, such as a call on a call's result, gives no call fact
        // and no argument count.
        if (paths_.direct_path(callee->node, text)) {
            const auto range = node_range(callee->node, file);
            if (!range) {
                return std::unexpected(range.error());
            }
            calls.push_back(facts::CallFact{file, *range, 0, callee->kind});
            // The call's depth is path_.size() - 1 because absorb has already pushed the call
            // node. The argument count starts at 0 and grows in count_argument as the walk passes
            // the arguments.
            if (const auto arguments = field(node, tables_.fields().arguments)) {
                open_calls_.push_back(
                    OpenCall{*arguments, calls.size() - 1, static_cast<std::uint32_t>(path_.size() - 1)});
            }
        }
    }
    if ((kind & GrammarTables::Access) != 0 && paths_.direct_path(node, text)) {
        const auto range = node_range(node, file);
        if (!range) {
            return std::unexpected(range.error());
        }
        accesses.push_back(facts::AccessFact{file, *range});
    }
    // The fact's range is that of the module node the hook returns, not that of the whole
    // statement.
    if (const auto module = (kind & GrammarTables::Import) != 0 ? hooks_.import(node, context_) : std::nullopt) {
        const auto range = node_range(*module, file);
        if (!range) {
            return std::unexpected(range.error());
        }
        imports.push_back(facts::ImportFact{file, *range});
    }
    return slot;
}

// Each node with children is entered on the way down and left once when the cursor climbs back
// into it. The walk ends when the cursor can climb no higher than the node it started on.
std::expected<void, AnalyzerError> collect_source_facts(TSNode node, const source::SourceFile& file,
                                                        Collected& collected) {
    Cursor holder(node);
    TSTreeCursor* cursor = holder.get();
    for (;;) {
        // The node is absorbed once it is known whether it has children; the cursor then stands
        // on its first child, if any.
        const TSNode current = ts_tree_cursor_current_node(cursor);
        if (ts_tree_cursor_goto_first_child(cursor)) {
            if (auto done = collected.absorb<false>(current, file); !done) {
                return done;
            }
            continue;
        }
        if (auto done = collected.absorb<true>(current, file); !done) {
            return done;
        }
        while (!ts_tree_cursor_goto_next_sibling(cursor)) {
            if (!ts_tree_cursor_goto_parent(cursor)) {
                return {};
            }
            collected.leave();
        }
    }
}

namespace {

// Parses the file's text with the grammar; a tree with any error is refused.
std::expected<TreeHandle, AnalyzerError> parse(const source::SourceFile& file, const TSLanguage* grammar) {
    // Installed before the parser exists, so that the parser's own allocations go through the
    // program's allocator; repeated calls do nothing.
    install_allocator();
    ParserHandle parser(ts_parser_new());
    const std::uint32_t abi = ts_language_abi_version(grammar);
    // An ABI version out of range and a refusal by ts_parser_set_language both give the same
    // message.
    if (abi < MIN_ABI_VERSION || abi > MAX_ABI_VERSION || !ts_parser_set_language(parser.get(), grammar)) {
        return std::unexpected(AnalyzerError::ParserConfiguration{
            file.display(), "Incompatible language version " + std::to_string(abi) + ". Expected minimum " +
                                std::to_string(MIN_ABI_VERSION) + ", maximum " + std::to_string(MAX_ABI_VERSION)});
    }
    std::string_view text = file.text();
    if (text.size() > source::MAX_TEXT_BYTES) {
        // Offsets past 32 bits cannot be parsed; a longer text gets no tree rather than a cut one.
        return std::unexpected(AnalyzerError::NoSyntaxTree{file.display()});
    }
    // The payload points at the local view `text`, which read_text dereferences only while the
    // parse call below runs.
    const TSInput input{&text, read_text, TSInputEncodingUTF8, nullptr};
    TreeHandle tree(ts_parser_parse_with_options(parser.get(), nullptr, input, TSParseOptions{nullptr, nullptr}));
    if (!tree) {
        return std::unexpected(AnalyzerError::NoSyntaxTree{file.display()});
    }
    // The root reports an error for error or missing nodes anywhere below it, so one check covers
    // the whole tree.
    if (ts_node_has_error(ts_tree_root_node(tree.get()))) {
        return std::unexpected(AnalyzerError::InvalidSyntax{file.display()});
    }
    return tree;
}

// The facts of a parsed file, gathered through the tables of the grammar that parsed it.
std::expected<SourceFacts, AnalyzerError> collect(const source::SourceFile& file, const TreeHandle& tree,
                                                  const GrammarTables& tables) {
    const TSNode root = ts_tree_root_node(tree.get());
    // Collected stays in place for the whole walk because its hook context points at its own path;
    // only the finished lists are moved out.
    Collected collected(root, file.text(), tables);
    if (auto done = collect_source_facts(root, file, collected); !done) {
        return std::unexpected(std::move(done.error()));
    }
    return SourceFacts(file, std::move(collected.accesses), std::move(collected.comments), std::move(collected.calls),
                       std::move(collected.functions), std::move(collected.imports));
}

}  // namespace

// Builds fresh tables from the given grammar and hooks on every call, whereas analyze takes both
// the grammar and the tables from grammar_tables for the file.
std::expected<SourceFacts, AnalyzerError> analyze_with(const source::SourceFile& file, const TSLanguage* grammar,
                                                       const LanguageHooks& hooks) {
    auto tree = parse(file, grammar);
    if (!tree) {
        return std::unexpected(std::move(tree.error()));
    }
    return collect(file, *tree, GrammarTables(grammar, hooks));
}

std::expected<SourceFacts, AnalyzerError> analyze(const source::SourceFile& file) {
    const GrammarTables& tables = grammar_tables(file);
    auto tree = parse(file, tables.grammar());
    if (!tree) {
        return std::unexpected(std::move(tree.error()));
    }
    return collect(file, *tree, tables);
}

}  // namespace trelvane::analyzers
