#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace trelvane::config {

// A 1-based line and a 1-based column counted in characters.
struct Location {
    std::size_t line = 1;
    std::size_t column = 1;
    friend bool operator==(const Location&, const Location&) = default;
};

// The failure of reading a configuration document: a message, the key path of the place where the
// failing read began (empty for the root and for errors without one) and an optional location.
class ReaderError {
public:
    ReaderError(std::string text, std::string path, std::optional<Location> location)
        : text_(std::move(text)), path_(std::move(path)), location_(location) {}

    // An error without key path or location, such as a rendered syntax error.
    static ReaderError plain(std::string text) { return ReaderError(std::move(text), {}, std::nullopt); }

    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] const std::optional<Location>& location() const { return location_; }

    // "{path}: {text} at line L column C"; the path only when there is one, the location only when
    // there is one other than line 1 column 1.
    [[nodiscard]] std::string message() const;

    friend bool operator==(const ReaderError&, const ReaderError&) = default;

private:
    std::string text_;
    std::string path_;
    std::optional<Location> location_;
};

}  // namespace trelvane::config
