#include "paths/order.hpp"

#include <algorithm>
#include <cstring>

namespace trelvane::paths {

namespace {

// Walks the components of a '/'-separated path. A leading "/" is the root component, which sorts
// before every named one; "." counts only as the first component.
class Components {
public:
    explicit Components(std::string_view path) : path_(path) {}

    // Kind 0: root, 1: "." at the start, 2: "..", 3: a name. Returns false at the end.
    bool next(int& kind, std::string_view& name) {
        if (pos_ == 0 && !path_.empty() && path_.front() == '/') {
            pos_ = 1;
            first_ = false;
            kind = 0;
            name = {};
            return true;
        }
        while (pos_ < path_.size()) {
            const std::size_t end = std::min(path_.find('/', pos_), path_.size());
            const std::string_view piece = path_.substr(pos_, end - pos_);
            pos_ = end + 1;
            const bool was_first = first_;
            if (piece.empty()) {
                continue;
            }
            first_ = false;
            if (piece == ".") {
                if (was_first) {
                    kind = 1;
                    name = piece;
                    return true;
                }
                continue;
            }
            kind = piece == ".." ? 2 : 3;
            name = piece;
            return true;
        }
        return false;
    }

private:
    std::string_view path_;
    std::size_t pos_ = 0;
    bool first_ = true;
};

std::strong_ordering compare_bytes(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
    if (c != 0) {
        return c < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    return a.size() <=> b.size();
}

}  // namespace

std::strong_ordering compare(std::string_view a, std::string_view b) {
    Components left(a);
    Components right(b);
    while (true) {
        int left_kind = 0;
        int right_kind = 0;
        std::string_view left_name;
        std::string_view right_name;
        const bool has_left = left.next(left_kind, left_name);
        const bool has_right = right.next(right_kind, right_name);
        if (!has_left || !has_right) {
            return has_left <=> has_right;
        }
        if (left_kind != right_kind) {
            return left_kind <=> right_kind;
        }
        if (const auto c = compare_bytes(left_name, right_name); c != 0) {
            return c;
        }
    }
}

std::strong_ordering compare(const std::filesystem::path& a, const std::filesystem::path& b) {
    return compare(std::string_view(a.native()), std::string_view(b.native()));
}

}  // namespace trelvane::paths
