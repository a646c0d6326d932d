#include <gtest/gtest.h>

#include "config/config.hpp"

namespace trelvane::config {
namespace {

TEST(Labels, SeverityAndNamingCase) {
    EXPECT_EQ(label(Severity::Off), "off");
    EXPECT_EQ(label(Severity::Info), "info");
    EXPECT_EQ(label(Severity::Warning), "warning");
    EXPECT_EQ(label(Severity::Error), "error");
    EXPECT_LT(Severity::Off, Severity::Info);
    EXPECT_LT(Severity::Warning, Severity::Error);
    EXPECT_EQ(label(NamingCase::Kebab), "kebab-case");
    EXPECT_EQ(label(NamingCase::Snake), "snake_case");
    EXPECT_EQ(label(NamingCase::Camel), "camelCase");
    EXPECT_EQ(label(NamingCase::Pascal), "PascalCase");
}

TEST(Defaults, Lists) {
    EXPECT_EQ(default_markers(), (std::vector<std::string>{"TODO", "FIXME", "HACK", "XXX"}));
    EXPECT_EQ(default_reference_prefixes(), (std::vector<std::string>{"#"}));
    EXPECT_EQ(default_configuration_paths(), (std::vector<std::string>{"**/config.*", "**/config/**"}));
}

TEST(ReaderErrorText, PathAndLocation) {
    EXPECT_EQ(ReaderError("missing field `version`", "", Location{1, 1}).message(), "missing field `version`");
    EXPECT_EQ(ReaderError("x", "rules", Location{2, 8}).message(), "rules: x at line 2 column 8");
    EXPECT_EQ(ReaderError("x", "", std::nullopt).message(), "x");
}

}  // namespace
}  // namespace trelvane::config
