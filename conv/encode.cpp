// Encoding routines of the converter (see encode.h).
#include "encode.h"

#include "conv.h"

namespace {

// Takes bytes from most to least significant, whichever end they start at. Little-endian 34 12
// with n = 2 reads p[1] first, giving 0x12, then p[0], giving 0x1234.
uint64_t getN(const uint8_t *p, unsigned n) {
  uint64_t v = 0;
  for (unsigned i = 0; i < n; i++) {
    unsigned k = qvcv_opt.big_endian ? i : n - 1 - i;
    v = v << 8 | p[k];
  }
  return v;
}

// Mirrors getN: i counts from the least significant byte, so the index is turned round for
// big-endian output instead.
uint8_t *putN(uint8_t *p, uint64_t v, unsigned n) {
  for (unsigned i = 0; i < n; i++) {
    unsigned k = qvcv_opt.big_endian ? n - 1 - i : i;
    p[k] = uint8_t(v >> (8 * i));
  }
  return p + n;
}

int digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

} // namespace

uint8_t get8(const uint8_t *p) {
  return *p;
}
uint16_t get16(const uint8_t *p) {
  return uint16_t(getN(p, 2));
}
uint32_t get32(const uint8_t *p) {
  return uint32_t(getN(p, 4));
}
uint64_t get64(const uint8_t *p) {
  return getN(p, 8);
}
uint8_t *put8(uint8_t *p, uint8_t v) {
  *p = v;
  return p + 1;
}
uint8_t *put16(uint8_t *p, uint16_t v) {
  return putN(p, v, 2);
}
uint8_t *put32(uint8_t *p, uint32_t v) {
  return putN(p, v, 4);
}
uint8_t *put64(uint8_t *p, uint64_t v) {
  return putN(p, v, 8);
}

unsigned hex_byte(const char *text) {
  int hi = digit(text[0]);
  // The second character is read only after a good first one, so a string that ends early is not
  // read past its NUL.
  int lo = hi < 0 ? -1 : digit(text[1]);
  return hi < 0 || lo < 0 ? 65535u : unsigned(hi * 16 + lo);
}

unsigned hex_word(const char *text) {
  unsigned hi = hex_byte(text);
  // The second pair is looked at only when neither of the first two characters is the NUL.
  unsigned lo = text[0] && text[1] ? hex_byte(text + 2) : 65535u;
  if (hi > 255) return 0xFFFF00u + lo;
  return hi * 256 + lo;
}

// Seven bits a byte, low group first, with 0x80 on all but the last: 300 becomes AC 02. The loop
// tests at its end so that zero still writes one byte.
unsigned put_uleb(uint8_t **p, uint64_t v) {
  unsigned n = 0;
  do {
    uint8_t b = v & 0x7F;
    v >>= 7;
    if (v) b |= 0x80;
    *(*p)++ = b;
    n++;
  } while (v);
  return n;
}

unsigned put_sleb(uint8_t **p, int64_t v) {
  unsigned n = 0;
  for (;;) {
    uint8_t b = v & 0x7F;
    v >>= 7;
    // Stops only when the rest is pure sign and bit 6 of this byte agrees with it. 64 leaves 0 but
    // has bit 6 set, so it needs a second byte: C0 00.
    bool done = (v == 0 && !(b & 0x40)) || (v == -1 && (b & 0x40));
    if (!done) b |= 0x80;
    *(*p)++ = b;
    n++;
    if (done) return n;
  }
}

// One LEB128 value: its bits, the count of bits read and the last byte.
static uint64_t readLeb(const uint8_t **p, unsigned *shift, uint8_t *last) {
  uint64_t v = 0;
  uint8_t b;
  *shift = 0;
  do {
    b = *(*p)++;
    // Bits from position 64 up are dropped, since so large a shift is undefined, but their bytes
    // are still consumed.
    if (*shift < 64) v |= uint64_t(b & 0x7F) << *shift;
    *shift += 7;
  } while (b & 0x80);
  *last = b;
  return v;
}

uint64_t get_uleb(const uint8_t **p) {
  unsigned shift;
  uint8_t last;
  return readLeb(p, &shift, &last);
}

int64_t get_sleb(const uint8_t **p) {
  unsigned shift;
  uint8_t last;
  uint64_t v = readLeb(p, &shift, &last);
  // Bit 6 of the last byte is the sign: 7F gives shift 7 and fills the upper bits, making -1. At
  // 64 bits or more nothing is left to fill.
  if (shift < 64 && (last & 0x40)) v |= ~uint64_t(0) << shift;
  return int64_t(v);
}
