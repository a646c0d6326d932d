// The parsing floor of a scan: reads every source file below a directory, parses it with its
// grammar and walks the whole tree once with a cursor. Prints files, bytes, nodes and seconds.
#include <tree_sitter/api.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern "C" {
const TSLanguage* tree_sitter_javascript();
const TSLanguage* tree_sitter_typescript();
const TSLanguage* tree_sitter_tsx();
const TSLanguage* tree_sitter_python();
const TSLanguage* tree_sitter_rust();
}

namespace {

const TSLanguage* grammar_for(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".js" || ext == ".cjs" || ext == ".mjs" || ext == ".jsx") return tree_sitter_javascript();
    if (ext == ".py" || ext == ".pyi") return tree_sitter_python();
    if (ext == ".rs") return tree_sitter_rust();
    if (ext == ".tsx") return tree_sitter_tsx();
    if (ext == ".ts" || ext == ".cts" || ext == ".mts") return tree_sitter_typescript();
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: floor <directory>\n");
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        if (entry.is_regular_file() && !entry.is_symlink() && grammar_for(entry.path()) != nullptr) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    const auto started = std::chrono::steady_clock::now();
    std::size_t bytes = 0;
    std::size_t nodes = 0;
    std::size_t errors = 0;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        bytes += text.size();
        TSParser* parser = ts_parser_new();
        ts_parser_set_language(parser, grammar_for(path));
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
