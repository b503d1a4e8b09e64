// Keyword index: an open-addressing hash over a fixed array of rows of any
// record type whose first member is the row's name (const char *, lower
// case).  Probing moves on by 1, 3, 5 ... slots, wrapping; an empty slot
// ends a search.  A screened index also keeps a bitmap: bit k of byte c is
// set when no row has the character c at position k (k < 8), so most
// non-keywords are turned away before hashing.  Slots and bitmap are built
// from the rows on the first lookup and live for the run; rows with equal
// names are all indexed, the first one is found.  nslots must exceed nrows.
#pragma once
#include <cstddef>
#include <cstdint>

struct kw_index {
  const void *rows;
  size_t rowsize;
  int nrows;
  int nslots;
  bool signedHash; // hash the bytes as signed characters
  bool screened;   // keep and test the bitmap
  const void **slots;
  uint8_t screen[128];
};

// Longest word the tables look at; longer words are cut.
enum { KWINDEX_WORDMAX = 767 };
// The word in buf (KWINDEX_WORDMAX + 1 bytes), A to Z lowered, cut.
void kwindex_lower(char *buf, const char *word);

// The 16-bit hash: h = (h >> 2) + (c << 9) over the bytes.
unsigned kwindex_hash(const char *w, bool signedBytes);
// The row named w (already lower case), or null.
const void *kwindex_find(kw_index *t, const char *w);
// Slot number of a row, for the tests (-1 when not indexed).
int kwindex_slotOf(kw_index *t, const void *row);
