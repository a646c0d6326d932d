/*
 * Splits docs/rules.md into "## " sections, then extracts rule identifiers from backticked
 * headings, tables by the first cell of their header, and fenced example blocks by their info
 * string. The RulesDoc fixture reads the page afresh for each test. Tests compare the rule
 * sections with config::RULE_IDS, in-page links with heading anchors, and key tables with
 * testing::section_keys(). They also check the recommended@1 table against the configuration the
 * suite expands to, and each example's text output against what the binary prints on its files in
 * a new repository.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/run_trelvane.hpp"
#include "common/fixture_tree.hpp"
#include "common/section_keys.hpp"
#include "config/config.hpp"
#include "config/sections.hpp"

// docs/rules.md against the code: a section per rule in registry order, the keys that each section
// accepts, and the lines that each example prints.
namespace trelvane {
namespace {

namespace fs = std::filesystem;

using testing::Names;

// One "## " section of the page: its heading, the line it stands on, and the lines below it.
struct PageSection {
    std::string heading;
    // One-based line number of the heading, used in failure messages.
    std::size_t line = 0;
    std::vector<std::string> body;
};

std::vector<PageSection> read_page(const fs::path& page) {
    std::ifstream in(page);
    std::vector<PageSection> sections;
    std::string line;
    std::size_t number = 0;
    // True between an opening and a closing ``` line, so "## " lines inside code examples do not
    // start sections. The fence lines themselves stay in the body, where example_of looks for
    // them.
    bool fenced = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.starts_with("```")) {
            fenced = !fenced;
        }
        if (!fenced && line.starts_with("## ")) {
            // The heading keeps its text without "## ". Lines before the first heading belong to
            // no section and are dropped.
            sections.push_back({line.substr(3), number, {}});
        } else if (!sections.empty()) {
            sections.back().body.push_back(line);
        }
    }
    return sections;
}

// The identifier of a rule section's heading, "`category/name`"; none for other headings.
std::optional<std::string> rule_of(const PageSection& section) {
    const std::string& h = section.heading;
    // "`a`" yields "a". A heading of only one or two backticks yields none rather than an empty
    // identifier.
    if (h.size() > 2 && h.front() == '`' && h.back() == '`') {
        return h.substr(1, h.size() - 2);
    }
    return std::nullopt;
}

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    // Only spaces are trimmed. An empty or all-blank text gives an empty string.
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

// The cells of a table row "| a | b |", trimmed.
Names cells_of(std::string_view row) {
    Names cells;
    // Each cell is the text between two consecutive pipes, and text after the last pipe is
    // ignored. So "| a | b |" gives a and b, while a row missing its closing pipe loses its last
    // cell.
    for (auto start = row.find('|'); start != std::string_view::npos;) {
        const auto end = row.find('|', start + 1);
        if (end == std::string_view::npos) {
            break;
        }
        cells.push_back(trim(row.substr(start + 1, end - start - 1)));
        start = end;
    }
    return cells;
}

// A cell's text without the backticks around it: "`max-lines`" is "max-lines".
std::string unquoted(const std::string& cell) {
    return cell.size() > 2 && cell.front() == '`' && cell.back() == '`' ? cell.substr(1, cell.size() - 2) : cell;
}

std::string first_cell(const std::string& row) {
    const Names cells = cells_of(row);
    return cells.empty() ? std::string() : unquoted(cells.front());
}

using Table = std::vector<Names>;

// The rows, each its cells, of every table whose header's first cell is `header`, in page order.
std::vector<Table> table_rows(const std::vector<std::string>& body, std::string_view header) {
    std::vector<Table> found;
    // i + 1 < body.size() keeps body[i + 1] in range. A table needs a header row whose unquoted
    // first cell equals header, directly followed by a "| ---" separator.
    for (std::size_t i = 0; i + 1 < body.size(); ++i) {
        if (!body[i].starts_with("|") || first_cell(body[i]) != header || !body[i + 1].starts_with("| ---")) {
            continue;
        }
        Table rows;
        // Rows run until the first line not starting with "|". The outer ++i then skips that line,
        // which cannot start a table anyway.
        for (i += 2; i < body.size() && body[i].starts_with("|"); ++i) {
            rows.push_back(cells_of(body[i]));
        }
        found.push_back(std::move(rows));
    }
    return found;
}

// The first cells of the rows of every table whose header's first cell is `header`, in page order.
std::vector<Names> tables(const std::vector<std::string>& body, std::string_view header) {
    std::vector<Names> found;
    for (const Table& rows : table_rows(body, header)) {
        Names& firsts = found.emplace_back();
        for (const Names& cells : rows) {
            // A row with no cells still adds an empty name, so positions stay aligned with the
            // table's rows.
            firsts.push_back(cells.empty() ? std::string() : unquoted(cells.front()));
        }
    }
    return found;
}

// The files of a section's example, by repository-relative path, and its "text output" block.
struct Example {
    std::vector<std::pair<std::string, std::string>> files;
    std::optional<std::string> output;
};

Example example_of(const std::vector<std::string>& body) {
    Example example;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Bare ``` lines only close blocks, so only an opening fence with an info string starts
        // one.
        if (!body[i].starts_with("```") || body[i].size() == 3) {
            continue;
        }
        const std::string info = body[i].substr(3);
        std::string text;
        // Gathers lines up to the closing fence, each with its newline restored. An unclosed fence
        // runs to the end of the section.
        for (++i; i < body.size() && body[i] != "```"; ++i) {
            text += body[i] + "\n";
        }
        // "text output" marks the expected output, and a later such block replaces an earlier one.
        // For any other info string, the text after its first blank is the file path. A fence with
        // no blank is ignored.
        if (info == "text output") {
            example.output = text;
        } else if (const auto blank = info.find(' '); blank != std::string::npos) {
            example.files.emplace_back(info.substr(blank + 1), text);
        }
    }
    return example;
}

std::string joined(const Names& names) {
    std::string text;
    for (const std::string& name : names) {
        // Items are separated by ", " and bracketed: {"a", "b"} prints "[a, b]" and an empty list
        // prints "[]".
        text += (text.empty() ? "" : ", ") + name;
    }
    return "[" + text + "]";
}

// What differs between the keys that the page lists and those that the code accepts.
std::string key_difference(const Names& documented, const Names& accepted) {
    Names missing;
    Names unknown;
    // missing collects accepted keys the page omits, and unknown collects listed keys the code
    // rejects.
    std::ranges::copy_if(accepted, std::back_inserter(missing),
                         [&](const std::string& k) { return std::ranges::count(documented, k) == 0; });
    std::ranges::copy_if(documented, std::back_inserter(unknown),
                         [&](const std::string& k) { return std::ranges::count(accepted, k) == 0; });
    std::ostringstream out;
    out << "docs/rules.md lists " << joined(documented) << ", the section accepts " << joined(accepted);
    if (!missing.empty()) {
        out << "; not documented: " << joined(missing);
    }
    if (!unknown.empty()) {
        out << "; not accepted: " << joined(unknown);
    }
    // Callers use this only after the lists compared unequal. With nothing missing or unknown, the
    // same names must stand in a different order or count.
    if (missing.empty() && unknown.empty()) {
        out << "; the order differs";
    }
    return out.str();
}

// A heading names a rule only if its identifier appears in config::RULE_IDS.
bool is_rule(std::string_view id) { return std::ranges::count(config::RULE_IDS, id) != 0; }

class RulesDoc : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the page is read once per test. A missing file
    // gives an empty page, which the tests report through their empty or not-found assertions.
    const std::vector<PageSection> page = read_page(fs::path(TRELVANE_SOURCE_DIR) / "docs" / "rules.md");

    // The sections that name a rule, in page order.
    [[nodiscard]] std::vector<std::pair<std::string, const PageSection*>> rule_sections() const {
        std::vector<std::pair<std::string, const PageSection*>> found;
        for (const PageSection& section : page) {
            if (auto id = rule_of(section)) {
                // The pointers refer into page, which lives as long as the fixture and so outlasts
                // the returned vector.
                found.emplace_back(std::move(*id), &section);
            }
        }
        return found;
    }
};

TEST_F(RulesDoc, EveryRuleHasOneSectionInRegistryOrder) {
    const auto sections = rule_sections();
    ASSERT_FALSE(sections.empty()) << "docs/rules.md has no rule sections";
    Names documented;
    // Only real rule identifiers are collected here; EverySectionNamesARule reports the other
    // headings.
    for (const auto& [id, section] : sections) {
        if (is_rule(id)) {
            documented.push_back(id);
        }
    }
    for (const std::string_view id : config::RULE_IDS) {
        const auto count = std::ranges::count(documented, id);
        EXPECT_EQ(count, 1) << "docs/rules.md has " << count << " sections for the rule " << id
                            << "; every rule has exactly one, headed \"## `" << id << "`\"";
    }
    // RULE_IDS is filtered to the documented rules, so a rule with no section is reported by the
    // count check alone and not again as an order failure.
    Names in_order(config::RULE_IDS.begin(), config::RULE_IDS.end());
    std::erase_if(in_order, [&](const std::string& id) { return std::ranges::count(documented, id) == 0; });
    EXPECT_EQ(documented, in_order) << "docs/rules.md: the rule sections stand out of registry order";
}

TEST_F(RulesDoc, EverySectionNamesARule) {
    for (const auto& [id, section] : rule_sections()) {
        EXPECT_TRUE(is_rule(id)) << "docs/rules.md line " << section->line << ": the section \"## " << section->heading
                                 << "\" names no rule; there is no rule " << id;
    }
}

// The anchor of a heading as Markdown renderers make it: lower case, punctuation other than "-" and
// "_" dropped, blanks turned into "-".
std::string anchor_of(const std::string& heading) {
    // "The recommended@1 suite" becomes "the-recommended1-suite", and "`category/name`" becomes
    // "categoryname", since backticks and "/" are dropped.
    std::string anchor;
    for (const char c : heading) {
        if (c == ' ') {
            anchor += '-';
        } else if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_') {
            anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return anchor;
}

TEST_F(RulesDoc, LinksWithinThePageLeadToSections) {
    Names anchors;
    for (const PageSection& section : page) {
        anchors.push_back(anchor_of(section.heading));
    }
    for (const PageSection& section : page) {
        for (const std::string& line : section.body) {
            // Each "](#" starts an in-page link, and at + 3 skips those three characters. The
            // anchor must equal exactly one heading's anchor, so two headings that share an anchor
            // make every link to them fail.
            for (auto at = line.find("](#"); at != std::string::npos; at = line.find("](#", at + 1)) {
                const auto end = line.find(')', at);
                const std::string anchor = line.substr(at + 3, end - at - 3);
                EXPECT_EQ(std::ranges::count(anchors, anchor), 1)
                    << "docs/rules.md, section \"" << section.heading << "\": the link #" << anchor
                    << " leads to no section";
            }
        }
    }
}

TEST_F(RulesDoc, KeyTablesListTheKeysThatEachSectionAccepts) {
    const auto accepted = testing::section_keys();
    for (const auto& [id, section] : rule_sections()) {
        // Rules that section_keys does not know are skipped.
        const auto code = accepted.find(id);
        if (code == accepted.end()) {
            continue;
        }
        const auto key_tables = tables(section->body, "Key");
        ASSERT_FALSE(key_tables.empty()) << "rule " << id << ": docs/rules.md has no key table";
        // Only the first Key table counts, and vector equality includes order, so the table must
        // list keys in the code's order.
        EXPECT_EQ(key_tables.front(), code->second.keys)
            << "rule " << id << ": " << key_difference(key_tables.front(), code->second.keys);
        const auto entry_tables = tables(section->body, "Entry key");
        Names lists;
        for (const auto& [list, keys] : code->second.entries) {
            lists.push_back(list);
        }
        // Entry tables pair with the code's entry lists by position. The count has to match before
        // the loop below indexes both, so ASSERT ends the test here.
        ASSERT_EQ(entry_tables.size(), lists.size())
            << "rule " << id << ": docs/rules.md has " << entry_tables.size()
            << " entry-key tables, the section has lists of entries " << joined(lists);
        for (std::size_t i = 0; i < lists.size(); ++i) {
            EXPECT_EQ(entry_tables[i], code->second.entries[i].second)
                << "rule " << id << ", entries of `" << lists[i]
                << "`: " << key_difference(entry_tables[i], code->second.entries[i].second);
        }
    }
}

// The settings of a row of the suite table, each "key: value" between backticks; none for "severity
// only".
Names settings_of(const std::string& cell) {
    Names settings;
    // Takes the text inside each pair of backticks: "`max: 3`, `min: 1`" gives "max: 3" and "min:
    // 1". A final unpaired backtick is ignored.
    for (auto open = cell.find('`'); open != std::string::npos;) {
        const auto close = cell.find('`', open + 1);
        if (close == std::string::npos) {
            break;
        }
        settings.push_back(cell.substr(open + 1, close - open - 1));
        open = cell.find('`', close + 1);
    }
    return settings;
}

// Whether `a` and `b` hold the same section of the rule `id`.
template <class... S>
bool same_section(std::tuple<S...>* /*sections*/, std::string_view id, const config::Rules& a, const config::Rules& b) {
    // Folds over every section type S in the tuple. The result is true only when some S has KEY.id
    // equal to id and the member at KEY.FIELD compares equal in a and b. An id that matches no S
    // gives false.
    return ((S::KEY.id == id && a.*(S::KEY.FIELD) == b.*(S::KEY.FIELD)) || ...);
}

