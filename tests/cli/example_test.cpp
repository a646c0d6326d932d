#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/run_trelvane.hpp"
#include "common/fixture_tree.hpp"

namespace trelvane {
namespace {

namespace fs = std::filesystem;

// The indented block after "It prints:" in the README, unindented.
std::string documented_output(const fs::path& readme) {
    std::ifstream in(readme);
    std::string line;
    std::string out;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            inside = line == "It prints:";
            continue;
        }
        if (line.starts_with("    ")) {
            out += line.substr(4) + "\n";
        } else if (!out.empty()) {
            break;
        }
    }
    return out;
}

TEST(Example, PrintsTheFindingsShownInTheReadme) {
    const fs::path top(TRELVANE_SOURCE_DIR);
    const std::string expected = documented_output(top / "README.md");
    ASSERT_FALSE(expected.empty());
    testing::FixtureTree scratch;
    EXPECT_EQ(testing::run_trelvane(top / "examples", {"check"}, scratch.root()),
              (testing::RunResult{expected, "", 1}));
}

}  // namespace
}  // namespace trelvane
