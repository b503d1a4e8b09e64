// Option syntax of the hex engine: one parser per option, the number,
// range and code-string readers they share, and every syntax message.
// Parsers store addresses as written, in address units; the actions
// convert them.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "ihex/hexerr.h"
#include "ihex/qvmerge.h"
#include "sets.h"
#include "strcache.h"

// Turns one argument string into a filled argument record, or decides that the string belongs to
// another option. The parsers in the table at the end are tried in order: one that does not know
// the text answers MATCH_NONE, and one that does stores the id and action and then reads its items
// from left to right. The shared readers report their own errors and hand back the position where
// they stopped, and that position is the cursor for the next item. Most results go into the
// argument record alone, but the size and log-file options write straight into the shared engine
// record while parsing.
#define qvm qvmerge_engine

// ------------------------------------------------------------ readers

struct arg_value {
  // Receives the error messages, so they can be tied to the argument being read.
  qvmerge_arg *arg;
  const char *what;
  const char *start;
  // Upper limit for the width readNumber returns, in bytes. A minus sign costs one extra bit
  // there.
  uint32_t maxBytes;
  // One of the RADIX_ values. A negative one lets a prefix in the text change the radix.
  int32_t base;
  uint64_t val;
  uint8_t failed;
  // First character not consumed. It is set on failure too.
  const char *endptr;
};

// Working record for a "start-end" pair. Both numbers use the same radix, and nothing here checks
// that the end is not below the start; that is left to whoever uses the pair.
struct arg_range {
  qvmerge_arg *arg;
  const char *start;
  int32_t base;
  struct {
    uint64_t start;
    uint64_t end;
  } range;
  uint8_t failed;
  const char *endptr;
};

// What parseCodeBytes does with an odd number of hex digits. For "123", the first truncation keeps
// "23", the last truncation keeps "12" and padding gives "0123", each with a warning; NIBBLE_ERROR
// refuses the text.
enum {
  NIBBLE_ERROR = 0,
  NIBBLE_FIRST_TRUNCATE = 1,
  NIBBLE_LAST_TRUNCATE = 2,
  NIBBLE_FIRST_PAD_ZERO = 3
};

struct arg_codes {
  qvmerge_arg *arg;
  const char *what;
  const char *start;
  // One of the NIBBLE_ values, chosen by the option that reads the bytes.
  uint32_t odd_nibble;
  // Allocated only when reading succeeds, and then owned by the caller.
  codebytes *codes;
  uint8_t failed;
  const char *endptr;
};

// Gives hex digit values whatever radix is being read, so a caller with a smaller radix must also
// compare the result with it, as readNumber does.
static int digitValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = tolower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Position of the highest set bit: 255 gives 8, 256 gives 9 and 0 gives 0.
static unsigned bitLength(uint64_t v) {
  unsigned n = 0;
  while (v) {
    n++;
    v >>= 1;
  }
  return n;
}

// Reads one number in the radix; returns its width in bytes (0 when no
// number was found, 9 or more when it is wider than 64 bits).
static uint32_t readNumber(const char *text, int32_t radix, uint64_t *value, const char **end) {
  // The sign is taken before any prefix, so "-0x10" is accepted and "0x-10" is not.
  const char *p = text;
  bool neg = false;
  if (*p == '-') {
    neg = true;
    p++;
  } else if (*p == '+') {
    p++;
  }
  int r = radix;
  bool sawZero = false;
  if (*p == '0') {
    if (p[1] == 'x' || p[1] == 'X') {
      // An explicit radix other than 16 refuses "0x" and reports that no number was found, instead
      // of reading the 0 and leaving "x..." behind.
      if (radix == RADIX_16 || radix < 0) {
        p += 2;
        r = 16;
      } else {
        *value = 0;
        *end = p;
        return 0;
      }
    } else if ((p[1] == 'b' || p[1] == 'B') && (radix == RADIX_2 || radix == RADIX_DEFAULT_10) &&
               (p[2] == '0' || p[2] == '1')) {
      // "0b" selects binary where 'b' cannot be a digit.
      p += 2;
      // With a default radix of 16 this branch is not entered, because "0b1" is there the plain
      // hex number B1.
      r = 2;
    } else {
      p++;
      // Remembers the zero so that a lone "0" counts as a number. After "0x" the flag stays clear,
      // so "0x" without digits is no number.
      sawZero = true;
      // A leading zero selects octal only when the default is decimal: "010" reads as 8. "08"
      // reads as 0 and stops at the 8, which is then left for the caller.
      if (radix == RADIX_DEFAULT_10)
        r = 8;
      else if (radix == RADIX_DEFAULT_16)
        r = 16;
    }
  }
  if (r < 0) r = -r;
  // Bits per digit for the radixes that are powers of two. Zero marks decimal, where the width can
  // only be found from the finished value.
  unsigned bitsPer = r == 16 ? 4 : r == 8 ? 3 : r == 2 ? 1 : 0;
  uint64_t v = 0;
  unsigned bits = 0;
  bool significant = false;
  bool overflow = false;
  for (;; p++) {
    int d = digitValue(*p);
    if (d < 0 || d >= r) break;
    // Leading zeros add nothing to the width, so "0000FF" is still one byte wide.
    if (!significant && d == 0) {
      sawZero = true;
      continue;
    }
    if (significant) {
      // Tested before the digit is added, so v does not wrap. Decimal checks that v * 10 + d still
      // fits 64 bits; the other radixes count digit bits.
      if (bitsPer ? bits + bitsPer > 64 : v > (~(uint64_t)0 - (uint64_t)d) / 10) {
        overflow = true;
        break;
      }
    }
    if (!significant) {
      significant = true;
      // The first significant digit counts with its full digit width: hex "1FF" is 12 bits and so
      // 2 bytes.
      bits = bitsPer;
    } else if (bitsPer) {
      bits += bitsPer;
    }
    v = bitsPer ? (v << bitsPer) | (uint64_t)d : v * 10 + (uint64_t)d;
  }
  *end = p;
  if (overflow) {
    *value = v;
    // Nine bytes is more than the largest limit used here, so the caller's width check turns an
    // overflow into a "too wide" message.
    return 9;
  }
  if (!significant && !sawZero) {
    *value = 0;
    return 0;
  }
  if (!bitsPer) bits = bitLength(v);
  // Zero still needs one bit; without this its width would be 0, which means that no number was
  // found.
  if (bits == 0) bits = 1;
  if (neg) {
    // The sign takes a bit of its own: hex "-80" is 8 + 1 = 9 bits, so 2 bytes. The value is
    // returned as 64-bit two's complement, so callers that want a signed number cast it to a
    // signed type.
    bits++;
    v = (uint64_t)0 - v;
  }
  *value = v;
  return (bits + 7) / 8;
}

