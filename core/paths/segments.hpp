#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace trelvane::paths {

// The non-empty pieces between "/" characters of a path, left to right, as views into it: "/a//b/"
// gives "a" and "b". "." and ".." are pieces like any other, and a leading "/" gives none: callers
// that give either a meaning of its own look for it themselves.
class Segments {
public:
    class iterator {
    public:
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        explicit iterator(std::string_view path) : rest_(path) { advance(); }

        std::string_view operator*() const { return piece_; }
        iterator& operator++() {
            advance();
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            advance();
            return before;
        }
        bool operator==(std::default_sentinel_t /*end*/) const { return done_; }

    private:
        void advance() {
            const std::size_t start = rest_.find_first_not_of('/');
            if (start == std::string_view::npos) {
                done_ = true;
                return;
            }
            rest_.remove_prefix(start);
            piece_ = rest_.substr(0, rest_.find('/'));
            rest_.remove_prefix(piece_.size());
        }

        std::string_view rest_;
        std::string_view piece_;
        bool done_ = false;
    };

    explicit Segments(std::string_view path) : path_(path) {}

    [[nodiscard]] iterator begin() const { return iterator(path_); }
    [[nodiscard]] static std::default_sentinel_t end() { return {}; }

private:
    std::string_view path_;
};

}  // namespace trelvane::paths
