// The parsing floor of a scan: reads every source file below a directory, parses it with its
// grammar and walks the whole tree once with a cursor. Prints files, bytes, nodes and seconds. The
// files and their grammars are those the analysis picks, chosen before the clock starts.
#include <tree_sitter/api.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analyzers/languages.hpp"
#include "source/language.hpp"

namespace {

// The grammar that parses the file, or null when its extension selects no language.
const TSLanguage* grammar_for(const std::filesystem::path& path) {
    const auto kind = trelvane::source::kind_from_path(path.native());
    return kind ? trelvane::analyzers::grammar_tables(*kind).grammar() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: floor <directory>\n");
        return 2;
    }
    std::vector<std::pair<std::filesystem::path, const TSLanguage*>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        if (!entry.is_regular_file() || entry.is_symlink()) {
            continue;
        }
        if (const TSLanguage* grammar = grammar_for(entry.path())) {
            files.emplace_back(entry.path(), grammar);
        }
    }
    std::sort(files.begin(), files.end());
    const auto started = std::chrono::steady_clock::now();
    std::size_t bytes = 0;
    std::size_t nodes = 0;
    std::size_t errors = 0;
    for (const auto& [path, grammar] : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        bytes += text.size();
        TSParser* parser = ts_parser_new();
        ts_parser_set_language(parser, grammar);
        TSTree* tree = ts_parser_parse_string(parser, nullptr, text.data(), static_cast<uint32_t>(text.size()));
        ts_parser_delete(parser);
        if (tree == nullptr) {
            continue;
        }
        const TSNode root = ts_tree_root_node(tree);
        if (ts_node_has_error(root)) {
            ++errors;
        }
        TSTreeCursor cursor = ts_tree_cursor_new(root);
        bool done = false;
        while (!done) {
            ++nodes;
            if (ts_tree_cursor_goto_first_child(&cursor)) continue;
            while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
                if (!ts_tree_cursor_goto_parent(&cursor)) {
                    done = true;
                    break;
                }
            }
        }
        ts_tree_cursor_delete(&cursor);
        ts_tree_delete(tree);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("files %zu bytes %zu nodes %zu with-errors %zu seconds %.3f\n", files.size(), bytes, nodes, errors,
                seconds);
    return 0;
}