// Runs readNumber and turns its width into success or one of two messages: 0 means nothing to
// read, and more than maxBytes means too wide. On failure val keeps its old content.
static void parseValue(arg_value *av) {
  uint64_t v;
  const char *end;
  uint32_t w = readNumber(av->start, av->base, &v, &end);
  av->endptr = end;
  if (w == 0) {
    argError(av->arg, "cannot determine %s", av->what);
    av->failed = 1;
  } else if (w > av->maxBytes) {
    argError(av->arg, "%s is too wide, it must be <= %d bytes", av->what, (int)av->maxBytes);
    av->failed = 1;
  } else {
    av->val = v;
  }
}

// A value reader prepared in one line; true when the value was read.
static bool readValue(qvmerge_arg *arg, const char *what, const char *start, uint32_t maxBytes,
                      int32_t base, uint64_t *val, const char **end) {
  // The start pointer is copied into the record before *end is written, so callers may pass the
  // same cursor for both, as they do with p and &p.
  arg_value av = {arg, what, start, maxBytes, base, 0, 0, start};
  parseValue(&av);
  *end = av.endptr;
  // *val is left alone on failure, while *end has already moved to where reading stopped.
  if (av.failed) return false;
  *val = av.val;
  return true;
}

// Reads "100-1FF" as start 0x100 and end 0x1FF. The first failure ends the read, so one bad range
// gives one message.
static void parseRange(arg_range *ar) {
  uint64_t v;
  const char *end;
  uint32_t w = readNumber(ar->start, ar->base, &v, &end);
  ar->endptr = end;
  if (w == 0) {
    argError(ar->arg, "cannot determine start address");
    ar->failed = 1;
    return;
  }
  if (w > MAX_ARG_BYTES) {
    argError(ar->arg, "start address is too wide, it must be <= %d bytes", MAX_ARG_BYTES);
    ar->failed = 1;
    return;
  }
  ar->range.start = v;
  // readNumber stops at the first character that is no digit of the radix, so the dash between the
  // addresses ends the first number and is not taken as a sign.
  if (*end != '-') {
    argError(ar->arg, "range requires an end address");
    ar->failed = 1;
    return;
  }
  w = readNumber(end + 1, ar->base, &v, &end);
  ar->endptr = end;
  if (w == 0) {
    argError(ar->arg, "cannot determine end address");
    ar->failed = 1;
    return;
  }
  if (w > MAX_ARG_BYTES) {
    argError(ar->arg, "end address is too wide, it must be <= %d bytes", MAX_ARG_BYTES);
    ar->failed = 1;
    return;
  }
  ar->range.end = v;
}

// Sets *lo and *hi only when both addresses were read; *end is set in either case.
static bool readRange(qvmerge_arg *arg, const char *start, int32_t base, uint64_t *lo, uint64_t *hi,
                      const char **end) {
  arg_range ar = {arg, start, base, {0, 0}, 0, start};
  parseRange(&ar);
  *end = ar.endptr;
  if (ar.failed) return false;
  *lo = ar.range.start;
  *hi = ar.range.end;
  return true;
}

// Takes the longest run of hex digits, after an optional "0x", as bytes in the order written:
// "940E" gives 94, 0E. The run stops at the first character that is no hex digit, so an item that
// follows directly must begin with such a character.
static void parseCodeBytes(arg_codes *ac) {
  const char *p = ac->start;
  ac->endptr = p;
  if (*p == '+' || *p == '-') {
    argError(ac->arg, "%s must be in unsigned hexadecimal", ac->what);
    ac->failed = 1;
    return;
  }
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  const char *q = p;
  while (digitValue(*q) >= 0)
    q++;
  // Set from the original text, before truncation or padding, so the cursor lands after all the
  // digits that were written.
  ac->endptr = q;
  size_t n = (size_t)(q - p);
  const char *digits = cache_strn(p, n);
  if (n % 2) {
    const char *kept;
    const char *how;
    switch (ac->odd_nibble) {
    case NIBBLE_FIRST_TRUNCATE:
      kept = cache_strn(p + 1, n - 1);
      how = "truncated to \"%s\"";
      break;
    case NIBBLE_LAST_TRUNCATE:
      kept = cache_strn(p, n - 1);
      how = "truncated to \"%s\"";
      break;
    case NIBBLE_FIRST_PAD_ZERO:
      kept = cache_concat("0", digits);
      how = "zero padded to \"%s\"";
      break;
    default:
      argError(ac->arg, "%s contains an uneven number of nibbles", ac->what);
      ac->failed = 1;
      return;
    }
    argWarning(ac->arg, "%s contains an uneven number of nibbles and will be %s", ac->what,
               cache_sprintf(how, kept));
    digits = kept;
  }
  // Measured again because the digits may have been changed. A single digit with a truncating rule
  // leaves nothing and ends in the "is empty" error.
  n = strlen(digits);
  if (n == 0) {
    argError(ac->arg, "%s is empty", ac->what);
    ac->failed = 1;
    return;
  }
  ac->codes = cb_new();
  for (size_t i = 0; i + 1 < n; i += 2)
    cb_append(ac->codes, (uint8_t)(digitValue(digits[i]) << 4 | digitValue(digits[i + 1])));
}

// Returns a buffer the caller must free or hand on, or null after an error has been reported.
static codebytes *readCodes(qvmerge_arg *arg, const char *what, const char *start, uint32_t odd,
                            const char **end) {
  arg_codes ac = {arg, what, start, odd, nullptr, 0, start};
  parseCodeBytes(&ac);
  *end = ac.endptr;
  return ac.failed ? nullptr : ac.codes;
}

// ------------------------------------------------------------ name matching

