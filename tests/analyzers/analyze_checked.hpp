#pragma once

// The analyzer as the analyzer tests call it: every analysis is also measured by the reference
// meter, and a difference fails the test that analysed the file.

#include <gtest/gtest.h>

#include <expected>
#include <string>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "common/facts_builder.hpp"
#include "reference_meter.hpp"
#include "source/source_file.hpp"

namespace trelvane::testing {

inline std::expected<analyzers::SourceFacts, analyzers::AnalyzerError> analyze_checked(const source::SourceFile& file) {
    auto facts = analyzers::analyze(file);
    if (facts) {
        for (const std::string& difference : reference_differences(*facts)) {
            ADD_FAILURE() << "meter and reference differ: " << difference;
        }
    }
    return facts;
}

// The fact lines of the text analysed as the file at `path`, or the analyzer's message.
inline std::vector<std::string> analyze_text(const std::string& path, std::string text) {
    const auto facts = analyze_checked(source_file(path, std::move(text)));
    if (!facts) {
        return {"analyzer error: " + facts.error().message()};
    }
    return facts_text(*facts);
}

}  // namespace trelvane::testing

namespace trelvane::analyzers {
namespace {

// Declared in the unnamed namespace that the analyzer tests are written in, this is the `analyze`
// their unqualified calls find, so each analysed fixture is also measured by the reference meter.
[[maybe_unused]] std::expected<SourceFacts, AnalyzerError> analyze(const source::SourceFile& file) {
    return testing::analyze_checked(file);
}

}  // namespace
}  // namespace trelvane::analyzers
