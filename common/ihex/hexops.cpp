// Fill, mask, serial numbers and strings.
#include "ihex/hexops.h"

#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "ihex/hexerr.h"

// Marks and notes one byte an operation has just stored.
static inline void afterStore(hex_mem *m, uint64_t a, bool preserve, bool hasNote, void *note) {
  if (preserve) hex_preserveRange(m, a, a);
  if (hasNote) hex_setNoteRange(m, a, a, note);
}

// The checks every placing operation starts with: an image, a spec, and a
// start address to place at.
static bool placingSpecReady(const hex_mem *m, const void *spec, bool hasStart) {
  if (!m || !spec) {
    hex_setError(HEX_ENULL);
    return false;
  }
  if (!hasStart) {
    hex_setError(HEX_ENOSTART);
    return false;
  }
  return true;
}

bool hex_fill(hex_mem *m, const fillspec *fs) {
  if (!placingSpecReady(m, fs, fs && fs->hasStart)) return false;
  uint32_t nValues = fillspec_countValues(fs);
  if (nValues == 0) {
    hex_setError(HEX_ENOVALUE);
    return false;
  }
  // The pattern: every value, its width bytes, least significant first.
  codebytes *pattern = cb_new();
  for (uint32_t v = 0; v < nValues; v++) {
    uint64_t value = fillspec_getValue(fs, v);
    for (uint32_t k = 0; k < fs->width; k++)
      cb_append(pattern, (uint8_t)(value >> (8 * k)));
  }
  uint64_t L = pattern->count;
  uint64_t start = fs->hasStart ? fs->start : 0;
  uint64_t end = fs->hasEnd ? fs->end : start;
  uint64_t walkStart = start;
  uint64_t A = fs->alignment ? fs->alignment : 1;
  // Mode 3 tests whole blocks of A addresses for data, from the block that
  // holds the start, but writes only inside start..end.
  if (fs->mode == 3) walkStart = start - start % A;
  // The last address of the block that holds the end: a block holds data
  // when any of its addresses does, past the end too.
  uint64_t lastBlockEnd = end - end % A + (A - 1);
  if (lastBlockEnd < end) lastBlockEnd = ~(uint64_t)0;
  bool blockHasData = false;
  bool ok = true;
  for (uint64_t a = walkStart;; a++) {
    if (fs->mode == 3 && (a % A == 0 || a == walkStart)) {
      uint64_t blockLen = A - a % A;
      blockHasData =
          hex_hasAnyByte(m, a, blockLen > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)blockLen);
      if (!blockHasData) {
        // Blocks without data are passed in one step to the next block
        // that holds some, so that a wide sparse range costs no walk; the
        // increment still counts every address passed (a pattern with an
        // increment is one value, at most 8 bytes).
        bool found;
        uint64_t x = hex_findByte(m, a, lastBlockEnd, &found);
        uint64_t next = x - x % A;
        if (!found || next > end) break;
        if (fs->increment != 0)
          cb_add(pattern, (int64_t)((uint64_t)fs->increment * (next / L - a / L)), false);
        a = next;
        blockHasData = true;
      }
    }
    uint64_t i = a % L;
    uint8_t b = pattern->bytes[i];
    if (fs->increment != 0 && i == L - 1) cb_add(pattern, fs->increment, false);
    bool inRange = a >= start;
    bool stored = false;
    bool write = false;
    bool forced = false;
    if (inRange) {
      switch (fs->mode) {
      case 0:
      case 3:
        write = (fs->mode == 0 || blockHasData) && !hex_hasByte(m, a);
        break;
      case 1:
        write = hex_hasByte(m, a);
        forced = true;
        break;
      default:
        write = true;
        forced = true;
        break;
      }
    }
    if (write) {
      stored = hex_setByte(m, a, b, forced);
      if (!stored) {
        ok = false;
        break;
      }
      afterStore(m, a, fs->willPreserveData, fs->hasNote, fs->note);
    }
    if (a == end) break;
  }
  cb_free(pattern);
  return ok;
}