// The text after the option name when the argument (after an optional "+")
// begins with it, without regard to case; null otherwise.  Sets the forced
// flag; plusName names the option in the warning of one that ignores "+".
static const char *matchName(qvmerge_arg *arg, const char *name, const char *plusName) {
  const char *t = arg->str;
  bool plus = *t == '+';
  if (plus) t++;
  size_t n = strlen(name);
  // Only the beginning is compared, so the caller must check what follows the name. It also means
  // that a short name such as "-o" claims every text that starts with it.
  if (strncasecmp(t, name, n) != 0) return nullptr;
  arg->forced = plus;
  // Warns as soon as the name matches. A parser that may still decline the text passes a null
  // plusName, or the same warning could appear once for each parser tried.
  if (plus && plusName) argWarning(arg, "'+' prefix is not supported by %s", plusName);
  return t + n;
}

static int malformed(qvmerge_arg *arg) {
  argError(arg, "malformed option");
  return MATCH_ERROR;
}

static int garbage(qvmerge_arg *arg, const char *rest) {
  argError(arg, "garbage (\"%s\") at the end of option", rest);
  return MATCH_ERROR;
}

// ------------------------------------------------------------ parsers

static int parseINFILE(qvmerge_arg *arg) {
  const char *t = arg->str;
  bool plus = *t == '+';
  if (plus) t++;
  // Leaves "+-ck=..." and the like to the option parsers, which handle the "+" themselves.
  if (*t == '-' || *arg->str == '-') return MATCH_NONE;
  arg->id = ARGT_INFILE;
  arg->action = doINFILE;
  arg->forced = plus;
  const char *comma = strchr(t, ',');
  arg->infile.path = cache_string(comma ? comma + 1 : t);
  ihex_readspec *rs = ihex_readspec_new();
  arg->infile.spec = rs;
  // The "+" works from the side of the file: data read with it may not be clobbered.
  rs->canBeClobbered = !plus;
  ihex_readspec_setNote(rs, arg);
  if (!comma) return MATCH_OK;
  bool haveRange = false, haveOffset = false;
  uint64_t lo = 0, hi = 0;
  int64_t offset = 0;
  // The items follow each other without a separator. Each reader stops at the next item letter,
  // since neither "r" nor "s" is a hex digit.
  for (const char *p = t; p < comma;) {
    const char *end;
    if (*p == 'r' || *p == 'R') {
      if (haveRange) {
        argError(arg, "can only specify one range");
        return MATCH_ERROR;
      }
      if (!readRange(arg, p + 1, RADIX_16, &lo, &hi, &end)) return MATCH_ERROR;
      haveRange = true;
    } else if (*p == 's' || *p == 'S') {
      if (haveOffset) {
        argError(arg, "can only specify one offset");
        return MATCH_ERROR;
      }
      uint64_t v;
      if (!readValue(arg, "offset", p + 1, 4, RADIX_DEFAULT_16, &v, &end)) return MATCH_ERROR;
      // A negative offset arrives as two's complement, so "s-100" becomes -256 through this cast.
      offset = (int64_t)v;
      haveOffset = true;
    } else {
      return MATCH_ERROR;
    }
    p = end;
  }
  // The reason for a failure is read from the error number below, so an error left over from
  // earlier work must not be there.
  hex_clearErrors();
  bool ok = ihex_readspec_setOffset(rs, offset);
  // The calls stop at the first failure, so the error number belongs to the call that failed.
  if (ok && haveRange) ok = ihex_readspec_setStart(rs, lo) && ihex_readspec_setEnd(rs, hi);
  if (!ok) {
    uint32_t e = hex_errno();
    if (e == HEX_EBADADDR)
      argError(arg, "end address must be >= start address");
    else if (e == HEX_EBELOWZERO)
      argError(arg, "offset would place data below address 0");
    else
      alert_num(4);
    return MATCH_ERROR;
  }
  return MATCH_OK;
}

// Common body of the two start-address options. The id selects the action, and *out is written
// only when the value was read.
static int parseStartAddress(qvmerge_arg *arg, const char *name, const char *plusName, uint32_t id,
                             const char *what, uint32_t *out) {
  const char *p = matchName(arg, name, plusName);
  if (!p) return MATCH_NONE;
  arg->id = id;
  arg->action = id == ARGT_SLA ? doSLA : doSSA;
  if (*p != '=') return malformed(arg);
  uint64_t v;
  const char *end;
  if (!readValue(arg, what, p + 1, 4, RADIX_16, &v, &end)) return MATCH_ERROR;
  *out = (uint32_t)v;
  return MATCH_OK;
}

static int parseSLA(qvmerge_arg *arg) {
  return parseStartAddress(arg, "--sla", "--sla", ARGT_SLA, "\"start linear address\"", &arg->sla);
}

static int parseSSA(qvmerge_arg *arg) {
  return parseStartAddress(arg, "--ssa", "--ssa", ARGT_SSA, "\"start segment address\"", &arg->ssa);
}

static int parseADDRESSING(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-addressing", "-addressing");
  if (!p) return MATCH_NONE;
  arg->id = ARGT_ADDRESSING;
  arg->action = doADDRESSING;
  if (*p != '=') return malformed(arg);
  uint64_t v;
  const char *end;
  if (!readValue(arg, "\"addressing\"", p + 1, 1, RADIX_10, &v, &end)) return MATCH_ERROR;
  // The one-byte limit already stops 256 and above. A negative number is narrow enough to pass it
  // but is a huge unsigned value, so the upper bound catches it here.
  if (v < 1 || v > 8) {
    argError(arg, "addressing must be > 0 and <= %zd", (size_t)8);
    return MATCH_ERROR;
  }
  arg->addressing = (uint32_t)v;
  return MATCH_OK;
}

static int parseBREAK(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-break", "-break");
  if (!p) return MATCH_NONE;
  arg->id = ARGT_BREAK;
  arg->action = doBREAK;
  if (*p != '=') return malformed(arg);
  p++;
  arg->breaks = numset_new();
  for (;;) {
    // Checked before each number, so an empty list, a trailing comma and a signed address all end
    // in this message.
    if (digitValue(*p) < 0) {
      argError(arg, "break must have a comma-separated list of hexadecimal addresses");
      return MATCH_ERROR;
    }
    uint64_t v;
    // p is both the start and the new cursor, so it points behind the number afterwards.
    if (!readValue(arg, "\"address break(s)\"", p, 8, RADIX_16, &v, &p)) return MATCH_ERROR;
    if (v > hex_maxAddress()) {
      argError(arg, "address breaks must be <= 0x%lX", hex_maxAddress());
      return MATCH_ERROR;
    }
    numset_add(arg->breaks, v);
    if (*p == '\0') return MATCH_OK;
    if (*p != ',') {
      argError(arg, "break must have a comma-separated list of hexadecimal addresses");
      return MATCH_ERROR;
    }
    p++;
  }
}

