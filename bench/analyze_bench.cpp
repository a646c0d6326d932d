// Times `analyzers::analyze` on a set of source files against the floor of the same work: creating a
// parser for the file's grammar, parsing the file and walking its whole tree once with a tree
// cursor; then the rule pass with the "recommended@1" settings over the facts of all those files.
//
// Usage: bench_analyze [--rounds N] <file or directory>...
// Directories are searched for files of every analysed language (pass a per-language part of a
// corpus to measure one language). Files that do not parse cleanly are left out, so both sides do
// the same work. A corpus of real Rust files can be recovered from an installed rustdoc with
// bench/extract_rustdoc_sources.py.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analyzers/analyzers.hpp"
#include "analyzers/languages.hpp"
#include "analyzers/tree.hpp"
#include "config/config.hpp"
#include "date/date.hpp"
#include "rules/evaluate.hpp"
#include "source/source_file.hpp"
#include "suites/suites.hpp"

namespace {

using trelvane::source::SourceFile;

std::vector<std::filesystem::path> source_files(const std::vector<std::string>& roots) {
    std::vector<std::filesystem::path> out;
    for (const auto& root : roots) {
        if (std::filesystem::is_directory(root)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
                if (entry.is_regular_file() && trelvane::source::language_from_path(entry.path().native())) {
                    out.push_back(entry.path());
                }
            }
        } else {
            out.emplace_back(root);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The floor: parse and visit every node once.
std::size_t parse_and_walk(const SourceFile& file) {
    trelvane::analyzers::ParserHandle parser(ts_parser_new());
    ts_parser_set_language(parser.get(), trelvane::analyzers::grammar_tables(file).grammar());
    const std::string_view text = file.text();
    trelvane::analyzers::TreeHandle tree(
        ts_parser_parse_string(parser.get(), nullptr, text.data(), static_cast<uint32_t>(text.size())));
    parser.reset();
    trelvane::analyzers::Cursor holder(ts_tree_root_node(tree.get()));
    TSTreeCursor* cursor = holder.get();
    std::size_t nodes = 0;
    for (;;) {
        nodes += ts_node_is_named(ts_tree_cursor_current_node(cursor)) ? 1 : 0;
        if (ts_tree_cursor_goto_first_child(cursor)) {
            continue;
        }
        while (!ts_tree_cursor_goto_next_sibling(cursor)) {
            if (!ts_tree_cursor_goto_parent(cursor)) {
                return nodes;
            }
        }
    }
}

// Thread CPU time, so that other processes on a loaded machine disturb the figures less.
double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Work>
double seconds(const SourceFile& file, Work&& work, std::size_t& sink) {
    const double start = cpu_seconds();
    sink += work(file);
    return cpu_seconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 7;
    std::vector<std::string> roots;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::stoi(argv[++i]));
        } else {
            roots.push_back(arg);
        }
    }
    if (roots.empty()) {
        std::fprintf(stderr, "usage: bench_analyze [--rounds N] <file or directory>...\n");
        return 2;
    }

    std::vector<SourceFile> files;
    std::size_t bytes = 0;
    std::size_t skipped = 0;
    for (const auto& path : source_files(roots)) {
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto file = SourceFile::create(path.relative_path(), std::move(text));
        if (!file || !trelvane::analyzers::analyze(*file)) {
            ++skipped;
            continue;
        }
        bytes += file->text().size();
        files.push_back(std::move(*file));
    }
    if (files.empty()) {
        std::fprintf(stderr, "no source file parses cleanly\n");
        return 2;
    }

    // Both sides run on each file in turn; each file's best time over the rounds counts.
    std::size_t sink = 0;
    std::vector<double> floor_best(files.size(), 1e300);
    std::vector<double> analyze_best(files.size(), 1e300);
    const auto analyze_file = [](const SourceFile& file) {
        const auto result = trelvane::analyzers::analyze(file);
        return result->functions().size() + result->calls().size() + result->comments().size() +
               result->imports().size();
    };
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            floor_best[i] = std::min(floor_best[i], seconds(files[i], parse_and_walk, sink));
            analyze_best[i] = std::min(analyze_best[i], seconds(files[i], analyze_file, sink));
        }
    }
    double floor = 0;
    double analyze = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        floor += floor_best[i];
        analyze += analyze_best[i];
    }
    // The rule pass with the "recommended@1" settings over the facts of every file, best of the rounds.
    std::vector<trelvane::analyzers::SourceFacts> all_facts;
    all_facts.reserve(files.size());
    for (const auto& file : files) {
        all_facts.push_back(*trelvane::analyzers::analyze(file));
    }
    trelvane::config::Config config;
    trelvane::suites::recommended(config.rules);
    double evaluate = 1e300;
    std::size_t findings = 0;
    for (int round = 0; round < rounds; ++round) {
        const double start = cpu_seconds();
        findings = trelvane::rules::evaluate(all_facts, config, trelvane::date::Date{2026, 1, 1}).size();
        evaluate = std::min(evaluate, cpu_seconds() - start);
    }

    std::printf("files: %zu (%zu left out), bytes: %zu, per-file best CPU time of %d rounds\n", files.size(), skipped,
                bytes, rounds);
    std::printf("parse + cursor walk: %.1f ms (%.1f MB/s)\n", floor * 1e3, static_cast<double>(bytes) / floor / 1e6);
    std::printf("analyzers::analyze:  %.1f ms (%.1f MB/s)\n", analyze * 1e3,
                static_cast<double>(bytes) / analyze / 1e6);
    std::printf("ratio: %.3f (checksum %zu)\n", analyze / floor, sink % 1000);
    std::printf("rules::evaluate:     %.1f ms, %zu findings (%.3f of the analysis time)\n", evaluate * 1e3, findings,
                evaluate / analyze);
    return 0;
}
