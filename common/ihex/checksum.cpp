// Checksums and digests.  Every address of the range is visited in
// ascending order; undefined bytes are reported (EUNDEFADDR) and either
// left out (additive sums) or read as 0 (everything else).
#include "ihex/checksum.h"

#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "ihex/hexerr.h"
#include "sha.h"

static bool isCrc(int32_t t) {
  return t == 5 || t == -5;
}
static bool isAdditive(int32_t t) {
  return t >= -4 && t <= 4 && t != 0;
}

static uint64_t widthMask(uint32_t bytes) {
  return bytes >= 8 ? ~(uint64_t)0 : (((uint64_t)1 << (8 * bytes)) - 1);
}

// Visits the range and hands each byte to the algorithm.  Undefined bytes
// are reported as the lowest and the highest such address only: the
// caller folds all of them into one warning naming just these two, and a
// range over a sparse image must not fill the error list byte by byte.
struct CkWalk {
  hex_mem *m;
  const ckspec *ck;
  bool haveUndef;
  uint64_t undefLo, undefHi;
  bool undefSkipped;
};

static void noteUndefined(CkWalk *w, uint64_t a, bool skipped) {
  if (!w->haveUndef) {
    w->haveUndef = true;
    w->undefLo = w->undefHi = a;
    w->undefSkipped = skipped;
  } else {
    w->undefHi = a;
  }
}

static void reportUndefined(CkWalk *w) {
  if (!w->haveUndef) return;
  if (w->undefSkipped) {
    hex_setError(HEX_EUNDEFADDR, w->undefLo, 1);
    if (w->undefHi != w->undefLo) hex_setError(HEX_EUNDEFADDR, w->undefHi, 1);
  } else {
    hex_setError(HEX_EUNDEFADDR, w->undefLo, 0, 0);
    if (w->undefHi != w->undefLo) hex_setError(HEX_EUNDEFADDR, w->undefHi, 0, 0);
  }
}

// The byte at a (with the page looked up through a one-page cache);
// *defined tells whether it holds data.
struct PageCursor {
  uint64_t pageNo = ~(uint64_t)0;
  const uint8_t *page = nullptr;
};

static inline uint8_t readByte(hex_mem *m, PageCursor *pc, uint64_t a, bool *defined) {
  if (a >> 8 != pc->pageNo) {
    pc->pageNo = a >> 8;
    pc->page = hex_pageData(m, a);
  }
  if (pc->page && (pc->page[256 + (a & 0xFF)] & HEXF_DEFINED)) {
    *defined = true;
    return pc->page[a & 0xFF];
  }
  *defined = false;
  return 0;
}

// Calls feed(a, byte) for every address of the range that the skip rule
// keeps, reading the byte from the reversed address; undefined bytes give 0.
template <typename F> static void walkRange(CkWalk *w, F feed) {
  const ckspec *ck = w->ck;
  PageCursor pc;
  uint64_t r = ck->revWordWidth;
  for (uint64_t a = ck->rangeStart;; a++) {
    uint64_t ar = r > 0 ? a + (r - 1) - 2 * (a % r) : a;
    if (!ckspec_isSkipped(ck, ar)) {
      bool defined;
      uint8_t b = readByte(w->m, &pc, ar, &defined);
      if (!defined) noteUndefined(w, ar, false);
      feed(a, b, true);
    } else {
      feed(a, 0, false);
    }
    if (a == ck->rangeEnd) break;
  }
}

static uint64_t additiveSum(CkWalk *w) {
  const ckspec *ck = w->ck;
  uint32_t wd = (uint32_t)abs(ck->type);
  uint64_t sum = ck->offset;
  PageCursor pc;
  for (uint64_t a = ck->rangeStart;; a++) {
    bool defined;
    uint8_t b = readByte(w->m, &pc, a, &defined);
    if (!pc.page) {
      // Undefined bytes add nothing: a run of absent pages is passed in
      // one step to the next defined byte, so a wide range costs no walk.
      bool found;
      uint64_t next = hex_findByte(w->m, a, ck->rangeEnd, &found);
      noteUndefined(w, a, true);
      noteUndefined(w, found ? next - 1 : ck->rangeEnd, true);
      if (!found) break;
      a = next;
      b = readByte(w->m, &pc, a, &defined);
    }
    if (!defined)
      noteUndefined(w, a, true);
    else if (!ckspec_isSkipped(ck, a)) {
      uint64_t v = (uint64_t)b << (8 * (a % wd));
      sum = ck->type > 0 ? sum + v : sum - v;
    }
    if (a == ck->rangeEnd) break;
  }
  return sum;
}