// Reads "-ck=start-end" followed by items in any order, each allowed once. The items are first
// collected in local variables and checked together afterwards, because the meaning of one can
// depend on another, such as the width on the algorithm.
static int parseCHECKSUM(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-ck", nullptr);
  if (!p) return MATCH_NONE;
  arg->id = ARGT_CK;
  arg->action = doCHECKSUM;
  if (*p != '=') return malformed(arg);
  uint64_t lo, hi;
  if (!readRange(arg, p + 1, RADIX_16, &lo, &hi, &p)) return MATCH_ERROR;
  bool hOffset = false, hDest = false, hWidth = false, hCodes = false, hAlgo = false, hPoly = false,
       hXor = false, hRev = false, hSkip = false;
  // The defaults for items not given: with base 1 the trailing code goes with each single result
  // byte, and skipB of 1 is used when the skip item gives only a width.
  uint64_t offset = 0, dest = 0, width = 0, base = 1, algo = 0, poly = 0, xorv = 0, rev = 0,
           skipW = 0, skipB = 1;
  codebytes *codes = nullptr;
  while (*p) {
    char c = (char)tolower(*p);
    const char *q = p + 1;
    bool ok = true;
    // None of the item characters is a hex digit, so a hex value ends by itself where the next
    // item begins. A new item letter from a to f would be swallowed by the value before it.
    switch (c) {
    case '+':
      if (hOffset) {
        argError(arg, "can only specify one offset");
        return MATCH_ERROR;
      }
      ok = readValue(arg, "offset", q, 8, RADIX_DEFAULT_16, &offset, &p);
      hOffset = true;
      break;
    case '@':
      if (hDest) {
        argError(arg, "can only specify one destination address");
        return MATCH_ERROR;
      }
      ok = readValue(arg, "result destination", q, 8, RADIX_DEFAULT_16, &dest, &p);
      hDest = true;
      break;
    case 'w':
      if (hWidth) {
        argError(arg, "can only specify one result width");
        return MATCH_ERROR;
      }
      // The value may be negative; the sign selects the byte order of the result further down.
      ok = readValue(arg, "result width", q, 4, RADIX_10, &width, &p);
      hWidth = true;
      break;
    case 't':
      if (hCodes) {
        argError(arg, "can only specify one trailing code-sequence");
        return MATCH_ERROR;
      }
      codes = readCodes(arg, "trailing code bytes", q, NIBBLE_FIRST_TRUNCATE, &p);
      ok = codes != nullptr;
      // An optional ".n" after the code bytes gives the number of result bytes that share one copy
      // of the trailing code.
      if (ok && *p == '.') ok = readValue(arg, "code base", p + 1, 4, RADIX_10, &base, &p);
      hCodes = true;
      break;
    case 'g':
      if (hAlgo) {
        argError(arg, "can only specify one checksum algorithm");
        return MATCH_ERROR;
      }
      ok = readValue(arg, "algorithm", q, 4, RADIX_10, &algo, &p);
      hAlgo = true;
      break;
    case 'p':
      if (hPoly) {
        argError(arg, "can only specify one polynomial");
        return MATCH_ERROR;
      }
      ok = readValue(arg, "polynomial", q, 8, RADIX_DEFAULT_16, &poly, &p);
      hPoly = true;
      break;
    case 'o':
      if (hXor) {
        argError(arg, "can only specify one xor value");
        return MATCH_ERROR;
      }
      ok = readValue(arg, "xor value", q, 8, RADIX_DEFAULT_16, &xorv, &p);
      hXor = true;
      break;
    case 'r':
      if (hRev) {
        argError(arg, "can only specify one reverse-word width");
        return MATCH_ERROR;
      }
      ok = readValue(arg, "reverse-word width", q, 4, RADIX_10, &rev, &p);
      hRev = true;
      break;
    case 's':
      if (hSkip) {
        argError(arg, "can only specify one skip-word width");
        return MATCH_ERROR;
      }
      ok = readValue(arg, "skip-word width", q, 4, RADIX_10, &skipW, &p);
      if (ok && *p == '.') ok = readValue(arg, "skip bytes", p + 1, 4, RADIX_10, &skipB, &p);
      hSkip = true;
      break;
    default:
      argError(arg, "cannot interpret \"%s\"", p);
      return MATCH_ERROR;
    }
    if (!ok) return MATCH_ERROR;
  }
  if (!hAlgo) {
    argError(arg, "no checksum algorithm specified");
    return MATCH_ERROR;
  }
  int32_t type = (int32_t)algo;
  int32_t w = (int32_t)width;
  // For algorithm 10 the width is given in bits and is turned into bytes here: 160 switches to
  // algorithm 11 with 20 bytes, and all other widths give 32. The sign is kept, so "w-160" becomes
  // -20.
  if (type == 10 && hWidth) {
    int32_t bits = w < 0 ? -w : w;
    if (bits == 160)
      type = 11;
    else if (bits != 256)
      argWarning(arg, "unsupported SHA digest bit-size (%d); defaulting to 256", bits);
    int32_t bytes = type == 11 ? 20 : 32;
    w = w < 0 ? -bytes : bytes;
  }
  hex_clearErrors();
  // Only now is the algorithm number final, since a SHA width may have changed it. A null answer
  // means the number is not known.
  ckspec *ck = ckspec_new(type);
  if (!ck) {
    argError(arg, "unknown/unsupported checksum algorithm (%d)", type);
    return MATCH_ERROR;
  }
  arg->checksum.spec = ck;
  ckspec_setRange(ck, lo, hi);
  if (hWidth) {
    // The size is the magnitude and the sign is the byte order: "w4" asks for 4 bytes big-endian,
    // "w-4" for 4 bytes little-endian. Without the item, the spec keeps the settings it was
    // created with.
    uint32_t aw = (uint32_t)(w < 0 ? -w : w);
    if (aw < ckspec_minResultWidth(type) || aw > ckspec_maxResultWidth(type)) {
      argError(arg, "result width for specified algorithm (%d) must be >= %u and <= %u bytes", type,
               ckspec_minResultWidth(type), ckspec_maxResultWidth(type));
      return MATCH_ERROR;
    }
    ckspec_setResultWidth(ck, aw);
    ck->bigEndianResult = w > 0;
  }
  if (!hDest) {
    argError(arg, "no destination address specified");
    return MATCH_ERROR;
  }
  hex_clearErrors();
  ckspec_setResultDest(ck, dest);
  // An overlap is only worth a warning, so parsing goes on. The error number was cleared just
  // before, so it can only come from this call.
  if (hex_errno() == HEX_EOVERLAPS)
    argWarning(arg, "checksum result destination (0x%lX) overlaps with checksum range", dest);
  if (hPoly) ck->poly = poly;
  if (hXor) {
    ck->xorValue = xorv;
    if (type != 5 && type != -5) argWarning(arg, "selected algorithm does not use XOR value");
  }
  if (hOffset) ck->offset = offset;
  // "r-2" passes the reader as a narrow number and shows up as negative only after the cast.
  if ((int32_t)rev < 0) {
    argError(arg, "reverse-word width must be a positive decimal or zero (disabled)");
    return MATCH_ERROR;
  }
  ck->revWordWidth = (uint32_t)rev;
  if (skipW == 1) {
    argError(arg, "skip-word width must be greater than 1 or zero (disabled)");
    return MATCH_ERROR;
  }
  // At least one byte of each word must be left for the calculation: "s4.1" is accepted, "s4.4" is
  // not.
  if (skipW != 0 && (skipB == 0 || skipB >= skipW)) {
    argError(arg, "number of bytes for byte skip with hash calculation must be non-zero and less "
                  "than the skip width");
    return MATCH_ERROR;
  }
  ck->skipWordWidth = (uint32_t)skipW;
  ck->skipBytes = (uint32_t)skipB;
  if (hCodes) {
    for (uint32_t i = 0; i < codes->count; i++) {
      // Cleared for each byte, so an overlap caused by one byte is not reported again for the next
      // unless that call reports it too.
      hex_clearErrors();
      ckspec_addCodeByte(ck, codes->bytes[i]);
      if (hex_errno() == HEX_EOVERLAPS)
        argWarning(arg, "trailing code bytes cause result to overlap with checksum range");
    }
    cb_free(codes);
    // Must come before the remainder below, which would divide by zero.
    if (base == 0) {
      argError(arg, "the number of bytes appended with trailing code must be > 0");
      return MATCH_ERROR;
    }
    if (base > ck->resultWidth) {
      argError(arg,
               "the number of hash bytes to which the trailing code is appended (%u) must be no "
               "greater than the hash width (%u)",
               (unsigned)base, ck->resultWidth);
      return MATCH_ERROR;
    }
    // The result must split into whole groups: a width of 4 with a base of 2 gives two groups,
    // while a base of 3 would leave one byte over.
    if (ck->resultWidth % base) {
      argError(arg,
               "the hash width (%d) must be a multiple of the number of hash bytes appended with a "
               "trailing code (%d)",
               (int)ck->resultWidth, (int)base);
      return MATCH_ERROR;
    }
    ck->codeBase = (uint32_t)base;
  }
  ck->canClobber = arg->forced;
  ckspec_setNote(ck, arg);
  // An overlap that was only warned about must not stay behind as an error for later code.
  hex_clearErrors();
  return MATCH_OK;
}

