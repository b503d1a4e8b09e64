// Keyword index: hash, probing and screening bitmap over a row array.
#include "kwindex.h"
#include "alert.h"
#include <cstring>

// Finds a word among fixed rows by hashing, and builds the index itself the first time it is
// asked. Build and search take the same path, hash modulo nslots and then steps of 1, 3, 5, so a
// search meets a row where the build put it. Words must already be lowered, as by kwindex_lower,
// because the final comparison is exact.
static const char *row_name(const kw_index *t, int r) {
  return *(const char *const *)((const char *)t->rows + (size_t)r * t->rowsize);
}

void kwindex_lower(char *buf, const char *word) {
  int i = 0;
  for (; word[i] && i < KWINDEX_WORDMAX; i++) {
    char c = word[i];
    buf[i] = (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
  }
  buf[i] = 0;
}

unsigned kwindex_hash(const char *w, bool signedBytes) {
  unsigned h = 0;
  for (const unsigned char *p = (const unsigned char *)w; *p; p++) {
    int c = signedBytes ? (int)(signed char)*p : (int)*p;
    // For "c" the hash is 99 * 512 = 50688. In a 17-slot index "c" and "t" both start at slot 11,
    // so the one added later moves on to slot 12.
    h = ((h >> 2) + (unsigned)(c * 512)) & 0xFFFF;
  }
  return h;
}

static void kwindex_build(kw_index *t) {
  t->slots = (const void **)xmalloc(sizeof(void *) * t->nslots);
  for (int r = 0; r < t->nrows; r++) {
    int pos = (int)(kwindex_hash(row_name(t, r), t->signedHash) % t->nslots);
    for (int step = 1; t->slots[pos]; step += 2) {
      pos += step;
      while (pos >= t->nslots)
        pos -= t->nslots;
    }
    t->slots[pos] = (const char *)t->rows + (size_t)r * t->rowsize;
  }
  if (t->screened) {
    memset(t->screen, 0xFF, sizeof t->screen);
    for (int r = 0; r < t->nrows; r++) {
      const char *n = row_name(t, r);
      // Masking to 7 bits makes high characters share an entry. That can let a non-keyword through
      // to the hash, but it never turns a row's name away.
      for (int i = 0; i < 8 && n[i]; i++)
        t->screen[n[i] & 0x7F] &= (uint8_t) ~(1u << i);
    }
  }
}

const void *kwindex_find(kw_index *t, const char *w) {
  if (!t->slots) kwindex_build(t);
  if (t->screened)
    for (int i = 0; i < 8 && w[i]; i++)
      if (t->screen[w[i] & 0x7F] & (1u << i)) return nullptr;
  int pos = (int)(kwindex_hash(w, t->signedHash) % t->nslots);
  // More slots than rows, so an empty slot always ends the probe sequence.
  for (int step = 1; t->slots[pos]; step += 2) {
    if (strcmp(*(const char *const *)t->slots[pos], w) == 0) return t->slots[pos];
    pos += step;
    while (pos >= t->nslots)
      pos -= t->nslots;
  }
  return nullptr;
}

int kwindex_slotOf(kw_index *t, const void *row) {
  if (!t->slots) kwindex_build(t);
  for (int i = 0; i < t->nslots; i++)
    if (t->slots[i] == row) return i;
  return -1;
}
