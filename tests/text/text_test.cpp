#include <gtest/gtest.h>

#include "paths/order.hpp"
#include "text/unicode.hpp"

namespace trelvane {
namespace {

TEST(Utf8, ValidatesAndReplaces) {
    EXPECT_TRUE(text::is_valid_utf8("plain \xC3\xA9 \xF0\x9F\x98\x80"));
    for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80"}) {
        EXPECT_FALSE(text::is_valid_utf8(bad)) << bad;
    }
    EXPECT_EQ(text::lossy_utf8("a\xE2\x82" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(text::lossy_utf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Unicode, Properties) {
    EXPECT_TRUE(text::is_alphabetic(U'é'));
    EXPECT_TRUE(text::is_alphabetic(U'ж'));
    EXPECT_FALSE(text::is_alphabetic(U'$'));
    EXPECT_TRUE(text::is_numeric(U'٣'));
    EXPECT_TRUE(text::is_numeric(U'Ⅻ'));
    EXPECT_TRUE(text::is_numeric(U'½'));
    EXPECT_FALSE(text::is_numeric(U'a'));
    EXPECT_TRUE(text::is_white_space(0x85));
    EXPECT_TRUE(text::is_white_space(0x3000));
    EXPECT_FALSE(text::is_white_space(0x200B));
    EXPECT_EQ(text::trim("\xC2\xA0 a b\t\xE3\x80\x80"), "a b");
    EXPECT_TRUE(text::is_blank(" \t\xE2\x80\xA8"));
    EXPECT_FALSE(text::is_blank(" x "));
}

TEST(PathOrder, ComparesByComponents) {
    EXPECT_TRUE(paths::compare(std::string_view("a/b.ts"), std::string_view("a.b.ts")) < 0);
    EXPECT_TRUE(paths::compare(std::string_view("a/b"), std::string_view("a/b/c")) < 0);
    EXPECT_TRUE(paths::compare(std::string_view("a//b"), std::string_view("a/b")) == 0);
    EXPECT_TRUE(paths::compare(std::string_view("a/./b"), std::string_view("a/b")) == 0);
    EXPECT_TRUE(paths::compare(std::string_view("b"), std::string_view("a/z")) > 0);
    EXPECT_TRUE(paths::compare(std::string_view("A"), std::string_view("a")) < 0);
}

}  // namespace
}  // namespace trelvane
