#pragma once

#include <string>
#include <string_view>

#include "facts/facts.hpp"

namespace trelvane::rules {

// The callee text, followed by "!" for a macro invocation ("dbg!", "log::debug!"). Only a macro's
// name is composed, in `buffer`; any other name is a view of the file text.
inline std::string_view call_name(const facts::CallFact& call, std::string& buffer) {
    if (call.kind != facts::CallKind::Macro) {
        return call.text();
    }
    buffer.assign(call.text());
    buffer += '!';
    return buffer;
}

}  // namespace trelvane::rules
