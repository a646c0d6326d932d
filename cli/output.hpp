#pragma once

#include <string>
#include <string_view>

namespace trelvane::output {

// Buffered writing of whole lines to standard output and standard error. Lines reach each stream
// in the order written; switching streams flushes the other one first, so the two stay in order.
// After the first failed write (a closed stream) everything further is dropped.

// Writes `text` followed by "\n" to standard output.
void out(std::string_view text);
// Writes one line to standard output: `write` (std::string&) appends its text straight to the
// buffer, then "\n" follows.
template <class Write>
void out_line(Write&& write);
// Writes `text` followed by "\n" to standard error.
void err(std::string_view text);
// Writes what is still buffered. Returns false when any write has failed.
bool finish();
// Writes what is still buffered, then `text` followed by "\n" to standard error, without allocating
// (for when memory is exhausted). Returns false when any write has failed.
bool finish_with_error(std::string_view text);

namespace detail {
// The standard output buffer to append one line to, or null once writing has failed.
std::string* begin_out_line();
void end_out_line();
}  // namespace detail

template <class Write>
void out_line(Write&& write) {
    if (std::string* buffer = detail::begin_out_line()) {
        write(*buffer);
        detail::end_out_line();
    }
}

}  // namespace trelvane::output
