#pragma once

#include <string_view>

namespace trelvane::output {

// Buffered writing of whole lines to standard output and standard error. Lines reach each stream
// in the order written; switching streams flushes the other one first, so the two stay in order.
// After the first failed write (a closed stream) everything further is dropped.

// Writes `text` followed by "\n" to standard output.
void out(std::string_view text);
// Writes `text` followed by "\n" to standard error.
void err(std::string_view text);
// Writes what is still buffered. Returns false when any write has failed.
bool finish();
// Writes what is still buffered, then `text` followed by "\n" to standard error, without allocating
// (for when memory is exhausted). Returns false when any write has failed.
bool finish_with_error(std::string_view text);

}  // namespace trelvane::output
