// Intel HEX records in and out.  Reading is line by line; every problem is
// recorded with its line number for the caller to report.  Writing walks
// the image from one defined byte to the next, so that gaps cost nothing.
#include "ihex/ihexio.h"

#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "ihex/hexerr.h"
#include "osdep.h"
#include "sets.h"

// Reads Intel HEX text into a memory image and writes such an image back out as records. Reading
// takes a line, checks its form, digits, length and checksum in that order, then applies it by
// record type; extended address records set a base that later data records build on. Writing first
// checks the image against the mode, then emits runs of defined bytes, putting an extended address
// record ahead of data that the current base cannot reach. Start records and the end-of-file
// record come last.
const hex_format hex_formats[] = {
    {1, "INHX8M", 0, 0, 0, 2},  {2, "INHX16", 1, 0, 1, 3},  {3, "INHX32", 2, 1, 0, 4},
    {4, "INHX032", 3, 1, 0, 4}, {0, "UNKNOWN", 3, 1, 0, 0},
};

// Picks the INHX32 entry by position, so reordering the table changes the default.
const hex_format *hex_defaultFormat(void) {
  return &hex_formats[2];
}

static int hexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Both characters must already be known hexadecimal digits, since the -1 from hexValue would spoil
// the combined value.
static inline unsigned byteAt(const char *s) {
  return (unsigned)(hexValue(s[0]) << 4 | hexValue(s[1]));
}

static bool isBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The longest record line: 11 characters and 255 data bytes.  Longer text
// is read on but not kept, so that a hostile input line costs no memory.
enum { LINE_KEEP = 2 * 255 + 11 + 1 };

