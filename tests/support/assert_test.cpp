/*
 * Checks that TRELVANE_ASSERT evaluates its condition only in builds without NDEBUG, and that a
 * failed condition there dies with a message quoting the condition text.
 */
#include "support/assert.hpp"

#include <gtest/gtest.h>

namespace trelvane {
namespace {

TEST(Assert, AbortsWithTheConditionOnlyWhereChecksAreOn) {
    int evaluated = 0;
    const auto counted = [&evaluated](bool value) {
        ++evaluated;
        return value;
    };
    TRELVANE_ASSERT(counted(true));
#ifdef NDEBUG
    EXPECT_EQ(evaluated, 0);
#else
    EXPECT_EQ(evaluated, 1);
#endif
    const int items = 2;
    EXPECT_DEBUG_DEATH(TRELVANE_ASSERT(items < 2), "assertion failed: items < 2");
}

}  // namespace
}  // namespace trelvane
