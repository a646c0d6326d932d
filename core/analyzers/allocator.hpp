#pragma once

namespace trelvane::analyzers {

// Has the parsing library allocate through this program's functions: when memory runs out there,
// the installed new-handler is called, as for every other allocation, instead of the library
// aborting the process. Without a new-handler the process aborts, as the library itself would.
// Installing again does nothing.
void install_allocator();

}  // namespace trelvane::analyzers
