#include "paths/order.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "paths/segments.hpp"

namespace trelvane::paths {

namespace {

// What a component is; the order of the kinds is the order of components of different kinds.
enum class ComponentKind : std::uint8_t { Root, LeadingDot, Parent, Name };

struct Component {
    ComponentKind kind;
    std::string_view name;
};

// Walks the components of a '/'-separated path. A leading "/" is the root component, which sorts
// before every named one; "." counts only as the first component.
class Components {
public:
    explicit Components(std::string_view path) : root_(path.starts_with('/')), segment_(Segments(path).begin()) {}
    // The components of the rest of a path after a "/" that follows its first component or root.
    static Components rest(std::string_view rest) {
        Components components(rest);
        components.root_ = false;
        components.first_ = false;
        return components;
    }

    // The next component; none at the end.
    std::optional<Component> next() {
        if (std::exchange(root_, false)) {
            first_ = false;
            return Component{ComponentKind::Root, {}};
        }
        while (segment_ != std::default_sentinel) {
            const std::string_view piece = *segment_++;
            const bool first = std::exchange(first_, false);
            if (piece != ".") {
                return Component{piece == ".." ? ComponentKind::Parent : ComponentKind::Name, piece};
            }
            if (first) {
                return Component{ComponentKind::LeadingDot, piece};
            }
        }
        return std::nullopt;
    }

private:
    bool root_;
    Segments::iterator segment_;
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
    // The components before the last "/" of the common prefix are the same on both sides and
    // decide nothing; the walk starts after it.
    const std::size_t common = static_cast<std::size_t>(std::ranges::mismatch(a, b).in1 - a.begin());
    const std::size_t cut = a.substr(0, common).rfind('/');
    Components left = cut == std::string_view::npos ? Components(a) : Components::rest(a.substr(cut + 1));
    Components right = cut == std::string_view::npos ? Components(b) : Components::rest(b.substr(cut + 1));
    while (true) {
        const std::optional<Component> left_component = left.next();
        const std::optional<Component> right_component = right.next();
        if (!left_component || !right_component) {
            return left_component.has_value() <=> right_component.has_value();
        }
        if (left_component->kind != right_component->kind) {
            return left_component->kind <=> right_component->kind;
        }
        if (const auto c = compare_bytes(left_component->name, right_component->name); c != 0) {
            return c;
        }
    }
}

std::strong_ordering compare(const std::filesystem::path& a, const std::filesystem::path& b) {
    return compare(std::string_view(a.native()), std::string_view(b.native()));
}

}  // namespace trelvane::paths