static uint64_t crcPlain(CkWalk *w) {
  const ckspec *ck = w->ck;
  uint32_t n = 8 * ck->resultWidth;
  uint64_t mask = widthMask(ck->resultWidth);
  uint64_t top = (uint64_t)1 << (n - 1);
  uint64_t poly = ck->poly & mask;
  // Table of the eight shift steps for each value of the top byte.
  uint64_t table[256];
  for (unsigned i = 0; i < 256; i++) {
    uint64_t c = (uint64_t)i << (n - 8);
    for (int k = 0; k < 8; k++)
      c = (c & top) ? ((c << 1) ^ poly) : (c << 1);
    table[i] = c & mask;
  }
  uint64_t crc = ck->offset & mask;
  walkRange(w, [&](uint64_t, uint8_t b, bool used) {
    if (used) crc = ((crc << 8) ^ table[((crc >> (n - 8)) ^ b) & 0xFF]) & mask;
  });
  return crc ^ ck->xorValue;
}

static uint64_t crcReflected(CkWalk *w) {
  const ckspec *ck = w->ck;
  uint32_t n = 8 * ck->resultWidth;
  uint64_t p = 0;
  for (uint32_t i = 0; i < n; i++)
    if (ck->poly >> i & 1) p |= (uint64_t)1 << (n - 1 - i);
  uint64_t table[256];
  for (unsigned i = 0; i < 256; i++) {
    uint64_t c = i;
    for (int k = 0; k < 8; k++)
      c = (c & 1) ? ((c >> 1) ^ p) : (c >> 1);
    table[i] = c;
  }
  // The whole 64-bit register is kept: bits of the initial value above
  // the width shift down into the result.
  uint64_t crc = ck->offset;
  walkRange(w, [&](uint64_t, uint8_t b, bool used) {
    if (used) crc = (crc >> 8) ^ table[(crc ^ b) & 0xFF];
  });
  return crc ^ ck->xorValue;
}

static uint64_t fletcher8(CkWalk *w) {
  uint64_t sum1 = 0xFF, sum2 = 0xFF;
  unsigned inBlock = 0;
  walkRange(w, [&](uint64_t, uint8_t b, bool used) {
    if (used) {
      sum1 += b;
      sum2 += sum1;
    }
    if (++inBlock == 20) {
      sum1 = (sum1 & 0xFF) + (sum1 >> 8);
      sum2 = (sum2 & 0xFF) + (sum2 >> 8);
      inBlock = 0;
    }
  });
  if (inBlock) {
    sum1 = (sum1 & 0xFF) + (sum1 >> 8);
    sum2 = (sum2 & 0xFF) + (sum2 >> 8);
  }
  sum1 = (sum1 & 0xFF) + (sum1 >> 8);
  sum2 = (sum2 & 0xFF) + (sum2 >> 8);
  return (sum2 << 8) | sum1;
}

static uint64_t fletcher16(CkWalk *w) {
  uint64_t sum1 = 0, sum2 = 0;
  unsigned words = 0;
  auto fold = [](uint64_t x) { return (x & 0xFFFF) + ((x >> 16) & 0xFFFF); };
  walkRange(w, [&](uint64_t a, uint8_t b, bool used) {
    if (used) sum1 += (uint64_t)b << (8 * (a & 1));
    if (a & 1) {
      sum2 += sum1;
      if (++words == 256) {
        sum1 = fold(sum1);
        sum2 = fold(sum2);
        words = 0;
      }
    }
  });
  if (words) {
    sum1 = fold(sum1);
    sum2 = fold(sum2);
  }
  sum2 = fold(sum2);
  sum1 = (sum1 + (sum1 >> 16)) & 0xFFFF;
  return (sum2 << 16) | sum1;
}

