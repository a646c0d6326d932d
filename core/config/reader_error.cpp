#include "config/reader_error.hpp"

namespace trelvane::config {

std::string ReaderError::message() const {
    std::string line;
    if (!path_.empty()) {
        line += path_;
        line += ": ";
    }
    line += text_;
    if (location_ && !(location_->line == 1 && location_->column == 1)) {
        line += " at line " + std::to_string(location_->line) + " column " + std::to_string(location_->column);
    }
    return line;
}

}  // namespace trelvane::config
