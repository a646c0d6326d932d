#include "rules/scoped.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/facts_builder.hpp"
#include "rules/allow_in.hpp"

namespace trelvane::rules {
namespace {

using testing::source_file;

struct Item {
    std::vector<std::string> paths;
};

TEST(Scoped, LongestMatchingPatternWins) {
    const std::vector<Item> items{{{"src/**/*.tsx"}}, {{"src/ui/**"}}, {{"src/**"}}};
    EXPECT_EQ(scoped::most_specific(items, source_file("src/ui/Button.tsx")), 0U);
    EXPECT_EQ(scoped::most_specific(items, source_file("src/ui/button.ts")), 1U);
    EXPECT_EQ(scoped::most_specific(items, source_file("src/lib/a.ts")), 2U);
    EXPECT_EQ(scoped::most_specific(items, source_file("lib/a.ts")), std::nullopt);
}

TEST(Scoped, TiesGoToTheLaterItem) {
    const std::vector<Item> items{{{"src/**"}}, {{"lib/**", "src/**"}}, {{"a"}}};
    EXPECT_EQ(scoped::most_specific(items, source_file("src/x.py")), 1U);
    EXPECT_EQ(scoped::most_specific(items, source_file("src/a/x.py")), 1U);
    EXPECT_EQ(scoped::most_specific(items, source_file("a/x.py")), 2U);
}

TEST(Scoped, ItemsWithoutPatternsTakeNoPart) {
    const std::vector<Item> items{{{"**"}}, {{}}};
    EXPECT_EQ(scoped::most_specific(items, source_file("x.rs")), 0U);
    EXPECT_EQ(scoped::most_specific(std::vector<Item>{}, source_file("x.rs")), std::nullopt);
    EXPECT_EQ(scoped::specificity({"x.py", "**", "lib/**/x.py"}, "lib/a/x.py"), 11U);
}

TEST(AllowIn, AnyPatternAllows) {
    EXPECT_FALSE(allows({}, "src/a.ts"));
    EXPECT_TRUE(allows({"lib/**", "src/**"}, "src/a.ts"));
    EXPECT_FALSE(allows({"lib/**", "*.py"}, "src/a.ts"));
    EXPECT_TRUE(allows({"**/config.*", "**/config/**"}, "app/config.py"));
    EXPECT_TRUE(allows({"**/config.*", "**/config/**"}, "config/env.py"));
    EXPECT_FALSE(allows({"**/config.*", "**/config/**"}, "app/configuration.py"));
}

}  // namespace
}  // namespace trelvane::rules
