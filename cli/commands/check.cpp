/*
 * Runs the check command. It prepares and scans the workspace, evaluates the configured rules over
 * the scanned files with today's date, and prints each finding to standard output and each scan
 * issue to standard error. It then turns the outcome into an exit status. Scan issues outrank
 * findings, so any issue gives 2 even when findings alone would give 1.
 */
#include <malloc.h>

#include <algorithm>
#include <string>

#include "commands/commands.hpp"
#include "commands/scanned.hpp"
#include "date/date.hpp"
#include "output.hpp"
#include "paths/paths.hpp"
#include "rules/evaluate.hpp"

namespace trelvane::commands::check {

namespace {

ExitStatus status_of(const std::vector<rules::Finding>& findings, const scan::ScanReport& report,
                     trelvane::config::Severity fail_on) {
    if (!report.issues.empty()) {
        return 2;
    }
    // With fail_on set to Off the findings are still printed but never fail the run; otherwise one
    // finding whose severity compares at or above fail_on is enough for 1.
    if (findings.empty() || fail_on == trelvane::config::Severity::Off) {
        return 0;
    }
    const bool fails = std::ranges::any_of(findings, [&](const rules::Finding& f) { return f.severity >= fail_on; });
    return fails ? 1 : 0;
}

}  // namespace

std::optional<ExitStatus> run(Arguments arguments) {
    if (arguments.empty() || arguments[0] != "check") {
        return std::nullopt;
    }
    const auto scanned = prepare_and_scan(arguments.subspan(1));
    if (!scanned) {
        return 2;
    }
    const scan::ScanReport& report = scanned->report;
    const trelvane::config::Config& config = scanned->workspace.config;
    // The date is read before the rule pass, so a clock failure ends the command with 2 before any
    // finding is printed.
    const auto today = date::Date::today();
    if (!today) {
        output::err("Unable to determine the current date.");
        return 2;
    }
    // The scan's freed memory goes back to the system before the rule pass builds its findings.
    ::malloc_trim(0);
    const std::vector<rules::Finding> findings = rules::evaluate(report.files, config, *today);
    for (const rules::Finding& finding : findings) {
        output::out_line([&finding](std::string& line) { rules::append_line(line, finding); });
    }
    for (const scan::ScanIssue& issue : report.issues) {
        output::err(paths::display(issue.path) + ": " + issue.message);
    }
    if (findings.empty() && report.issues.empty()) {
        output::out("No findings.");
    }
    return status_of(findings, report, config.fail_on);
}

}  // namespace trelvane::commands::check
