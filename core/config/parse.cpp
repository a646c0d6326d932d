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
    return optional<std::remove_cvref_t<decltype(Key)>::FIELD, read_section<Record, read_with<Table>>>(Key.id);
}

constexpr RecordTable<Rules, RULE_IDS.size()> rules_table{
    "struct Rules",
    {{
        section<rule::FUNCTION_SIZE, line_limit_rule>(),
        section<rule::FUNCTION_NESTING, function_nesting_rule>(),
        section<rule::FILE_SIZE, line_limit_rule>(),
        section<rule::EMPTY_FUNCTION, empty_function_rule>(),
        section<rule::TODO_REQUIRES_REFERENCE, todo_requires_reference_rule>(),
        section<rule::PARAMETER_COUNT, parameter_count_rule>(),
        section<rule::DECISION_COMPLEXITY, decision_complexity_rule>(),
        section<rule::RETURN_COUNT, return_count_rule>(),
        section<rule::FUNCTION_STATEMENTS, function_statements_rule>(),
        section<rule::NO_COMMENTS, no_comments_rule>(),
        section<rule::ACCOUNTABLE_SUPPRESSION, accountable_suppression_rule>(),
        section<rule::UNUSED_SUPPRESSION, unused_suppression_rule>(),
        section<rule::RESTRICTED_CALL, restricted_call_rule>(),
        section<rule::NO_DYNAMIC_EXECUTION, no_dynamic_execution_rule>(),
        section<rule::DIRECT_ENVIRONMENT_READ, direct_environment_read_rule>(),
        section<rule::EXPLICIT_TIMER_DELAY, explicit_timer_delay_rule>(),
        section<rule::NO_PRODUCTION_LOG, no_production_log_rule>(),
        section<rule::RESTRICTED_IMPORT, restricted_import_rule>(),
        section<rule::DEPENDENCY_BOUNDARY, dependency_boundary_rule>(),
        section<rule::FORBIDDEN_DEPENDENCY, forbidden_dependency_rule>(),
        section<rule::FILENAME_CASE, filename_case_rule>(),
    }},
};

static_assert(std::ranges::equal(rules_table.fields, RULE_IDS, {}, &Field<Rules>::key),
              "the sections are read in registry order");

constexpr RecordTable<Config, 5> config_table{
    "struct Config",
    {{
        required<&Config::version, read_u8>("version"),
        defaulted<&Config::fail_on, read_severity, Severity::Error>("fail-on"),
        optional<&Config::exclude, read_texts>("exclude"),
        optional<&Config::suites, read_texts>("suites"),
        optional<&Config::rules, read_with<rules_table>>("rules"),
    }}};

}  // namespace

std::expected<Config, ReaderError> Config::parse(std::string_view text) {
    yaml::Document document = yaml::parse_first_document(text);
    Reader reader(document);
    Config config;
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