// The part shared by -FIND, ,DELETE and ,REPLACE: the code, its items and
// the checks after them.  Returns MATCH_OK with *rest at what follows.
static int initFindArg(qvmerge_arg *arg, const char *p, const char **rest) {
  if (*p != '=') return malformed(arg);
  codebytes *code = readCodes(arg, "search-code", p + 1, NIBBLE_FIRST_TRUNCATE, &p);
  if (!code) return MATCH_ERROR;
  // The code is written with its highest byte first and searched in address order: "940E" is
  // stored as 0E, 94.
  cb_reverse(code);
  codebytes *mask = nullptr;
  bool haveRange = false, haveAlign = false;
  uint64_t lo = 0, hi = 0, align = 1;
  // The default title stays without quotation marks; a title from the user gets them below.
  const char *title = "OPCode";
  for (bool more = true; more;) {
    switch (*p) {
    case 'M':
    case 'm':
      if (mask) {
        argError(arg, "can only specify one code-mask");
        return MATCH_ERROR;
      }
      mask = readCodes(arg, "search-mask", p + 1, NIBBLE_FIRST_TRUNCATE, &p);
      if (!mask) return MATCH_ERROR;
      if (mask->count != code->count) {
        argError(arg, "the search-mask must have the same length as the find-code");
        return MATCH_ERROR;
      }
      break;
    case '@':
      if (!readRange(arg, p + 1, RADIX_DEFAULT_16, &lo, &hi, &p)) return MATCH_ERROR;
      haveRange = true;
      break;
    case '/':
      if (haveAlign) {
        argError(arg, "can only specify the search-alignment once");
        return MATCH_ERROR;
      }
      if (!readValue(arg, "alignment", p + 1, 4, RADIX_DEFAULT_16, &align, &p)) return MATCH_ERROR;
      haveAlign = true;
      arg->find.alignGiven = 1;
      break;
    case 'w':
    case 'W':
      arg->find.warn = 1;
      p++;
      break;
    case 't':
    case 'T': {
      const char *s = p + 1;
      const char *e = strchr(s, ',');
      // The title runs to the next comma or to the end, so it has to be the last item; letters
      // such as "w" or "m" after the "t" are part of it. The comma is left in place for the
      // ",delete" or ",replace" that may follow.
      if (!e) e = s + strlen(s);
      if (e == s) {
        argError(arg, "title is an empty string");
        return MATCH_ERROR;
      }
      const char *t = cache_strn(s, (size_t)(e - s));
      // "#" stands for a space, so "tMy#Call" is shown as "My Call".
      const char *blanked = cache_translate(t, "#", " ");
      title = cache_sprintf("\"%s\"", blanked);
      p = e;
      more = false;
      break;
    }
    default:
      more = false;
      break;
    }
  }
  if (!haveRange) {
    argError(arg, "no address range specified");
    return MATCH_ERROR;
  }
  if (align == 0) {
    argError(arg, "cannot have a search-alignment of 0");
    return MATCH_ERROR;
  }
  if (code->count == 0) {
    argError(arg, "no search codes specified");
    return MATCH_ERROR;
  }
  findspec *fs = findspec_new();
  findspec_setStart(fs, lo);
  findspec_setEnd(fs, hi);
  // The alignment was read with a limit of 4 bytes and checked against 0, so the spec does not
  // receive a zero step.
  findspec_setAlignment(fs, (uint32_t)align);
  for (uint32_t i = 0; i < code->count; i++) {
    if (mask)
      findspec_addMaskedCode(fs, code->bytes[i], mask->bytes[i]);
    else
      findspec_addSearchCode(fs, code->bytes[i]);
  }
  cb_free(code);
  cb_free(mask);
  arg->find.spec = fs;
  arg->find.title = title;
  *rest = p;
  return MATCH_OK;
}

