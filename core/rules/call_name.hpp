#pragma once

#include <string>

#include "facts/facts.hpp"

namespace trelvane::rules {

// The callee text, followed by "!" for a macro invocation ("dbg!", "log::debug!").
inline std::string call_name(const facts::CallFact& call) {
    std::string name(call.text());
    if (call.kind == facts::CallKind::Macro) {
        name += '!';
    }
    return name;
}

}  // namespace trelvane::rules
