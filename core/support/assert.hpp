#pragma once

// TRELVANE_ASSERT(condition): an internal precondition or invariant, whose failure is a programming
// error rather than a failure value. Where NDEBUG is not defined (the Debug and sanitizer builds) the
// condition is evaluated, and a false one prints its text and place to standard error and aborts.
// In Release (NDEBUG) the condition is only type-checked, never evaluated: it costs nothing, so a
// check may be linear (a list being sorted) where the code it guards is too.

#ifdef NDEBUG

#define TRELVANE_ASSERT(condition) static_cast<void>(sizeof(static_cast<bool>(condition)))

#else

#include <cstdio>
#include <cstdlib>

namespace trelvane::support {

[[noreturn]] inline void assertion_failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace trelvane::support

#define TRELVANE_ASSERT(condition)                       \
    (static_cast<bool>(condition) ? static_cast<void>(0) \
                                  : ::trelvane::support::assertion_failed(#condition, __FILE__, __LINE__))

#endif