TEST_F(RulesDoc, SuiteTableShowsWhatTheSuiteSets) {
    // The section is found by its exact heading text.
    const auto suite_section = std::ranges::find(page, "The recommended@1 suite", &PageSection::heading);
    ASSERT_NE(suite_section, page.end()) << "docs/rules.md has no section \"## The recommended@1 suite\"";
    const auto suite_tables = table_rows(suite_section->body, "Rule");
    ASSERT_EQ(suite_tables.size(), 1U) << "docs/rules.md, the recommended@1 suite: " << suite_tables.size()
                                       << " tables headed \"| Rule |\", not one";
    const auto rule_of_row = [](const Names& cells) { return cells.empty() ? std::string() : unquoted(cells.front()); };
    Names rows;
    std::ranges::transform(suite_tables.front(), std::back_inserter(rows), rule_of_row);
    EXPECT_EQ(rows, Names(config::RULE_IDS.begin(), config::RULE_IDS.end()))
        << "docs/rules.md, the recommended@1 suite: the table's rows are not one per rule in registry order";

    // Both the parse and the suite expansion must succeed before suite->rules is compared below.
    auto suite = config::Config::parse("version: 1\nsuites: [recommended@1]\n");
    ASSERT_TRUE(suite.has_value() && suite->expand_suites().has_value());
    const auto accepted = testing::section_keys();
    for (const Names& cells : suite_tables.front()) {
        const std::string id = rule_of_row(cells);
        const auto code = accepted.find(id);
        // Rows for rules unknown to section_keys, or with no second cell, have nothing to compare.
        if (code == accepted.end() || cells.size() < 2) {
            continue;
        }
        const Names settings = settings_of(cells[1]);
        EXPECT_TRUE(!settings.empty() || cells[1] == "severity only")
            << "rule " << id << ": the recommended@1 table shows \"" << cells[1]
            << "\", neither settings in backticks nor \"severity only\"";
        Names keys;
        // Each row becomes a configuration of its own, with severity error plus the row's
        // settings. For rule r and `max: 3` that gives "version: 1\nrules:\n  r:\n    severity:
        // error\n    max: 3\n".
        std::string section = "version: 1\nrules:\n  " + id + ":\n    severity: error\n";
        for (const std::string& setting : settings) {
            keys.push_back(setting.substr(0, setting.find(':')));
            section += "    " + setting + "\n";
        }
        // The table covers every accepted key but the first, which the failure message calls
        // severity. The keys must appear in the code's order.
        const Names settable(code->second.keys.begin() + 1, code->second.keys.end());
        EXPECT_EQ(keys, settable) << "rule " << id << ", the recommended@1 table (every key but severity): "
                                  << key_difference(keys, settable);
        const auto written = config::Config::parse(section);
        if (!written) {
            ADD_FAILURE() << "rule " << id
                          << ": the recommended@1 table's settings do not read: " << written.error().message() << "\n"
                          << section;
            continue;
        }
        // The null pointer only carries the section types for same_section to expand over. The
        // rule's section member must compare equal between the row's configuration and the
        // suite's.
        EXPECT_TRUE(same_section(static_cast<config::read::Sections*>(nullptr), id, written->rules, suite->rules))
            << "rule " << id << ": the recommended@1 table shows " << cells[1]
            << ", the suite sets otherwise; the row read as\n"
            << section;
    }
}