// Which find parser owns the text: 7 plain, 8 ,DELETE, 9 ,REPLACE, 0 both.
static uint32_t findKind(const char *text) {
  // The whole text is searched in lower case, so the sub-option is found in any spelling before
  // its items have been read.
  const char *lower = cache_toLower(text);
  bool del = strstr(lower, ",delete") != nullptr;
  bool rep = strstr(lower, ",replace") != nullptr;
  if (del && rep) return 0;
  return del ? ARGT_DELETE : rep ? ARGT_REPLACE : ARGT_FIND;
}

static int parseDELETE(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-find", nullptr);
  if (!p) return MATCH_NONE;
  uint32_t kind = findKind(arg->str);
  // A text with both sub-options is claimed here, so that the conflict is reported once; the other
  // two find parsers decline it.
  if (kind != 0 && kind != ARGT_DELETE) return MATCH_NONE;
  arg->id = ARGT_DELETE;
  arg->action = doDELETE;
  // Given here and not through matchName, because only now is it certain that this parser owns the
  // text.
  if (arg->forced) argWarning(arg, "'+' prefix is not supported by %s", "-find");
  if (kind == 0) {
    argError(arg, "cannot mix \"replace\" with \"delete\"");
    return MATCH_ERROR;
  }
  const char *rest;
  int r = initFindArg(arg, p, &rest);
  if (r != MATCH_OK) return r;
  // initFindArg stops at the first thing it does not know, so anything other than the sub-option
  // at this point is a leftover of the search items.
  if (strncasecmp(rest, ",delete", 7) != 0) {
    argError(arg, "garbage (\"%s\") before \"delete\" sub-option", rest);
    return MATCH_ERROR;
  }
  if (rest[7]) return garbage(arg, rest + 7);
  return MATCH_OK;
}

static int parseREPLACE(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-find", nullptr);
  if (!p || findKind(arg->str) != ARGT_REPLACE) return MATCH_NONE;
  arg->id = ARGT_REPLACE;
  arg->action = doREPLACE;
  if (arg->forced) argWarning(arg, "'+' prefix is not supported by %s", "-find");
  const char *rest;
  int r = initFindArg(arg, p, &rest);
  if (r != MATCH_OK) return r;
  // Overlapping matches would each rewrite the bytes they share, so they are switched off for a
  // replacement.
  arg->find.spec->allowOverlap = 0;
  if (strncasecmp(rest, ",replace", 8) != 0) {
    argError(arg, "garbage (\"%s\") before \"replace\" sub-option", rest);
    return MATCH_ERROR;
  }
  p = rest + 8;
  if (*p != '=') return malformed(arg);
  codebytes *code = readCodes(arg, "replacement code", p + 1, NIBBLE_FIRST_TRUNCATE, &p);
  if (!code) return MATCH_ERROR;
  // Code is replaced in place, byte for byte, so both sequences must be equally long.
  if (code->count != cb_count(arg->find.spec->codes)) {
    argError(arg, "the replacement code must have the same length as the serach-code");
    return MATCH_ERROR;
  }
  // Put in the same byte order as the search code, which initFindArg has reversed as well.
  cb_reverse(code);
  codebytes *mask = nullptr;
  if (*p == 'M' || *p == 'm') {
    mask = readCodes(arg, "replacement mask", p + 1, NIBBLE_FIRST_TRUNCATE, &p);
    if (!mask) return MATCH_ERROR;
    if (mask->count != code->count) {
      argError(arg, "the replacement mask must have the same length as the replacement code");
      return MATCH_ERROR;
    }
  }
  if (*p) return garbage(arg, p);
  // Without a mask, one of all ones and the length of the code is made, so a parsed replacement
  // has both buffers.
  if (!mask) {
    mask = cb_new();
    for (uint32_t i = 0; i < code->count; i++)
      cb_append(mask, 0xFF);
  }
  arg->find.replaceCode = code;
  arg->find.replaceMask = mask;
  return MATCH_OK;
}

static int parseFIND(qvmerge_arg *arg) {
  // Can warn about "+" at once, because the delete and replace parsers stand earlier in the table
  // and have already taken their own texts. If this parser came first, the warning would appear
  // twice for them.
  const char *p = matchName(arg, "-find", "-find");
  if (!p || findKind(arg->str) != ARGT_FIND) return MATCH_NONE;
  arg->id = ARGT_FIND;
  arg->action = doFIND;
  const char *rest;
  int r = initFindArg(arg, p, &rest);
  if (r != MATCH_OK) return r;
  if (*rest) return garbage(arg, rest);
  return MATCH_OK;
}

static int parseFORMAT(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-format", "-format");
  if (!p) return MATCH_NONE;
  arg->id = ARGT_FORMAT;
  arg->action = doFORMAT;
  if (*p != '=') return malformed(arg);
  p++;
  const hex_format *f = hex_formats;
  for (;; f++) {
    // The first row whose name begins the text wins, so a name that is the beginning of another
    // must stand after it in hex_formats. The name is compared before the id is checked, so the
    // end row needs a readable name too.
    if (strncasecmp(p, f->name, strlen(f->name)) == 0) break;
    if (f->id == 0) {
      f = nullptr;
      break;
    }
  }
  // Also catches the end row when its own name matched, for example because it is empty.
  if (!f || f->id == 0) {
    argError(arg, "unknown/unsupported output format specified");
    return MATCH_ERROR;
  }
  p += strlen(f->name);
  arg->format.format = f;
  if (*p == ',') {
    uint64_t v;
    if (!readValue(arg, "maximum data record length", p + 1, 4, RADIX_DEFAULT_10, &v, &p))
      return MATCH_ERROR;
    // A length outside 1 to 128 is not an error: 200 draws a warning and becomes 16.
    if (v == 0 || v > 128) {
      argWarning(arg, "invalid maximum data record length; changing to %u bytes", 16u);
      v = 16;
    }
    arg->format.length = (uint32_t)v;
  }
  if (*p) return garbage(arg, p);
  return MATCH_OK;
}

