#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/error.hpp"
#include "config/reader_error.hpp"

namespace trelvane::config {

// Ordered by value: Off < Info < Warning < Error.
enum class Severity : std::uint8_t { Off = 0, Info = 1, Warning = 2, Error = 3 };

// "off", "info", "warning", "error": the name in the document and the display label.
std::string_view label(Severity severity);

enum class NamingCase : std::uint8_t { Kebab = 0, Snake = 1, Camel = 2, Pascal = 3 };

// "kebab-case", "snake_case", "camelCase", "PascalCase".
std::string_view label(NamingCase naming_case);

// "TODO", "FIXME", "HACK", "XXX".
std::vector<std::string> default_markers();
// "#".
std::vector<std::string> default_reference_prefixes();
// "**/config.*", "**/config/**".
std::vector<std::string> default_configuration_paths();

// Sections holding a severity, limits, switches and lists of texts.

struct LineLimitRule {
    Severity severity = Severity::Off;
    std::uint32_t max_lines = 0;
    bool skip_blank_lines = true;
    bool skip_comments = true;
    friend bool operator==(const LineLimitRule&, const LineLimitRule&) = default;
};

struct FunctionNestingRule {
    Severity severity = Severity::Off;
    std::uint32_t max_depth = 0;
    friend bool operator==(const FunctionNestingRule&, const FunctionNestingRule&) = default;
};

struct EmptyFunctionRule {
    Severity severity = Severity::Off;
    std::vector<std::string> allow_names;
    friend bool operator==(const EmptyFunctionRule&, const EmptyFunctionRule&) = default;
};

struct TodoRequiresReferenceRule {
    Severity severity = Severity::Off;
    std::vector<std::string> markers;
    std::vector<std::string> reference_prefixes;
    friend bool operator==(const TodoRequiresReferenceRule&, const TodoRequiresReferenceRule&) = default;
};

struct ParameterCountRule {
    Severity severity = Severity::Off;
    std::uint32_t max_parameters = 0;
    friend bool operator==(const ParameterCountRule&, const ParameterCountRule&) = default;
};

struct DecisionComplexityRule {
    Severity severity = Severity::Off;
    std::uint32_t max_complexity = 0;
    friend bool operator==(const DecisionComplexityRule&, const DecisionComplexityRule&) = default;
};

struct ReturnCountRule {
    Severity severity = Severity::Off;
    std::uint32_t max_returns = 0;
    friend bool operator==(const ReturnCountRule&, const ReturnCountRule&) = default;
};

struct FunctionStatementsRule {
    Severity severity = Severity::Off;
    std::uint32_t max_statements = 0;
    friend bool operator==(const FunctionStatementsRule&, const FunctionStatementsRule&) = default;
};

struct NoCommentsRule {
    Severity severity = Severity::Off;
    bool allow_doc_comments = true;
    friend bool operator==(const NoCommentsRule&, const NoCommentsRule&) = default;
};

struct AccountableSuppressionRule {
    Severity severity = Severity::Off;
    bool require_owner = false;
    bool require_expiry = false;
    friend bool operator==(const AccountableSuppressionRule&, const AccountableSuppressionRule&) = default;
};

struct UnusedSuppressionRule {
    Severity severity = Severity::Off;
    friend bool operator==(const UnusedSuppressionRule&, const UnusedSuppressionRule&) = default;
};

struct NoDynamicExecutionRule {
    Severity severity = Severity::Off;
    friend bool operator==(const NoDynamicExecutionRule&, const NoDynamicExecutionRule&) = default;
};

struct DirectEnvironmentReadRule {
    Severity severity = Severity::Off;
    std::vector<std::string> allow_in;
    friend bool operator==(const DirectEnvironmentReadRule&, const DirectEnvironmentReadRule&) = default;
};

struct ExplicitTimerDelayRule {
    Severity severity = Severity::Off;
    friend bool operator==(const ExplicitTimerDelayRule&, const ExplicitTimerDelayRule&) = default;
};

struct NoProductionLogRule {
    Severity severity = Severity::Off;
    std::vector<std::string> allow_in;
    friend bool operator==(const NoProductionLogRule&, const NoProductionLogRule&) = default;
};

// Sections holding lists of entries.

struct RestrictedCall {
    std::string name;
    std::vector<std::string> allow_in;
    friend bool operator==(const RestrictedCall&, const RestrictedCall&) = default;
};

struct RestrictedCallRule {
    Severity severity = Severity::Off;
    std::vector<RestrictedCall> calls;
    friend bool operator==(const RestrictedCallRule&, const RestrictedCallRule&) = default;
};

struct RestrictedImport {
    std::string name;
    std::vector<std::string> allow_in;
    friend bool operator==(const RestrictedImport&, const RestrictedImport&) = default;
};

struct RestrictedImportRule {
    Severity severity = Severity::Off;
    std::vector<RestrictedImport> modules;
    friend bool operator==(const RestrictedImportRule&, const RestrictedImportRule&) = default;
};

struct ForbiddenDependency {
    std::string name;
    std::vector<std::string> allow_in;
    friend bool operator==(const ForbiddenDependency&, const ForbiddenDependency&) = default;
};

struct ForbiddenDependencyRule {
    Severity severity = Severity::Off;
    std::vector<ForbiddenDependency> packages;
    friend bool operator==(const ForbiddenDependencyRule&, const ForbiddenDependencyRule&) = default;
};

struct Layer {
    std::string name;
    std::vector<std::string> paths;
    std::vector<std::string> modules;
    friend bool operator==(const Layer&, const Layer&) = default;
};

struct DependencyBoundaryRule {
    Severity severity = Severity::Off;
    std::vector<Layer> layers;
    friend bool operator==(const DependencyBoundaryRule&, const DependencyBoundaryRule&) = default;
};

struct NamingScope {
    std::vector<std::string> paths;
    NamingCase case_ = NamingCase::Kebab;  // NOLINT(readability-identifier-naming): `case` is a keyword
    friend bool operator==(const NamingScope&, const NamingScope&) = default;
};

struct FilenameCaseRule {
    Severity severity = Severity::Off;
    std::vector<NamingScope> scopes;
    std::vector<std::string> allow;
    friend bool operator==(const FilenameCaseRule&, const FilenameCaseRule&) = default;
};

// One optional section per rule identifier, in registry order; an unset section is a rule that is off.
struct Rules {
    std::optional<LineLimitRule> function_size;
    std::optional<FunctionNestingRule> function_nesting;
    std::optional<LineLimitRule> file_size;
    std::optional<EmptyFunctionRule> empty_function;
    std::optional<TodoRequiresReferenceRule> todo_requires_reference;
    std::optional<ParameterCountRule> parameter_count;
    std::optional<DecisionComplexityRule> decision_complexity;
    std::optional<ReturnCountRule> return_count;
    std::optional<FunctionStatementsRule> function_statements;
    std::optional<NoCommentsRule> no_comments;
    std::optional<AccountableSuppressionRule> accountable_suppression;
    std::optional<UnusedSuppressionRule> unused_suppression;
    std::optional<RestrictedCallRule> restricted_call;
    std::optional<NoDynamicExecutionRule> no_dynamic_execution;
    std::optional<DirectEnvironmentReadRule> direct_environment_read;
    std::optional<ExplicitTimerDelayRule> explicit_timer_delay;
    std::optional<NoProductionLogRule> no_production_log;
    std::optional<RestrictedImportRule> restricted_import;
    std::optional<DependencyBoundaryRule> dependency_boundary;
    std::optional<ForbiddenDependencyRule> forbidden_dependency;
    std::optional<FilenameCaseRule> filename_case;
    friend bool operator==(const Rules&, const Rules&) = default;
};

// A rule's identity on the configuration side: its identifier, which is also the key of its section
// under "rules", and its field of Rules.
template <auto Field>
struct RuleKey {
    static constexpr auto FIELD = Field;
    std::string_view id;
};

// The section record of a field of Rules.
template <auto Field>
using SectionOf = typename std::remove_cvref_t<decltype(std::declval<Rules&>().*Field)>::value_type;

// The rules, each its identifier and its field, written once.
namespace rule {

inline constexpr RuleKey<&Rules::function_size> FUNCTION_SIZE{"maintainability/function-size"};
inline constexpr RuleKey<&Rules::function_nesting> FUNCTION_NESTING{"maintainability/function-nesting"};
inline constexpr RuleKey<&Rules::file_size> FILE_SIZE{"maintainability/file-size"};
inline constexpr RuleKey<&Rules::empty_function> EMPTY_FUNCTION{"maintainability/empty-function"};
inline constexpr RuleKey<&Rules::todo_requires_reference> TODO_REQUIRES_REFERENCE{"policy/todo-requires-reference"};
inline constexpr RuleKey<&Rules::parameter_count> PARAMETER_COUNT{"maintainability/parameter-count"};
inline constexpr RuleKey<&Rules::decision_complexity> DECISION_COMPLEXITY{"maintainability/decision-complexity"};
inline constexpr RuleKey<&Rules::return_count> RETURN_COUNT{"maintainability/return-count"};
inline constexpr RuleKey<&Rules::function_statements> FUNCTION_STATEMENTS{"maintainability/function-statements"};
inline constexpr RuleKey<&Rules::no_comments> NO_COMMENTS{"style/no-comments"};
inline constexpr RuleKey<&Rules::accountable_suppression> ACCOUNTABLE_SUPPRESSION{"policy/accountable-suppression"};
inline constexpr RuleKey<&Rules::unused_suppression> UNUSED_SUPPRESSION{"policy/unused-suppression"};
inline constexpr RuleKey<&Rules::restricted_call> RESTRICTED_CALL{"architecture/restricted-call"};
inline constexpr RuleKey<&Rules::no_dynamic_execution> NO_DYNAMIC_EXECUTION{"security/no-dynamic-execution"};
inline constexpr RuleKey<&Rules::direct_environment_read> DIRECT_ENVIRONMENT_READ{"security/direct-environment-read"};
inline constexpr RuleKey<&Rules::explicit_timer_delay> EXPLICIT_TIMER_DELAY{"reliability/explicit-timer-delay"};
inline constexpr RuleKey<&Rules::no_production_log> NO_PRODUCTION_LOG{"logging/no-production-log"};
inline constexpr RuleKey<&Rules::restricted_import> RESTRICTED_IMPORT{"architecture/restricted-import"};
inline constexpr RuleKey<&Rules::dependency_boundary> DEPENDENCY_BOUNDARY{"architecture/dependency-boundary"};
inline constexpr RuleKey<&Rules::forbidden_dependency> FORBIDDEN_DEPENDENCY{"security/forbidden-dependency"};
inline constexpr RuleKey<&Rules::filename_case> FILENAME_CASE{"architecture/filename-case"};

}  // namespace rule

// The identifiers in registry order, which is the order of the fields of Rules.
inline constexpr std::array RULE_IDS = {
    rule::FUNCTION_SIZE.id,
    rule::FUNCTION_NESTING.id,
    rule::FILE_SIZE.id,
    rule::EMPTY_FUNCTION.id,
    rule::TODO_REQUIRES_REFERENCE.id,
    rule::PARAMETER_COUNT.id,
    rule::DECISION_COMPLEXITY.id,
    rule::RETURN_COUNT.id,
    rule::FUNCTION_STATEMENTS.id,
    rule::NO_COMMENTS.id,
    rule::ACCOUNTABLE_SUPPRESSION.id,
    rule::UNUSED_SUPPRESSION.id,
    rule::RESTRICTED_CALL.id,
    rule::NO_DYNAMIC_EXECUTION.id,
    rule::DIRECT_ENVIRONMENT_READ.id,
    rule::EXPLICIT_TIMER_DELAY.id,
    rule::NO_PRODUCTION_LOG.id,
    rule::RESTRICTED_IMPORT.id,
    rule::DEPENDENCY_BOUNDARY.id,
    rule::FORBIDDEN_DEPENDENCY.id,
    rule::FILENAME_CASE.id,
};

namespace detail {

// Every identifier written and none twice.
constexpr bool all_distinct(std::span<const std::string_view> ids) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].empty()) {
            return false;
        }
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            if (ids[i] == ids[j]) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace detail