// The output lines in which `printed` differs from `shown`, by line number.
std::string line_difference(const std::string& shown, const std::string& printed) {
    std::istringstream a(shown);
    std::istringstream b(printed);
    std::ostringstream out;
    std::string x;
    std::string y;
    // Walks both texts line by line until both run out. A line present on one side only is
    // reported against "nothing".
    for (std::size_t line = 1;; ++line) {
        const bool more_a = static_cast<bool>(std::getline(a, x));
        const bool more_b = static_cast<bool>(std::getline(b, y));
        if (!more_a && !more_b) {
            break;
        }
        if (!more_a || !more_b || x != y) {
            out << "\n  output line " << line << ": docs/rules.md shows " << (more_a ? "\"" + x + "\"" : "nothing")
                << ", trelvane check prints " << (more_b ? "\"" + y + "\"" : "nothing");
        }
    }
    return out.str();
}

// Writes the example's files into a repository with ".git" at its top, runs `trelvane check` in the
// directory of its first file (its trelvane.yaml) and compares what it prints with the output shown.
void expect_shown_output(const std::string& where, const Example& example) {
    testing::FixtureTree repository;
    // The .git directory marks the repository top, where the configuration search stops.
    repository.mkdir(".git");
    for (const auto& [path, text] : example.files) {
        repository.write(path, text);
    }
    testing::FixtureTree scratch;
    // check runs in the directory of the first file. For "trelvane.yaml", parent_path is empty, so
    // the run starts at the repository root.
    const fs::path config_directory = fs::path(example.files.front().first).parent_path();
    const testing::RunResult run = testing::run_trelvane(repository.root() / config_directory, {"check"},
                                                         scratch.root());
    // Dereferencing output relies on both callers having checked that a text output block exists.
    EXPECT_EQ(run.out, *example.output) << where << ": the example's output differs"
                                        << line_difference(*example.output, run.out)
                                        << (run.err.empty() ? "" : "\n  standard error: " + run.err);
}