static int parseMASK(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-mask", "-mask");
  if (!p) return MATCH_NONE;
  arg->id = ARGT_MASK;
  arg->action = doMASK;
  if (*p != '=') return malformed(arg);
  // Unlike the other code readers here, this one drops the last digit of an odd number, so "ABC"
  // gives the single mask AB.
  codebytes *masks = readCodes(arg, "mask bytes", p + 1, NIBBLE_LAST_TRUNCATE, &p);
  if (!masks) return MATCH_ERROR;
  if (*p != '@') {
    cb_free(masks);
    argError(arg, "cannot determine address range to apply mask");
    return MATCH_ERROR;
  }
  uint64_t lo, hi;
  if (!readRange(arg, p + 1, RADIX_16, &lo, &hi, &p)) {
    cb_free(masks);
    return MATCH_ERROR;
  }
  if (*p) {
    cb_free(masks);
    return garbage(arg, p);
  }
  maskspec *ms = maskspec_new();
  for (uint32_t i = 0; i < masks->count; i++)
    maskspec_addMask(ms, masks->bytes[i]);
  cb_free(masks);
  hex_clearErrors();
  // The start goes in first, since the end is checked against it.
  if (!maskspec_setStart(ms, lo) || !maskspec_setEnd(ms, hi)) {
    maskspec_free(ms);
    argError(arg, "end address must be >= start address");
    return MATCH_ERROR;
  }
  // Stored only after all checks have passed; the error paths before it free what they allocated.
  arg->mask = ms;
  return MATCH_OK;
}

static int parseOUTFILE(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-o", "-o");
  if (!p) return MATCH_NONE;
  arg->id = ARGT_O;
  arg->action = doOUTFILE;
  // The path follows the name directly, as in "-oout.hex". A bare "-o" is accepted and leaves the
  // path null.
  arg->outPath = *p ? cache_string(p) : nullptr;
  return MATCH_OK;
}

// Reads "-serial=0001+1@100+10r5" as the code 00 01 raised by 1 each time, first stored at 0x100,
// then every 0x10 further, five times in all. The two steps and the repeat count may be left out.
static int parseSERIAL(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-serial", nullptr);
  if (!p) return MATCH_NONE;
  arg->id = ARGT_SERIAL;
  arg->action = doSERIAL;
  if (*p != '=') return malformed(arg);
  codebytes *code = readCodes(arg, "code-sequence", p + 1, NIBBLE_FIRST_PAD_ZERO, &p);
  if (!code) return MATCH_ERROR;
  serialspec *ss = serialspec_new();
  // A new spec comes with a code buffer of its own. It is freed before being replaced by the one
  // just read, which then belongs to the spec.
  cb_free(ss->codes);
  ss->codes = code;
  arg->serial = ss;
  uint64_t v;
  if (*p == '+' || *p == '-') {
    // The cursor is passed with the sign still on it, so the reader takes "-1" as minus one and
    // the cast keeps it negative.
    if (!readValue(arg, "code-sequence inc/decrement", p, 4, RADIX_DEFAULT_16, &v, &p))
      return MATCH_ERROR;
    ss->codeInc = (int64_t)v;
  }
  if (*p != '@') {
    argError(arg, "no storage address has been specified");
    return MATCH_ERROR;
  }
  if (!readValue(arg, "storage address", p + 1, 8, RADIX_DEFAULT_16, &v, &p)) return MATCH_ERROR;
  serialspec_setStart(ss, v);
  if (*p == '+' || *p == '-') {
    if (!readValue(arg, "address-interval", p, 4, RADIX_DEFAULT_16, &v, &p)) return MATCH_ERROR;
    ss->addrInc = (int64_t)v;
  }
  if (*p == 'r' || *p == 'R') {
    if (!readValue(arg, "repetitions", p + 1, 4, RADIX_DEFAULT_10, &v, &p)) return MATCH_ERROR;
    if (v == 0) {
      argError(arg, "repititions must be > 0");
      return MATCH_ERROR;
    }
    serialspec_setRepts(ss, (uint32_t)v);
  }
  if (*p) return garbage(arg, p);
  ss->canClobber = arg->forced;
  serialspec_setNote(ss, arg);
  return MATCH_OK;
}

static int parseSIZE(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-size", "-size");
  if (!p) return MATCH_NONE;
  arg->id = ARGT_SIZE;
  arg->action = doSIZE;
  if (*p) return malformed(arg);
  // Takes effect as soon as the argument is parsed, not when its action runs.
  qvm.log.size = 1;
  return MATCH_OK;
}

static int parseSTRING(qvmerge_arg *arg) {
  bool packed = true;
  // The names differ from their fifth character on, so at most one of the two can match.
  const char *p = matchName(arg, "-strpack", nullptr);
  if (!p) {
    packed = false;
    p = matchName(arg, "-string", nullptr);
  }
  if (!p) return MATCH_NONE;
  arg->id = packed ? ARGT_STRPACK : ARGT_STRING;
  arg->action = doSTRING;
  if (*p != '@') {
    argError(arg, "unable to determine the address to store the string");
    return MATCH_ERROR;
  }
  uint64_t v;
  if (!readValue(arg, "string address", p + 1, 8, RADIX_DEFAULT_16, &v, &p)) return MATCH_ERROR;
  stringspec *ss = stringspec_new();
  arg->string.spec = ss;
  stringspec_setStart(ss, v);
  if (*p == 't' || *p == 'T') {
    if (packed) {
      argError(arg, "packed strings cannot have trailing code-bytes");
      return MATCH_ERROR;
    }
    // An odd number of digits is padded here, so "t0" stores one zero byte instead of failing as
    // empty.
    codebytes *codes = readCodes(arg, "trailing code bytes", p + 1, NIBBLE_FIRST_PAD_ZERO, &p);
    if (!codes) return MATCH_ERROR;
    for (uint32_t i = 0; i < codes->count; i++)
      stringspec_addCode(ss, codes->bytes[i]);
    cb_free(codes);
  }
  if (*p != '=') {
    argError(arg, "unable to determine the string");
    return MATCH_ERROR;
  }
  stringspec_setPacked(ss, packed);
  // Everything after the "=" is the string, including commas and signs, so no item can follow it.
  stringspec_setString(ss, cache_string(p + 1));
  ss->canClobber = arg->forced;
  stringspec_setNote(ss, arg);
  return MATCH_OK;
}

