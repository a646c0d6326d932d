#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/section_keys.hpp"
#include "config/sections.hpp"

// The dictionary of the configuration fuzz target against the key tables: it holds every key that a
// record reads and every rule identifier, so that the fuzzer writes them.
namespace trelvane::config::testing {
namespace {

using trelvane::testing::Names;

// Every key of the document, of the rule sections and of their entries, and every rule identifier.
Names accepted_words() {
    Names words;
    for (const auto& field : read::config_table.fields) {
        words.emplace_back(field.key);
    }
    words.insert(words.end(), RULE_IDS.begin(), RULE_IDS.end());
    for (const auto& [id, keys] : trelvane::testing::section_keys()) {
        words.insert(words.end(), keys.keys.begin(), keys.keys.end());
        for (const auto& [list, entry_keys] : keys.entries) {
            words.insert(words.end(), entry_keys.begin(), entry_keys.end());
        }
    }
    std::ranges::sort(words);
    words.erase(std::ranges::unique(words).begin(), words.end());
    return words;
}

TEST(FuzzDictionary, HoldsEveryKeyAndRuleIdentifier) {
    std::ifstream in(std::filesystem::path(TRELVANE_SOURCE_DIR) / "fuzz" / "config.dict");
    ASSERT_TRUE(in.is_open()) << "fuzz/config.dict does not open";
    Names lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    for (const std::string& word : accepted_words()) {
        const auto count = std::ranges::count(lines, "\"" + word + "\"");
        EXPECT_EQ(count, 1) << "fuzz/config.dict has " << count << " lines \"" << word
                            << "\"; every key that a configuration reads and every rule identifier has one";
    }
}

}  // namespace
}  // namespace trelvane::config::testing
