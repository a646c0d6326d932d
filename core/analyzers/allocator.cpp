#include "analyzers/allocator.hpp"

#include <tree_sitter/api.h>

#include <cstdlib>
#include <new>

namespace trelvane::analyzers {
namespace {

// Like operator new: while the allocation fails, the new-handler may free memory or end the
// program. The library cannot take an exception through its frames, so a throwing handler ends
// the program here (noexcept); it gets no null pointer either, which it does not check.
template <class Allocate>
void* obtain(Allocate allocate) noexcept {
    while (true) {
        if (void* block = allocate()) {
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            std::abort();
        }
        handler();
    }
}

// A request for no bytes gets a block of one, so that null always means failure.
void* allocate(std::size_t size) noexcept {
    return obtain([size] { return std::malloc(size == 0 ? 1 : size); });
}

void* allocate_zeroed(std::size_t count, std::size_t size) noexcept {
    return obtain([count, size] { return count == 0 || size == 0 ? std::calloc(1, 1) : std::calloc(count, size); });
}

void* reallocate(void* block, std::size_t size) noexcept {
    return obtain([block, size] { return std::realloc(block, size == 0 ? 1 : size); });
}

void release(void* block) noexcept { std::free(block); }

}  // namespace

void install_allocator() {
    static const bool installed = (ts_set_allocator(&allocate, &allocate_zeroed, &reallocate, &release), true);
    (void)installed;
}

}  // namespace trelvane::analyzers
