#include "config/config.hpp"
#include "config/sections.hpp"
#include "config/yaml_document.hpp"

namespace trelvane::config {
namespace {

using namespace read;

template <auto Member, const auto& Table>
constexpr auto section(std::string_view key) {
    using Record = typename std::remove_cvref_t<decltype(Table)>::Record;
    return optional<Member, read_section<Record, read_with<Table>>>(key);
}

constexpr RecordTable<Rules, 21> rules_table{
    "struct Rules",
    {{
        section<&Rules::function_size, line_limit_rule>("maintainability/function-size"),
        section<&Rules::function_nesting, function_nesting_rule>("maintainability/function-nesting"),
        section<&Rules::file_size, line_limit_rule>("maintainability/file-size"),
        section<&Rules::empty_function, empty_function_rule>("maintainability/empty-function"),
        section<&Rules::todo_requires_reference, todo_requires_reference_rule>("policy/todo-requires-reference"),
        section<&Rules::parameter_count, parameter_count_rule>("maintainability/parameter-count"),
        section<&Rules::decision_complexity, decision_complexity_rule>("maintainability/decision-complexity"),
        section<&Rules::return_count, return_count_rule>("maintainability/return-count"),
        section<&Rules::function_statements, function_statements_rule>("maintainability/function-statements"),
        section<&Rules::no_comments, no_comments_rule>("style/no-comments"),
        section<&Rules::accountable_suppression, accountable_suppression_rule>("policy/accountable-suppression"),
        section<&Rules::unused_suppression, unused_suppression_rule>("policy/unused-suppression"),
        section<&Rules::restricted_call, restricted_call_rule>("architecture/restricted-call"),
        section<&Rules::no_dynamic_execution, no_dynamic_execution_rule>("security/no-dynamic-execution"),
        section<&Rules::direct_environment_read, direct_environment_read_rule>("security/direct-environment-read"),
        section<&Rules::explicit_timer_delay, explicit_timer_delay_rule>("reliability/explicit-timer-delay"),
        section<&Rules::no_production_log, no_production_log_rule>("logging/no-production-log"),
        section<&Rules::restricted_import, restricted_import_rule>("architecture/restricted-import"),
        section<&Rules::dependency_boundary, dependency_boundary_rule>("architecture/dependency-boundary"),
        section<&Rules::forbidden_dependency, forbidden_dependency_rule>("security/forbidden-dependency"),
        section<&Rules::filename_case, filename_case_rule>("architecture/filename-case"),
    }}};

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
    if (Status status = read_record(reader, 0, KeyPath(), config_table, config); !status) {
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
