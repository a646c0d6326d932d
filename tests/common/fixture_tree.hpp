#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace trelvane::testing {

// A directory tree in a fresh temporary directory, removed with everything in it at the end.
class FixtureTree {
public:
    FixtureTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "trelvane-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        root_ = std::filesystem::canonical(pattern);
    }
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;
    ~FixtureTree() {
        std::error_code error;
        // Give back permissions taken away by a test so that everything can be removed.
        for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_directory() && !it->is_symlink()) {
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, error);
            }
        }
        std::filesystem::remove_all(root_, error);
    }

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    [[nodiscard]] std::filesystem::path path(std::string_view relative) const {
        return relative.empty() ? root_ : root_ / relative;
    }

    // Writes a file, creating its parent directories.
    std::filesystem::path write(std::string_view relative, std::string_view content = "") const {
        const std::filesystem::path file = path(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    std::filesystem::path mkdir(std::string_view relative) const {
        const std::filesystem::path directory = path(relative);
        std::filesystem::create_directories(directory);
        return directory;
    }

    // A symbolic link at `relative` pointing to `target`, written as given.
    std::filesystem::path link(std::string_view target, std::string_view relative) const {
        const std::filesystem::path at = path(relative);
        std::filesystem::create_directories(at.parent_path());
        std::filesystem::create_symlink(target, at);
        return at;
    }

private:
    std::filesystem::path root_;
};

}  // namespace trelvane::testing
