#pragma once

#include <optional>

#include "source/source_file.hpp"

namespace trelvane::rules {

// The answer to a question about a file alone, kept for the file asked last: the drivers judge the
// facts of one file after another, so each file's answer is worked out once.
template <class T>
class LastFile {
public:
    // The answer for `file`, from `answer(file)` when the file is not the one asked last.
    template <class Answer>
    const T& get(const source::SourceFile& file, Answer&& answer) const {
        // Every handle of a file shares its path text; holding the file keeps another from its place.
        if (!file_ || &file_->display() != &file.display()) {
            file_ = file;
            value_ = answer(file);
        }
        return value_;
    }

private:
    mutable std::optional<source::SourceFile> file_;
    mutable T value_{};
};

}  // namespace trelvane::rules
