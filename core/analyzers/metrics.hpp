#pragma once

// The measured quantities of one function. Every question about the syntax goes to the hook
// table; no walk enters a nested function (a named node below the measured one for which
// `is_function` holds), and no walk grows the native stack with the depth of the tree.

#include <cstdint>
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

// Reusable work space for `measure`, so that measuring many functions allocates nothing per node.
struct Scratch {
    struct Frame {
        TSNode node;
        std::uint32_t depth;
        std::uint8_t statements;  // a StatementMode
        std::int8_t alternative;  // -1 not yet known, else 0 or 1
        bool in_body;
        bool counts;  // decisions and returns are counted (not below a body that is itself a function)
    };
    explicit Scratch(TSNode any) : cursor(any) {}
    Cursor cursor;
    std::vector<Frame> frames;
};

Measures measure(TSNode function, std::string_view text, const LanguageHooks& hooks, const KindTable& kinds,
                 Scratch& scratch);

}  // namespace trelvane::analyzers::metrics