// Reads an optional word width, one or more constants, an optional step, the start address, an
// optional end and an optional ",data". The constants default to hex, but the step and the
// addresses default to decimal: "@100" is address 100, while "@0x100" is 256.
static int parseFILL(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-fill", "-fill");
  if (!p) return MATCH_NONE;
  arg->id = ARGT_FILL;
  arg->action = doFILL;
  if (*p != '=') return malformed(arg);
  p++;
  fillspec *fs = fillspec_new();
  arg->fill = fs;
  uint64_t v;
  if (*p == 'w' || *p == 'W') {
    if (!readValue(arg, "word-width", p + 1, 4, RADIX_10, &v, &p)) return MATCH_ERROR;
    if (v < 1 || v > 8) {
      argError(arg, "word-width must be a decimal <= %u and >= %u", 8u, 1u);
      return MATCH_ERROR;
    }
    if (*p != ':') {
      argError(arg, "cannot find the start of the fill expressions");
      return MATCH_ERROR;
    }
    p++;
    // Set before any constant is added, because each constant is checked against the width.
    fillspec_setWidth(fs, (uint32_t)v);
  }
  for (;;) {
    if (!readValue(arg, "fill-constant", p, 8, RADIX_DEFAULT_16, &v, &p)) return MATCH_ERROR;
    hex_clearErrors();
    if (!fillspec_addValue(fs, v)) {
      argError(arg, "fill-constant (0x%lX) is larger than specified width (%u bytes)", v,
               fs->width);
      return MATCH_ERROR;
    }
    if (*p != ',') break;
    p++;
  }
  if (*p == '+' || *p == '-') {
    bool down = *p == '-';
    if (p[1] != '=') {
      argError(arg, "an increment is specified with += or -=");
      return MATCH_ERROR;
    }
    // A step needs a single starting value; with a series it would be unclear which constant it
    // applies to.
    if (fillspec_countValues(fs) > 1) {
      argError(arg, "and inc/decrement cannot be applied to series of fill-constants");
      return MATCH_ERROR;
    }
    if (!readValue(arg, "inc/decrement", p + 2, 4, RADIX_DEFAULT_10, &v, &p)) return MATCH_ERROR;
    int64_t step = (int64_t)v;
    // The sign comes from the operator, so the number after "-=" is negated: "-=2" steps by -2.
    fillspec_setIncrement(fs, down ? -step : step);
    if (*p != '@') {
      argError(arg, "cannot determine start address");
      return MATCH_ERROR;
    }
  } else if (*p == '\0') {
    argError(arg, "cannot determine start address");
    return MATCH_ERROR;
  } else if (*p != '@') {
    argError(arg, "unexpected character ('%c') in option", *p);
    return MATCH_ERROR;
  }
  // All ways to this point have p on the "@".
  if (!readValue(arg, "start address", p + 1, 8, RADIX_DEFAULT_10, &v, &p)) return MATCH_ERROR;
  fillspec_setStart(fs, v);
  if (*p == ':') {
    if (!readValue(arg, "end address", p + 1, 8, RADIX_DEFAULT_10, &v, &p)) return MATCH_ERROR;
    hex_clearErrors();
    if (!fillspec_setEnd(fs, v)) {
      argError(arg, "and address must be >= start address");
      return MATCH_ERROR;
    }
  }
  // Must be the whole remainder; an empty remainder is accepted, and anything else is reported as
  // garbage.
  if (strcasecmp(p, ",data") == 0)
    fillspec_setMode(fs, 3);
  else if (*p)
    return garbage(arg, p);
  fillspec_setNote(fs, arg);
  return MATCH_OK;
}

static int parseLOGFILE(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-logfile", "-logfile");
  if (!p) return MATCH_NONE;
  arg->id = ARGT_LOGFILE;
  // The only option here without an action: its work is done during parsing, so whoever runs the
  // arguments must be ready for a null action.
  arg->action = nullptr;
  if (*p && *p != '=') return malformed(arg);
  if (!*p || !p[1]) {
    argError(arg, "no log-file specified");
    return MATCH_ERROR;
  }
  // The last log file named wins, and the warning shows the one it displaces.
  if (qvm.log.path) argWarning(arg, "respecified log-file; was \"%s\"", qvm.log.path);
  qvm.log.path = cache_string(p + 1);
  // The engine record keeps a pointer to this argument, so the argument must live as long as that
  // record refers to it.
  qvm.log.arg = arg;
  return MATCH_OK;
}

// An option row's name without its leading characters that are neither
// letters nor digits ("CK", "ADDRESSING", "file.hex").
static const char *bareName(const char *name) {
  while (*name && !isalnum((unsigned char)*name))
    name++;
  return name;
}

static int parseHELP(qvmerge_arg *arg) {
  const char *p = matchName(arg, "-help", "-help");
  if (!p) return MATCH_NONE;
  arg->id = ARGT_HELP;
  arg->action = doHELP;
  if (!*p) return MATCH_OK;
  if (*p != '=') return malformed(arg);
  p++;
  // "-help" and "-help=" both succeed without setting helpId, so no single option is selected.
  if (!*p) return MATCH_OK;
  // Lets the option be named with or without its dashes: "-help=-ck" and "-help=ck" find the same
  // row, since bareName strips the table's side too.
  while (*p == ',' || *p == '-')
    p++;
  // The row for input files is not named plainly "file", so this word is matched by hand.
  if (strcasecmp(p, "file") == 0) {
    arg->helpId = ARGT_INFILE;
    return MATCH_OK;
  }
  for (const qvmerge_option *o = qvmerge_options; o->id; o++)
    if (strcasecmp(p, bareName(o->name)) == 0) {
      arg->helpId = o->id;
      return MATCH_OK;
    }
  alert_num(953, p);
  return MATCH_ERROR;
}

// The order matters. The input-file parser goes first and takes whatever has no dash, and the
// plain find parser must come after its delete and replace forms. Since names match by their
// beginning, a new option whose name starts with an existing one, such as "-o", must be placed
// before it. The null entry ends the list.
const qvmerge_parser qvmerge_parsers[] = {
    parseINFILE,   parseSLA,     parseSSA,    parseADDRESSING, parseBREAK,
    parseCHECKSUM, parseFILL,    parseDELETE, parseREPLACE,    parseFORMAT,
    parseMASK,     parseOUTFILE, parseSERIAL, parseSIZE,       parseSTRING,
    parseFIND,     parseLOGFILE, parseHELP,   nullptr,
};
