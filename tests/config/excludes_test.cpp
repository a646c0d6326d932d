/*
 * Checks that a default Config reports the twelve built-in exclude patterns and that a configured
 * exclude list replaces them outright.
 */
#include "config/excludes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.hpp"

namespace trelvane::config {
namespace {

using Texts = std::vector<std::string>;

TEST(Excludes, BuiltInListUnlessConfigured) {
    const Texts built_in = {".git",  ".mypy_cache", ".next", ".tox",         ".venv",  "__pycache__",
                            "build", "coverage",    "dist",  "node_modules", "target", "vendor"};
    Config config;
    EXPECT_EQ(config.excludes(), built_in);
    EXPECT_EQ(DEFAULT_EXCLUDES.size(), built_in.size());

    config.exclude = {"dist"};
    EXPECT_EQ(config.excludes(), Texts{"dist"});

    // Globs, duplicates and padded text come back exactly as written, so excludes() neither trims,
    // deduplicates nor sorts a configured list.
    config.exclude = {"b/**", "a", "a", " x "};
    EXPECT_EQ(config.excludes(), (Texts{"b/**", "a", "a", " x "}));
}

}  // namespace
}  // namespace trelvane::config
