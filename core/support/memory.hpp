#pragma once

#include <new>

namespace trelvane::support {

// For a library that reports running out of memory as a value: the failure is handled like a
// failed allocation of this program's own, by the installed new-handler (which may end the
// program), else by std::bad_alloc.
[[noreturn]] inline void out_of_memory() {
    if (const std::new_handler handler = std::get_new_handler()) {
        handler();
    }
    throw std::bad_alloc();
}

}  // namespace trelvane::support
