/*
 * Config::load on paths that cannot be read. The message starts with the path exactly as passed,
 * with "no-such-dir/../" kept, followed by the system's description of the failure. A file whose
 * bytes are not UTF-8 fails in the same way.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/config.hpp"
#include "discovery/fixture_tree.hpp"

namespace trelvane::config {
namespace {

using error::ConfigError;

std::string load_error(const std::filesystem::path& path) {
    const auto loaded = Config::load(path);
    return loaded ? std::string("loaded") : loaded.error().message();
}

TEST(Load, ReadFailuresCarryThePathAsGiven) {
    const testing::FixtureTree tree;
    EXPECT_EQ(load_error(tree.path("missing/trelvane.yaml")),
              tree.path("missing/trelvane.yaml").string() + ": No such file or directory");
    EXPECT_EQ(load_error("no-such-dir/../trelvane-missing.yaml"),
              "no-such-dir/../trelvane-missing.yaml: No such file or directory");
    EXPECT_EQ(load_error(tree.mkdir("conf")), tree.path("conf").string() + ": Is a directory");
    EXPECT_EQ(load_error(tree.write("bad.yaml", "version: 1\n# \xff\xfe\n")),
              tree.path("bad.yaml").string() + ": stream did not contain valid UTF-8");

    // A directory given as the file yields the ConfigError::Read variant, not just a message.
    const auto loaded = Config::load(tree.path("conf"));
    ASSERT_FALSE(loaded.has_value());
    EXPECT_TRUE(loaded.error().is<ConfigError::Read>());
}

}  // namespace
}  // namespace trelvane::config
