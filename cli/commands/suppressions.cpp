/*
 * Lists every suppression directive found in the scanned files, one line each, followed by a
 * total, or a single message when there are none. Both outcomes exit 0; only a failed preparation
 * or scan gives 2.
 */
#include "commands/commands.hpp"
#include "commands/scanned.hpp"
#include "output.hpp"
#include "suppression/suppression.hpp"
#include "text/escape.hpp"

namespace trelvane::commands::suppressions {

namespace {

// The path and every text of the directive printed through `text::append_printable`.
std::string listing_line(const suppression::Suppression& s) {
    std::string line;
    text::append_printable(line, s.file.display());
    // The line is laid out as path:line, the directive word, the rules, optional owner= and
    // expires=, then " -- " and the justification.
    line += ":" + std::to_string(s.line) + " ";
    line += s.kind == suppression::SuppressionKind::NextLine ? suppression::NEXT_LINE_WORD
                                                             : suppression::ENCLOSING_WORD;
    line += ' ';
    // Rule names are joined by commas with no spaces, each escaped on its own; the comma goes
    // before every name but the first.
    for (std::size_t i = 0; i < s.rules.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        text::append_printable(line, s.rules[i]);
    }
    if (s.owner) {
        line += " owner=";
        text::append_printable(line, *s.owner);
    }
    if (s.expires) {
        line += " expires=";
        text::append_printable(line, *s.expires);
    }
    line += " -- ";
    // A missing justification prints a placeholder, so every line keeps the " -- " separator
    // followed by some text.
    text::append_printable(line, s.justification ? std::string_view(*s.justification) : "(no justification)");
    return line;
}

}  // namespace

std::optional<ExitStatus> run(Arguments arguments) {
    if (arguments.empty() || arguments[0] != "suppressions") {
        return std::nullopt;
    }
    const auto scanned = prepare_and_scan(arguments.subspan(1));
    if (!scanned) {
        return 2;
    }
    const scan::ScanReport& report = scanned->report;
    const std::vector<suppression::Suppression> found = suppression::collect(report.files);
    if (found.empty()) {
        output::out("No suppressions.");
        return 0;
    }
    for (const suppression::Suppression& s : found) {
        output::out(listing_line(s));
    }
    // The leading newline leaves a blank line between the listing and the total.
    output::out("\n" + std::to_string(found.size()) + " suppressions.");
    return 0;
}

}  // namespace trelvane::commands::suppressions