// Reads one line (without its line feed) into buf, keeping at most
// LINE_KEEP characters; *len is the kept length, *overlong tells whether
// characters other than white space were dropped.  False at end of input.
static bool readRecordLine(FILE *in, char *buf, size_t *len, bool *overlong) {
  // A last line without a line feed still counts as a line, because any is set by its first
  // character. Even an empty line sets it, so false means that no character was left.
  size_t n = 0;
  bool any = false, lost = false;
  int c;
  while ((c = getc_unlocked(in)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (n < LINE_KEEP)
      buf[n++] = (char)c;
    else if (!isBlank(c))
      lost = true;
  }
  buf[n] = '\0';
  *len = n;
  *overlong = lost;
  return any;
}

bool ihex_readSpecd(hex_data *d, FILE *in, const ihex_readspec *rs) {
  if (!d || !in) {
    hex_setError(HEX_ENULL);
    return false;
  }
  // The old start addresses and image contents are erased before the first line is read, so they
  // are lost even when reading fails.
  hex_clearStartSegment(d);
  hex_clearStartLinear(d);
  hex_memClear(d->mem);
  const bool forced = rs && !rs->canBeClobbered;
  const bool preserve = rs && rs->willPreserveData;
  const bool noted = rs && rs->hasNote;
  const int64_t offset = rs ? rs->offset : 0;
  // Errors that leave later lines usable only clear result and let reading go on, so one pass
  // reports many of them. Errors that make the rest meaningless return at once.
  bool result = true;
  bool eofSeen = false;
  enum { BASE_NONE, BASE_SEGMENT, BASE_LINEAR } baseKind = BASE_NONE;
  uint64_t base = 0;
  unsigned lineNo = 0;
  char line[LINE_KEEP + 1];
  size_t len;
  bool overlong;
  while (readRecordLine(in, line, &len, &overlong)) {
    lineNo++;
    while (len > 0 && isBlank((unsigned char)line[len - 1]))
      len--;
    // An empty line after the end-of-file record ends the file as the
    // object-to-hex converter writes it; anywhere else it is a bad line.
    if (len == 0 && eofSeen && !overlong) continue;
    // Eleven characters is the shortest record: the colon plus two digits each for count, two
    // address bytes, type and checksum.
    if (len < 11 || line[0] != ':' || overlong) {
      hex_setError(HEX_EREADHEX, lineNo);
      result = false;
      continue;
    }
    // Every character after the colon must be a hexadecimal digit.
    size_t k = 1;
    while (k < len && hexValue(line[k]) >= 0)
      k++;
    if (k < len) {
      hex_setError(HEX_EBADCHAR, lineNo);
      result = false;
      continue;
    }
    unsigned count = byteAt(line + 1);
    unsigned addr = byteAt(line + 3) << 8 | byteAt(line + 5);
    unsigned type = byteAt(line + 7);
    // Once this holds, the count cannot lead the loops below past the kept text.
    if (len != 11 + 2 * (size_t)count) {
      hex_setError(HEX_EREADHEX, lineNo);
      result = false;
      continue;
    }
    unsigned sum = 0;
    // The sum covers the count, address, type, data and checksum bytes, count + 5 in all, and must
    // be 0 modulo 256. A mismatch fails the read, but the record is still applied.
    for (unsigned b = 0; b < count + 5; b++)
      sum += byteAt(line + 1 + 2 * b);
    if (sum & 0xFF) {
      hex_setError(HEX_ECHECKSUM, lineNo);
      result = false;
    }
    if (type > 5) {
      hex_setError(HEX_EUNKNOWNREC, lineNo, type);
      return false;
    }
    const char *data = line + 9;
    switch (type) {
    case 0:
      for (unsigned b = 0; b < count; b++) {
        uint64_t a;
        // Segment addressing wraps inside its 64K: with base 0x10000, address 0xFFFF and b = 1 the
        // byte goes to 0x10000, not 0x20000. Linear addressing wraps at 4 GiB instead.
        if (baseKind == BASE_SEGMENT)
          a = base + ((addr + b) & 0xFFFF);
        else if (baseKind == BASE_LINEAR)
          a = (base + addr + b) & 0xFFFFFFFFu;
        else
          a = addr + b;
        // The range is inclusive at both ends and tests the address in the file, before the offset
        // is applied.
        if (rs && ((rs->hasStart && rs->start > a) || (rs->hasEnd && rs->end < a))) continue;
        // Negating in unsigned arithmetic gives the size of the offset even for the lowest
        // int64_t. An offset of -0x10 with a = 8 is refused here, so the addition below cannot
        // wrap below zero.
        if (offset < 0 && (uint64_t)0 - (uint64_t)offset > a) {
          hex_setError(HEX_EBELOWZERO);
          return false;
        }
        uint64_t to = a + (uint64_t)offset;
        hex_setByte(d->mem, to, (uint8_t)byteAt(data + 2 * b), forced);
        if (preserve) hex_preserveDefined(d->mem, to, to, true);
        if (noted) hex_setNoteRange(d->mem, to, to, rs->note);
      }
      break;
    case 1:
      // Reading goes on after this record up to the end of the input, so the later check can tell
      // a full read from a stream error.
      eofSeen = true;
      break;
    case 2:
    case 4:
      // A wrong count is fatal here, because all following data would land at the wrong base.
      if (count != 2) {
        hex_setError(HEX_EREADHEX, lineNo);
        return false;
      }
      // The value 0x1234 gives base 0x12340 for type 2 and 0x12340000 for type 4.
      base = (uint64_t)(byteAt(data) << 8 | byteAt(data + 2)) << (type == 2 ? 4 : 16);
      baseKind = type == 2 ? BASE_SEGMENT : BASE_LINEAR;
      break;
    case 3: {
      if (count != 4) {
        hex_setError(HEX_EREADHEX, lineNo);
        result = false;
        break;
      }
      uint64_t cs = byteAt(data) << 8 | byteAt(data + 2);
      uint64_t ip = byteAt(data + 4) << 8 | byteAt(data + 6);
      // Repeating the same value is accepted; a different one fails the read, yet the later value
      // is the one kept.
      if (d->hasCS && d->CS != cs) {
        hex_setError(HEX_ECSCONFLICT, lineNo);
        result = false;
      }
      d->CS = cs;
      d->hasCS = 1;
      if (d->hasIP && d->IP != ip) {
        hex_setError(HEX_EIPCONFLICT, lineNo);
        result = false;
      }
      d->IP = ip;
      d->hasIP = 1;
      break;
    }
    case 5: {
      if (count != 4) {
        hex_setError(HEX_EREADHEX, lineNo);
        result = false;
        break;
      }
      uint64_t eip = (uint64_t)byteAt(data) << 24 | byteAt(data + 2) << 16 | byteAt(data + 4) << 8 |
                     byteAt(data + 6);
      if (d->hasEIP && d->EIP != eip) {
        hex_setError(HEX_EEIPCONFLICT, lineNo);
        result = false;
      }
      d->EIP = eip;
      d->hasEIP = 1;
      break;
    }
    }
  }
  if (!eofSeen) {
    hex_setError(HEX_ENOEOF);
    return false;
  }
  if (ferror(in) || !feof(in)) {
    hex_setError(HEX_EIO);
    return false;
  }
  return result;
}

bool ihex_read(hex_data *d, FILE *in) {
  return ihex_readSpecd(d, in, nullptr);
}

// Checks that the image fits the writer mode and reports the start records
// that the mode cannot write (those are dropped, not fatal).
static bool checkForWrite(hex_data *d, uint32_t mode) {
  if (mode > 3) {
    hex_setError(HEX_EARG);
    return false;
  }
  hex_mem *m = d->mem;
  if (m->hex_byteCount) {
    uint64_t hi = m->hex_hiAddr;
    if (mode == 0 && hi >= 0x10000) {
      hex_setError(HEX_EHEX, 0u);
      return false;
    }
    if (mode == 1 && hi >= 0x100000) {
      hex_setError(HEX_EHEX, 1u);
      return false;
    }
    if (mode >= 2 && hi > 0xFFFFFFFFu) {
      hex_setError(HEX_EHEX, 2u);
      return false;
    }
  }
  // From here on nothing is fatal: errors are recorded, but the function still returns true and
  // the image is written.
  bool seg = d->hasCS || d->hasIP;
  if (mode == 0) {
    if (d->hasEIP) hex_setError(HEX_EHEX, 4u);
    if (seg) hex_setError(HEX_EHEX, 3u);
  } else if (mode == 1) {
    if (d->hasEIP) hex_setError(HEX_EHEX, 4u);
  } else if (seg) {
    hex_setError(HEX_EHEX, 3u);
  }
  return true;
}

static const char hexDigits[] = "0123456789ABCDEF";

// Formats one record into buf (with its line feed) and writes it.
static void putRecord(FILE *out, unsigned type, unsigned offset, const uint8_t *data,
                      unsigned count) {
  char buf[2 * 255 + 16];
  char *p = buf;
  // The sum starts with the header bytes and gains the data bytes in the loop, ready for the
  // checksum.
  unsigned sum = count + (offset >> 8) + (offset & 0xFF) + type;
  *p++ = ':';
  auto put = [&p](unsigned b) {
    *p++ = hexDigits[(b >> 4) & 15];
    *p++ = hexDigits[b & 15];
  };
  put(count);
  put(offset >> 8);
  put(offset & 0xFF);
  put(type);
  for (unsigned i = 0; i < count; i++) {
    put(data[i]);
    sum += data[i];
  }
  // This is the two's complement of the sum: a sum of 0x107 gives 0xF9. The outer mask turns 0x100
  // into 0 when the sum is already a multiple of 256.
  put((0x100 - (sum & 0xFF)) & 0xFF);
  *p++ = '\n';
  fwrite(buf, 1, (size_t)(p - buf), out);
}

// Compares instead of subtracting, as a 64-bit difference would not fit the int result.
static int cmpU64(const void *a, const void *b) {
  uint64_t x = *(const uint64_t *)a, y = *(const uint64_t *)b;
  return x < y ? -1 : x > y;
}

bool ihex_write(hex_data *d, FILE *out, uint32_t mode) {
  if (!d || !out) {
    hex_setError(HEX_ENULL);
    return false;
  }
  if (!checkForWrite(d, mode)) return false;
  hex_mem *m = d->mem;
  // Zero selects 16 data bytes, and 255 is the most that the one-byte count field can hold.
  uint32_t maxLen = d->maxRecordLength ? d->maxRecordLength : 16;
  if (maxLen > 255) maxLen = 255;

  // The break addresses, sorted, for a binary search per record.
  uint32_t nBreaks = numset_size(d->breaks);
  uint64_t *breaks = (uint64_t *)xmalloc((nBreaks ? nBreaks : 1) * sizeof(uint64_t));
  uint32_t nb = 0;
  numset_iterReset(d->breaks);
  for (;;) {
    uint64_t v = numset_iterNext(d->breaks);
    // All ones marks the end of the iteration; the second test keeps the copy inside the array.
    if (v == ~(uint64_t)0 || nb == nBreaks) break;
    breaks[nb++] = v;
  }
  numset_iterDone(d->breaks, 0);
  osdep_qsort(breaks, nb, sizeof(uint64_t), cmpU64);

  uint64_t base = 0;
  bool extWritten = false;
  if (m->hex_byteCount) {
    uint64_t current = m->hex_loAddr, high = m->hex_hiAddr;
    uint8_t rec[255];
    while (current <= high) {
      bool found;
      uint64_t a = hex_findByte(m, current, high, &found);
      if (!found) break;
      uint64_t offset = a - base;
      // Mode 3 writes an extended address record before the first data even when the base is 0.
      // Mode 0 never gets here, as checkForWrite limits it to addresses below 0x10000.
      if (a < base || offset > 0xFFFF || (mode == 3 && !extWritten)) {
        base = a & ~(uint64_t)0xFFFF;
        uint8_t ext[2];
        // For a = 0x12345 the base is 0x10000, written as 0x1000 in mode 1 and as 1 in the higher
        // modes; the data record then carries offset 0x2345.
        uint64_t v = mode == 1 ? base >> 4 : base >> 16;
        ext[0] = (uint8_t)(v >> 8);
        ext[1] = (uint8_t)v;
        putRecord(out, mode == 1 ? 2 : 4, 0, ext, 2);
        extWritten = true;
        offset = a - base;
      }
      // The first break above a ends the record before it.
      uint64_t stop = ~(uint64_t)0;
      uint32_t lo = 0, hi = nb;
      while (lo < hi) {
        uint32_t mid = (lo + hi) / 2;
        // A break equal to a is passed over, since the record already starts there; taking it as
        // the stop would give a limit of 0 and no progress.
        if (breaks[mid] <= a)
          lo = mid + 1;
        else
          hi = mid;
      }
      if (lo < nb) stop = breaks[lo];
      unsigned limit = maxLen;
      // A record must not cross a 64K boundary, because its offset field has 16 bits: at offset
      // 0xFFF8 at most 8 bytes fit.
      if (0x10000 - offset < limit) limit = (unsigned)(0x10000 - offset);
      // With a = 0x100 and a break at 0x108, a 16-byte record is cut to 8 bytes.
      if (stop - a < limit) limit = (unsigned)(stop - a);
      unsigned len = 0;
      const uint8_t *page = nullptr;
      uint64_t pageNo = ~(uint64_t)0;
      while (len < limit) {
        uint64_t x = a + len;
        // The page is looked up again only when x enters another 256-byte block. Each page holds
        // 256 data bytes followed by their flags, hence the index 256 + low byte.
        if (x >> 8 != pageNo) {
          pageNo = x >> 8;
          page = hex_pageData(m, x);
        }
        if (!page || !(page[256 + (x & 0xFF)] & HEXF_DEFINED)) break;
        rec[len++] = page[x & 0xFF];
      }
      putRecord(out, 0, (unsigned)offset, rec, len);
      current = a + len;
      if (current == 0) break;
    }
  }
  free(breaks);
  if (mode == 1 && hex_hasStartSegment(d)) {
    uint8_t s[4] = {(uint8_t)(d->CS >> 8), (uint8_t)d->CS, (uint8_t)(d->IP >> 8), (uint8_t)d->IP};
    putRecord(out, 3, 0, s, 4);
  } else if (mode >= 2 && d->hasEIP) {
    uint8_t s[4] = {(uint8_t)(d->EIP >> 24), (uint8_t)(d->EIP >> 16), (uint8_t)(d->EIP >> 8),
                    (uint8_t)d->EIP};
    putRecord(out, 5, 0, s, 4);
  }
  fputs(":00000001FF\n", out);
  // The stream's error flag stays set, so one test here covers every record written above.
  if (ferror(out)) {
    hex_setError(HEX_EIO);
    return false;
  }
  return true;
}
