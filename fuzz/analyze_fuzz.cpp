// Fuzzes one source file through the whole per-file pipeline: the first byte picks the file's
// extension among all that select a language (in the order of source::LANGUAGES), the rest is the
// file text; the measures of an analysed file's functions must agree with the reference
// meter of the analyzer tests, and the file then goes through suppression collection and the rule
// pass with every rule enabled at tight limits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "config/config.hpp"
#include "date/date.hpp"
#include "reference_meter.hpp"
#include "rules/evaluate.hpp"
#include "rules/registry.hpp"
#include "source/source_file.hpp"
#include "suppression/suppression.hpp"
#include "text/unicode.hpp"

namespace {

using namespace trelvane;

config::Config every_rule() {
    using config::Severity;
    config::Config c;
    c.version = 1;
    auto& r = c.rules;
    r.function_size = config::LineLimitRule{Severity::Error, 3, true, true};
    r.function_nesting = config::FunctionNestingRule{Severity::Error, 1};
    r.file_size = config::LineLimitRule{Severity::Warning, 10, false, false};
    r.empty_function = config::EmptyFunctionRule{Severity::Info, {"noop"}};
    r.todo_requires_reference = config::TodoRequiresReferenceRule{Severity::Info, config::default_markers(),
                                                                  config::default_reference_prefixes()};
    r.parameter_count = config::ParameterCountRule{Severity::Error, 1};
    r.decision_complexity = config::DecisionComplexityRule{Severity::Error, 2};
    r.return_count = config::ReturnCountRule{Severity::Error, 1};
    r.function_statements = config::FunctionStatementsRule{Severity::Error, 2};
    r.no_comments = config::NoCommentsRule{Severity::Info, false};
    r.accountable_suppression = config::AccountableSuppressionRule{Severity::Error, true, true};
    r.unused_suppression = config::UnusedSuppressionRule{Severity::Warning};
    r.restricted_call = config::RestrictedCallRule{Severity::Error, {{"f", {"a/**"}}, {"x.y", {}}}};
    r.no_dynamic_execution = config::NoDynamicExecutionRule{Severity::Error};
    r.direct_environment_read = config::DirectEnvironmentReadRule{Severity::Error, {}};
    r.explicit_timer_delay = config::ExplicitTimerDelayRule{Severity::Error};
    r.no_production_log = config::NoProductionLogRule{Severity::Error, {}};
    r.restricted_import = config::RestrictedImportRule{Severity::Error, {{"os", {}}, {"fs", {"*.ts"}}}};
    r.dependency_boundary = config::DependencyBoundaryRule{
        Severity::Error, {{"core", {"src/**"}, {"core"}}, {"ui", {"**/f.*"}, {"ui", "react"}}}};
    r.forbidden_dependency = config::ForbiddenDependencyRule{Severity::Error, {{"lodash", {}}, {"serde", {}}}};
    r.filename_case = config::FilenameCaseRule{Severity::Error, {{{"src/**"}, config::NamingCase::Pascal}}, {}};
    // A rule added without a section here would never be fuzzed.
    for (const auto& row : rules::registry::RULE_REGISTRY) {
        if (row.severity(c) == Severity::Off) {
            std::fprintf(stderr, "every_rule() leaves %.*s off\n", static_cast<int>(row.id.size()), row.id.data());
            std::abort();
        }
    }
    return c;
}

// "src/f.{extension}" for every extension of every language.
std::vector<std::string> source_paths() {
    std::vector<std::string> paths;
    for (const source::LanguageExtensions& row : source::LANGUAGES) {
        for (const source::Extension& extension : row.extensions) {
            paths.push_back("src/f." + std::string(extension.text));
        }
    }
    return paths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    static const config::Config config = every_rule();
    static const std::vector<std::string> paths = source_paths();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (!text::is_valid_utf8(text)) {
        return 0;
    }
    auto file = source::SourceFile::create(paths[data[0] % paths.size()], text);
    if (!file) {
        return 0;
    }
    auto facts = analyzers::analyze(*file);
    if (!facts) {
        (void)facts.error().message();
        return 0;
    }
    // The reference recurses with the depth of the tree and passes over trees deeper than it allows.
    for (const std::string& difference : testing::reference_differences(*facts)) {
        std::fprintf(stderr, "meter and reference differ: %s\n", difference.c_str());
        std::abort();
    }
    const std::vector<analyzers::SourceFacts> files{std::move(*facts)};
    (void)suppression::collect(files);
    const date::Date today{2026, 12, 14};
    for (const auto& finding : rules::evaluate(files, config, today)) {
        (void)finding.message();
    }
    return 0;
}
