/*
 * Turns the text of a number into a 32-bit value, with one scanner behind both entry points that
 * differ only in the default base. It runs over all hexadecimal digits first, because the suffix
 * that settles the base comes after them, and then checks each digit against that base, so 12a
 * fails as decimal.
 */
#include "number.h"

#include <cctype>

static bool parse_in(const char **pos, uint32_t *value, bool hex_default) {
  const char *p = *pos;
  bool prefixed = false;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    prefixed = true;
    p += 2;
  }
  if (!isxdigit((unsigned char)*p)) return false;
  const char *first = p;
  while (isxdigit((unsigned char)*p))
    p++;
  const char *end = p;
  unsigned base;
  if (*p == 'H' || *p == 'h') {
    base = 16;
    p++;
  } else if (*p == 'O' || *p == 'o' || *p == 'Q' || *p == 'q') {
    base = 8;
    p++;
  } else if (prefixed || hex_default) {
    base = 16;
  } else {
    base = 10;
    // "d" is also a hexadecimal digit, so the scan has already taken it: 10d is 10 here, but 10dh
    // is hexadecimal 10D.
    if (end[-1] == 'D' || end[-1] == 'd') end--; // the decimal suffix
    if (end == first) return false;
  }
  uint32_t v = 0;
  for (const char *d = first; d < end; d++) {
    unsigned digit = isdigit((unsigned char)*d) ? unsigned(*d - '0')
                                                : unsigned(tolower((unsigned char)*d) - 'a' + 10);
    if (digit >= base) return false;
    v = v * base + digit;
  }
  *value = v;
  *pos = p;
  return true;
}

bool parse_number(const char **pos, uint32_t *value) {
  return parse_in(pos, value, false);
}
bool parse_number_hex(const char **pos, uint32_t *value) {
  return parse_in(pos, value, true);
}