TEST_F(RulesDoc, ExamplesShowWhatCheckPrints) {
    for (const auto& [id, section] : rule_sections()) {
        if (!is_rule(id)) {
            continue;
        }
        const Example example = example_of(section->body);
        // A rule's example must begin with a top-level trelvane.yaml, so check runs at the
        // repository root.
        if (example.files.empty() || example.files.front().first != "trelvane.yaml") {
            ADD_FAILURE() << "rule " << id << ": the example's first file is not trelvane.yaml";
            continue;
        }
        if (!example.output) {
            ADD_FAILURE() << "rule " << id << ": the example has no \"text output\" block";
            continue;
        }
        // The output must contain at least one "[id]" tag, so a section whose example shows only
        // other rules' findings fails.
        EXPECT_NE(example.output->find("[" + id + "]"), std::string::npos)
            << "rule " << id << ": the example shows no finding of the rule";
        expect_shown_output("rule " + id, example);
    }
}

// Sections other than the rules' may show an example too; its trelvane.yaml may stand below the top.
TEST_F(RulesDoc, OtherExamplesShowWhatCheckPrints) {
    for (const PageSection& section : page) {
        const Example example = example_of(section.body);
        // Rule sections are covered by the test above, and sections without a text output block
        // have nothing to run.
        if (rule_of(section) || !example.output) {
            continue;
        }
        const std::string where = "section \"" + section.heading + "\"";
        if (example.files.empty() || fs::path(example.files.front().first).filename() != "trelvane.yaml") {
            ADD_FAILURE() << where << ": the example's first file is not a trelvane.yaml";
            continue;
        }
        expect_shown_output(where, example);
    }
}

}  // namespace
}  // namespace trelvane
