#include "config/reader.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "config/yaml_document.hpp"

namespace trelvane::config::read {
namespace {

// Follows the aliases at indexes 5, 6 and 7 of "[&l [ab, c], *l, *l, *l]", each standing for four
// events and three bytes of text; gives how many were followed before the reader refused one.
std::size_t followed_within(yaml::Extent budget) {
    yaml::Document document = yaml::parse_first_document("[&l [ab, c], *l, *l, *l]");
    Reader reader(document, budget);
    std::size_t followed = 0;
    for (std::size_t alias : {5, 6, 7}) {
        EXPECT_EQ(document.events.at(alias).kind, yaml::EventKind::Alias);
        Read<std::size_t> target = reader.resolve(alias);
        if (!target) {
            EXPECT_TRUE(target.error().is<ReaderError::RepetitionLimit>());
            EXPECT_EQ(target.error().message(), "repetition limit exceeded");
            break;
        }
        EXPECT_EQ(*target, 1u);
        ++followed;
    }
    return followed;
}

TEST(Reader, ExpansionBudgetBoundsEventsAndBytes) {
    EXPECT_EQ(followed_within(expansion_budget), 3u);
    EXPECT_EQ(followed_within({12, 9}), 3u);
    EXPECT_EQ(followed_within({11, 9}), 2u);
    EXPECT_EQ(followed_within({12, 8}), 2u);
    EXPECT_EQ(followed_within({3, 9}), 0u);
}

}  // namespace
}  // namespace trelvane::config::read
