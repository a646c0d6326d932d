#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
    NamingCase case_ = NamingCase::Kebab;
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
    // Applies the suites named in `suites`, in order, to the rules.
    std::expected<void, error::ConfigError> expand_suites();
    // The first failure of the checks that reading cannot express.
    [[nodiscard]] std::expected<void, error::ConfigError> validate() const;
    static std::expected<void, error::ConfigError> validate_dependency_boundary_rule(const DependencyBoundaryRule& rule);
    static std::expected<void, error::ConfigError> validate_forbidden_dependency_rule(const ForbiddenDependencyRule& rule);
    static std::expected<void, error::ConfigError> validate_filename_case_rule(const FilenameCaseRule& rule);
    // The configured exclude patterns, or the built-in ones when none are configured.
    [[nodiscard]] std::vector<std::string> excludes() const;

    friend bool operator==(const Config&, const Config&) = default;
};

}  // namespace trelvane::config
