// Reporting messages: numbered diagnostics, and the zeroed allocator that
// reports exhaustion through them.
#pragma once
#include <cstddef>
#include <cstdint>

// A zeroed block of count bytes; failure is the fatal "out of memory".
void *xmalloc(uint32_t count);