static_assert(detail::all_distinct(RULE_IDS), "every rule has an identifier of its own");

// The configuration document "trelvane.yaml".
class Config {
public:
    std::uint8_t version = 0;
    Severity fail_on = Severity::Error;
    std::vector<std::string> exclude;
    std::vector<std::string> suites;
    Rules rules;

    // Reads one YAML document as written: suites not expanded, nothing validated.
    static std::expected<Config, ReaderError> parse(std::string_view text);

    // Reads, parses, expands the suites of and validates the file at `path`; errors carry the path as given.
    static std::expected<Config, error::ConfigError> load(const std::filesystem::path& path);
    // As `load`, for the file `name` in `directory`, which is read only when it is a regular file and
    // never through a symbolic link that leads out of the directory; errors carry `directory / name`.
    static std::expected<Config, error::ConfigError> load_inside(const std::filesystem::path& directory,
                                                                 std::string_view name);
    // Applies the suites named in `suites`, in order, to the rules.
    std::expected<void, error::ConfigError> expand_suites();
    // The first failure of the checks that reading cannot express.
    [[nodiscard]] std::expected<void, error::ConfigError> validate() const;
    // The configured exclude patterns, or the built-in ones when none are configured.
    [[nodiscard]] std::vector<std::string> excludes() const;

    friend bool operator==(const Config&, const Config&) = default;

private:
    // The first failure of one section's checks, for `validate`.
    static std::expected<void, error::ConfigError> validate_dependency_boundary_rule(
        const DependencyBoundaryRule& section);
    static std::expected<void, error::ConfigError> validate_forbidden_dependency_rule(
        const ForbiddenDependencyRule& section);
    static std::expected<void, error::ConfigError> validate_filename_case_rule(const FilenameCaseRule& section);
};

}  // namespace trelvane::config
