// The memory image of qvimage: 1024-byte pages with a written flag per
// byte, at most 4000 pages (4,096,000 bytes of address space), at most 150
// of them in memory; the least recently used page is written to a swap
// file (a temp file, removed at exit and on signals) and read back when
// touched again. A new page holds the fill pattern.
#pragma once
#include <cstdint>

#include "objrec.h"

enum {
  IMAGE_PAGE = 1024,
  IMAGE_MAXPAGES = 4000,
  IMAGE_INMEMORY = 150,
};
constexpr uint32_t IMAGE_LIMIT = (uint32_t)IMAGE_PAGE * IMAGE_MAXPAGES;

// The fill value and the byte orders that place it; set before the first
// store.
void image_setFill(uint32_t fill, const ObjByteOrder *order);
// The byte of the fill pattern at address a (what an unwritten byte holds).
uint8_t image_fillByte(uint32_t a);
// The gap-fill byte of binary output at address a: the byte the 32-bit
// order chooses for a mod 4, else the 16-bit order's for a mod 2, else
// the low byte, whichever is first not zero.
uint8_t image_gapByte(uint32_t a);

// Stores bytes; an address at or beyond the image's reach is fatal 418.
// A byte already written with another value gives warning 1343 (once per
// stored piece).
void image_store(uint32_t addr, const uint8_t *bytes, uint32_t count);

// The byte at a (the fill pattern when never written), without creating a
// page; *written tells whether it was stored.
uint8_t image_get(uint32_t a, bool *written);

bool image_empty(void);
uint32_t image_lowest(void);  // lowest written address
uint32_t image_highest(void); // highest written address + 1

// The next written address at or after a; false when there is none.
bool image_nextWritten(uint32_t a, uint32_t *found);
// The first address at or after a (a written) that is not written.
uint32_t image_runEnd(uint32_t a);
