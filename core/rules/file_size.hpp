#pragma once

#include <cstdint>
#include <vector>

#include "config/config.hpp"
#include "rules/drivers.hpp"
#include "rules/finding.hpp"

namespace trelvane::rules::file_size {

struct FileSize {
    static constexpr const auto& KEY = config::rule::FILE_SIZE;
    static constexpr Metric METRIC = Metric::FileLines;

    // Effective lines of the whole text.
    static std::uint32_t value(const analyzers::SourceFacts& file, const Section<FileSize>& section);
    // The lines of the text, which no effective count exceeds.
    static std::uint32_t bound(const analyzers::SourceFacts& file);
    static std::uint32_t limit(const Section<FileSize>& section) { return section.max_lines; }
};

std::vector<Finding> evaluate(Files files, const config::Config& config, std::vector<Finding> found = {});

}  // namespace trelvane::rules::file_size