// SHA-256 or SHA-1 of the walked bytes, fed in blocks.
static void digest(CkWalk *w, uint8_t *out) {
  bool sha256 = w->ck->type == 10;
  Sha256Context c256;
  Sha1Context c1;
  if (sha256)
    sha256_init(&c256);
  else
    sha1_init(&c1);
  uint8_t buf[4096];
  size_t used = 0;
  auto flush = [&]() {
    if (sha256)
      sha256_update(&c256, buf, used);
    else
      sha1_update(&c1, buf, used);
    used = 0;
  };
  walkRange(w, [&](uint64_t, uint8_t b, bool use) {
    if (!use) return;
    buf[used++] = b;
    if (used == sizeof buf) flush();
  });
  if (used) flush();
  if (sha256)
    sha256_final(&c256, out);
  else
    sha1_final(&c1, out);
}

static bool storeResultByte(hex_mem *m, const ckspec *ck, uint64_t dest, uint8_t b) {
  if (!hex_storeOver(m, dest, b, ck->canClobber)) return false;
  if (ck->willPreserveData) hex_preserveRange(m, dest, dest);
  if (ck->hasNote) hex_setNoteRange(m, dest, dest, ck->note);
  return true;
}

bool hex_checksum(hex_mem *m, const ckspec *ck, codebytes **result) {
  if (!m || !ck || (!result && !ck->hasResultDest)) {
    hex_setError(HEX_ENULL);
    return false;
  }
  if (!ck->hasRange) {
    hex_setError(HEX_ENODATA);
    return false;
  }
  if (ck->skipWordWidth > 0 && ck->skipBytes >= ck->skipWordWidth) {
    hex_setError(HEX_EBADSKIP);
    return false;
  }
  int32_t t = ck->type;
  if (!isAdditive(t) && !isCrc(t) && t != 7 && t != 8 && t != 10 && t != 11) {
    hex_setError(HEX_EUNKNOWNTYPE);
    return false;
  }
  if (isCrc(t) && ck->poly == 0) {
    hex_setError(HEX_EBADPOLY);
    return false;
  }

  CkWalk w = {m, ck, false, 0, 0, false};
  codebytes *raw;
  if (t == 10 || t == 11) {
    uint8_t d[32];
    digest(&w, d);
    raw = cb_fromBytes(d, t == 10 ? 32 : 20, ck->bigEndianResult);
  } else {
    uint64_t v;
    if (isAdditive(t))
      v = additiveSum(&w);
    else if (t == 5)
      v = crcPlain(&w);
    else if (t == -5)
      v = crcReflected(&w);
    else if (t == 7)
      v = fletcher8(&w);
    else
      v = fletcher16(&w);
    raw = cb_fromValue(v, ck->resultWidth, ck->bigEndianResult);
  }
  reportUndefined(&w);

  if (ck->hasResultDest) {
    uint32_t nCodes = cb_count(ck->codes);
    if (nCodes && hex_errno() != HEX_EOK && hex_errno() != HEX_EUNDEFADDR) {
      cb_free(raw);
      return false;
    }
    uint64_t dest = ck->resultDest;
    uint32_t r = 0;
    // Layout: codeBase result bytes, then the trailing codes, and again.
    while (r < raw->count) {
      for (uint32_t k = 0; k < ck->codeBase && r < raw->count; k++, r++, dest++)
        if (!storeResultByte(m, ck, dest, raw->bytes[r])) {
          cb_free(raw);
          return false;
        }
      for (uint32_t k = 0; k < nCodes; k++, dest++)
        if (!storeResultByte(m, ck, dest, ck->codes->bytes[k])) {
          cb_free(raw);
          return false;
        }
    }
  }
  if (result)
    *result = raw;
  else
    cb_free(raw);
  return true;
}

bool hexdata_checksum(hex_data *d, const ckspec *ck, codebytes **result) {
  HEX_REQUIRE(d, false);
  return hex_checksum(d->mem, ck, result);
}
