/*
 * Builds the key table for Config, with its rules map assembled from the registered sections, then
 * reads YAML text into a Config. section wraps one rule's table as an optional key named by the
 * rule's identifier. rules_table_of expands the Sections tuple into one such key per rule, and a
 * static_assert ties their order to RULE_IDS.
 */
#include <algorithm>

#include "config/config.hpp"
#include "config/sections.hpp"
#include "config/yaml_document.hpp"

namespace trelvane::config {
namespace {

using namespace read;

// The section of the rule `Key`, keyed by its identifier and read by the key table `Table`.
template <const auto& Key, const auto& Table>
constexpr auto section() {
    using Record = typename std::remove_cvref_t<decltype(Table)>::Record;
    // Each rule key is optional, so a rule missing from the document leaves its Rules member as
    // constructed.
    return optional<std::remove_cvref_t<decltype(Key)>::FIELD, read_section<Record, read_with<Table>>>(Key.id);
}

// The reader of Rules: one section key per rule.
template <class... S>
constexpr RecordTable<Rules, sizeof...(S)> rules_table_of(std::tuple<S...>* /*sections*/) {
    // The pointer only carries the tuple type for deduction and is never dereferenced, which is
    // why a null pointer is passed below.
    return {"struct Rules", {{section<S::KEY, S::TABLE>()...}}};
}

constexpr RecordTable<Rules, RULE_IDS.size()> rules_table = rules_table_of(static_cast<Sections*>(nullptr));

// The comparison checks each field key against RULE_IDS position by position, so a reordered or
// missing section stops compilation.
static_assert(std::ranges::equal(rules_table.fields, RULE_IDS, {}, &Field<Rules>::key),
              "the sections are read in registry order");

}  // namespace

// version is the only required key; fail-on defaults to Severity::Error.
constexpr RecordTable<Config, 5> read::config_table{
    "struct Config",
    {{
        required<&Config::version, read_u8>("version"),
        defaulted<&Config::fail_on, read_severity, Severity::Error>("fail-on"),
        optional<&Config::exclude, read_texts>("exclude"),
        optional<&Config::suites, read_texts>("suites"),
        optional<&Config::rules, read_with<rules_table>>("rules"),
    }}};

std::expected<Config, ReaderError> Config::parse(std::string_view text) {
    yaml::Document document = yaml::parse_first_document(text);
    Reader reader(document);
    Config config;
    // Record errors win over parser state: document.stop means parsing ended early, and
    // document.after means content followed the first document. Reader::event already reports stop
    // when it runs out of events, so a truncated document usually fails inside read_record first.
    if (Read<void> status = read_record(reader, 0, KeyPath(), config_table, config); !status) {
        return std::unexpected(status.error());
    }
    if (document.stop) {
        return std::unexpected(*document.stop);
    }
    if (document.after) {
        return std::unexpected(*document.after);
    }
    return config;
}

}  // namespace trelvane::config
