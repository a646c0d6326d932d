/*
 * Compares a file's effective line count with the section's max_lines, using the raw line span as
 * a cheap bound that lets files already within the limit skip the count.
 */
#include "rules/file_size.hpp"

#include "rules/line_count.hpp"

namespace trelvane::rules::file_size {

std::uint32_t FileSize::value(const analyzers::SourceFacts& file, const Section<FileSize>& section) {
    // The range from 0 to the text's size covers the whole file; blank and comment lines are
    // dropped as the section asks.
    return line_count::effective_line_count(file, 0, file.file().text().size(), section.skip_blank_lines,
                                            section.skip_comments);
}

std::uint32_t FileSize::bound(const analyzers::SourceFacts& file) {
    return line_count::line_span(file.file(), 0, file.file().text().size());
}

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found) {
    return evaluate_rule<FileSize>(config, std::move(found), [files](const Section<FileSize>& section, Report& report) {
        evaluate_file_limit_rule<FileSize>(files, section, report);
    });
}

}  // namespace trelvane::rules::file_size