bool hex_mask(hex_mem *m, const maskspec *ms) {
  if (!m || !ms) {
    hex_setError(HEX_ENULL);
    return false;
  }
  if (ms->count == 0) {
    hex_setError(HEX_ENOMASK);
    return false;
  }
  if (m->hex_byteCount == 0) return true;
  uint64_t low = ms->hasStart && ms->start > m->hex_loAddr ? ms->start : m->hex_loAddr;
  uint64_t high = ms->hasEnd && ms->end < m->hex_hiAddr ? ms->end : m->hex_hiAddr;
  if (high < low) return true;
  uint64_t a = low;
  for (;;) {
    bool found;
    a = hex_findByte(m, a, high, &found);
    if (!found) break;
    if (hex_isPreserved(m, a)) {
      hex_setError(HEX_EPRESERVED, a);
      return false;
    }
    hex_andByte(m, a, ms->masks[a % ms->count]);
    if (ms->willPreserveData) hex_preserveRange(m, a, a);
    if (a == high) break;
    a++;
  }
  return true;
}

bool hex_serial(hex_mem *m, const serialspec *ss) {
  if (!placingSpecReady(m, ss, ss && ss->hasStart)) return false;
  uint32_t n = cb_count(ss->codes);
  if (n == 0) {
    hex_setError(HEX_ENOCODE);
    return false;
  }
  int64_t d = ss->addrInc ? ss->addrInc : (int64_t)n;
  uint64_t absd = d < 0 ? (uint64_t)0 - (uint64_t)d : (uint64_t)d;
  if (n > absd) {
    hex_setError(HEX_EOVERLAPS);
    return false;
  }
  uint64_t start = ss->start;
  // In 128 bits: |d| x (repetitions - 1) can pass 2^64.
  if (d < 0 && (unsigned __int128)start < (unsigned __int128)absd * (ss->repts - 1)) {
    hex_setError(HEX_EBELOWZERO);
    return false;
  }
  codebytes *work = cb_fromBytes(ss->codes->bytes, n, false);
  bool ok = true;
  for (uint32_t r = 0; r < ss->repts && ok; r++) {
    for (uint32_t i = 0; i < n; i++) {
      uint64_t a = start + i;
      if (!hex_storeOver(m, a, work->bytes[i], ss->canClobber)) {
        ok = false;
        break;
      }
      afterStore(m, a, ss->willPreserveData, ss->hasNote, ss->note);
    }
    start += (uint64_t)d;
    if (ss->codeInc != 0) cb_add(work, ss->codeInc, true);
  }
  cb_free(work);
  return ok;
}

bool hex_string(hex_mem *m, const stringspec *ss) {
  if (!placingSpecReady(m, ss, ss && ss->hasStart)) return false;
  serialspec *sp = serialspec_new();
  serialspec_setStart(sp, ss->start);
  sp->canClobber = ss->canClobber;
  sp->willPreserveData = ss->willPreserveData;
  if (ss->hasNote) serialspec_setNote(sp, ss->note);
  if (hex_errno() != HEX_EOK) {
    serialspec_free(sp);
    return false;
  }
  const char *text = ss->text ? ss->text : "";
  size_t chars = strlen(text) + 1; // with the terminating NUL
  if (ss->isPacked) {
    for (size_t k = 0; k < chars; k += 2) {
      unsigned c1 = (uint8_t)text[k] & 0x7F;
      unsigned c2 = k + 1 < chars ? ((uint8_t)text[k + 1] & 0x7F) : 0;
      unsigned word = c1 << 7 | c2;
      cb_append(sp->codes, (uint8_t)word);
      cb_append(sp->codes, (uint8_t)(word >> 8));
    }
  } else {
    for (size_t k = 0; k < chars; k++) {
      cb_append(sp->codes, (uint8_t)text[k]);
      for (uint32_t c = 0; c < cb_count(ss->codes); c++)
        cb_append(sp->codes, ss->codes->bytes[c]);
    }
  }
  bool ok = hex_serial(m, sp);
  serialspec_free(sp);
  return ok;
}

bool hexdata_fill(hex_data *d, const fillspec *fs) {
  HEX_REQUIRE(d, false);
  return hex_fill(d->mem, fs);
}

bool hexdata_mask(hex_data *d, const maskspec *ms) {
  HEX_REQUIRE(d, false);
  return hex_mask(d->mem, ms);
}

bool hexdata_serial(hex_data *d, const serialspec *ss) {
  HEX_REQUIRE(d, false);
  return hex_serial(d->mem, ss);
}

bool hexdata_string(hex_data *d, const stringspec *ss) {
  HEX_REQUIRE(d, false);
  return hex_string(d->mem, ss);
}
