/*
 * Builds one flag word for every symbol of a grammar by asking the kind-only hooks and the listed
 * kind spans once per symbol, and resolves the ids of the generic fields. KindTable::of keeps each
 * built table in a static list guarded by a mutex, so all callers share one immutable table per
 * pair of grammar and hook table. The returned references stay valid as the list grows, because
 * each entry owns its table through a unique pointer.
 */
#include "analyzers/kinds.hpp"

#include <memory>
#include <mutex>
#include <string_view>

namespace trelvane::analyzers {

// The name's length is passed, so it need not be null-terminated.
TSFieldId field_id(const TSLanguage* grammar, std::string_view name) {
    return ts_language_field_id_for_name(grammar, name.data(), static_cast<std::uint32_t>(name.size()));
}

KindTable::KindTable(const TSLanguage* grammar, const LanguageHooks& hooks)
    : body(field_id(grammar, "body")),
      name(field_id(grammar, "name")),
      parameters(field_id(grammar, "parameters")),
      parameter(field_id(grammar, "parameter")),
      arguments(field_id(grammar, "arguments")),
      alternative(field_id(grammar, "alternative")) {
    // Symbol ids run from 0 to count - 1, so flags_ covers every symbol that ts_node_symbol can
    // give for this grammar.
    const std::uint32_t count = ts_language_symbol_count(grammar);
    flags_.resize(count);
    for (std::uint32_t symbol = 0; symbol < count; ++symbol) {
        const char* type = ts_language_symbol_name(grammar, static_cast<TSSymbol>(symbol));
        if (type == nullptr) {
            continue;
        }
        const std::string_view kind(type);
        // Named is set only for regular symbols, so anonymous tokens such as punctuation never
        // take the walk's named-node paths.
        flags_[symbol] = static_cast<std::uint16_t>(
            (hooks.is_function(kind) ? Function : 0) | (hooks.is_nesting(kind) ? Nesting : 0) |
            (hooks.is_block(kind) ? Block : 0) | (hooks.is_conditional(kind) ? Conditional : 0) |
            (hooks.is_return(kind) ? Return : 0) | (hooks.is_access(kind) ? Access : 0) |
            (kind_in(hooks.callee_kinds, kind) ? Callee : 0) | (kind_in(hooks.import_kinds, kind) ? Import : 0) |
            (kind_in(hooks.decision_kinds, kind) ? Decision : 0) |
            (kind_in(hooks.comment_kinds, kind) ? Comment : 0) |
            (ts_language_symbol_type(grammar, static_cast<TSSymbol>(symbol)) == TSSymbolTypeRegular ? Named : 0));
    }
}

const KindTable& KindTable::of(const TSLanguage* grammar, const LanguageHooks& hooks) {
    struct Entry {
        const TSLanguage* grammar;
        const LanguageHooks* hooks;
        std::unique_ptr<const KindTable> table;
    };
    static std::mutex lock;
    static std::vector<Entry> tables;
    const std::scoped_lock held(lock);
    // The search is linear over the few pairs in use. Identity is by address, so two hook tables
    // with equal contents at different addresses get separate tables.
    for (const auto& entry : tables) {
        if (entry.grammar == grammar && entry.hooks == &hooks) {
            return *entry.table;
        }
    }
    tables.push_back(Entry{grammar, &hooks, std::make_unique<const KindTable>(grammar, hooks)});
    return *tables.back().table;
}

}  // namespace trelvane::analyzers
