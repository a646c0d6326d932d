#pragma once

// The measured quantities of one function. Every question about the syntax goes to the hook
// table; no walk enters a nested function (a named node below the measured one for which
// `is_function` holds), and no walk grows the native stack with the depth of the tree.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analyzers/hooks.hpp"
#include "analyzers/kinds.hpp"
#include "analyzers/tree.hpp"

namespace trelvane::analyzers::metrics {

// The metrics of one function, computed in one walk of its subtree: parameters of the "parameter" or
// "parameters" field child without a leading receiver (saturating); decision points and explicit
// returns below the function node, its parameter list included (plus one return for an implicit
// tail return); statements of the body block and of every block nested in them; the deepest
// nesting level below the body (an else-if adds no level); whether the body block holds nothing but
// placeholder statements.
struct Measures {
    std::uint32_t parameters = 0;
    std::uint32_t decisions = 0;
    std::uint32_t return_paths = 0;
    std::uint32_t statements = 0;
    std::uint32_t nesting = 0;
    bool body_is_empty = false;
};

// Measures the functions met by one pre-order walk as the walk passes, without a walk of its own:
// the walk enters every node (after its parent) and leaves it (after its subtree); a function's
// measures are final when the walk leaves it. One frame per node of the current path, on the heap.
class Meter {
public:
    Meter(std::string_view text, const LanguageHooks& hooks, const KindTable& kinds, TSNode any);

    // Enters the node, whose kind has `flags`; `slot` identifies it when it is a function.
    void enter(TSNode node, std::uint16_t flags, std::size_t slot);
    // A function left with its measures.
    struct Left {
        std::size_t slot;
        Measures measures;
    };
    // Leaves the node entered last; gives its measures when it is a function.
    std::optional<Left> leave();

    static constexpr std::size_t NOT_A_FUNCTION = static_cast<std::size_t>(-1);

private:
    struct Frame {
        TSNode node;
        std::uint32_t depth;
        std::uint8_t statements;  // a StatementMode
        std::int8_t alternative;  // -1 not yet known, else 0 or 1
        bool in_body;
        bool opens;               // the node is the function open_[function]
        std::uint32_t function;   // index into open_, or NONE outside every function
        bool parameter_list;      // the node is the parameter list of open_[function]
    };
    struct Open {
        TSNode node;
        std::optional<TSNode> body;
        bool body_is_block;
        std::size_t slot;
        Measures measures;
        std::optional<TSNode> parameters;  // the parameter list, whose children the walk counts
        bool first_parameter = true;       // no parameter counted yet
    };
    static constexpr std::uint32_t NONE = static_cast<std::uint32_t>(-1);

    void open(TSNode function, std::size_t slot);
    Frame step(TSNode child, std::uint16_t kind);
    void count_parameter(TSNode node, Open& f);
    std::uint32_t nesting_below(TSNode node);

    std::string_view text_;
    const LanguageHooks& hooks_;
    const KindTable& kinds_;
    Cursor cursor_;
    std::vector<Frame> frames_;
    std::vector<Frame> below_;
    std::vector<Open> open_;
};

}  // namespace trelvane::analyzers::metrics
