#include "paths/order.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>

#include "paths/segments.hpp"
#include "support/keyed_hash.hpp"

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

bool same_text(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.data() == b.data() || a == b);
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
        // A path that ends first sorts first.
        if (!left_component) {
            return right_component ? std::strong_ordering::less : std::strong_ordering::equal;
        }
        if (!right_component) {
            return std::strong_ordering::greater;
        }
        if (left_component->kind != right_component->kind) {
            return left_component->kind <=> right_component->kind;
        }
        if (const auto c = compare_bytes(left_component->name, right_component->name); c != 0) {
            return c;
        }
    }
}

std::vector<std::uint32_t> ranks(std::span<const std::string_view> paths) {
    // Each distinct text once, in order of first appearance; per path, the slot of its text.
    std::unordered_map<std::string_view, std::uint32_t, support::TextHash, std::equal_to<>> slot_of;
    std::vector<std::string_view> distinct;
    std::vector<std::uint32_t> slots;
    slots.reserve(paths.size());
    for (const std::string_view path : paths) {
        // Repeated paths mostly come in a row, often as views of one text.
        if (!slots.empty() && same_text(distinct[slots.back()], path)) {
            slots.push_back(slots.back());
            continue;
        }
        const auto [slot, added] = slot_of.try_emplace(path, static_cast<std::uint32_t>(distinct.size()));
        if (added) {
            distinct.push_back(path);
        }
        slots.push_back(slot->second);
    }
    std::vector<std::uint32_t> by_order(distinct.size());
    std::iota(by_order.begin(), by_order.end(), 0U);
    std::ranges::sort(by_order,
                      [&distinct](std::uint32_t a, std::uint32_t b) { return compare(distinct[a], distinct[b]) < 0; });
    std::vector<std::uint32_t> rank_of(distinct.size());
    for (std::size_t i = 1; i < by_order.size(); ++i) {
        const bool same = compare(distinct[by_order[i - 1]], distinct[by_order[i]]) == 0;
        rank_of[by_order[i]] = rank_of[by_order[i - 1]] + (same ? 0 : 1);
    }
    for (std::uint32_t& slot : slots) {
        slot = rank_of[slot];
    }
    return slots;
}

}  // namespace trelvane::paths
