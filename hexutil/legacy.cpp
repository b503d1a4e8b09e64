// The legacy hex utility behind "qvmerge --legacy": its own command line
// with fixed option tables, its own block image and store rule, reader,
// find/replace/delete, checksums, writer and log. It shares no image or
// parser code with the hex engine; it uses the common diagnostics and
// catalogue, the argument reader, developer tracing, SHA-256 and the
// common output writer.
//
// Data flows one way through a run: options -> inputs -> finds -> serials
// -> strings -> checksum reservations -> fills -> checksums -> output ->
// log.
#include "legacy.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "alert.h"
#include "debug.h"
#include "fileutils.h"
#include "frontend.h"
#include "ihex/qvmerge.h"
#include "install.h"
#include "outfile.h"
#include "sha.h"
#include "strcache.h"

namespace {

// ------------------------------------------------------------ limits

enum {
  // An owner code is 9 plus the input's index and must fit in four bits, so 5 inputs use codes 9
  // to 13. More than 7 would spill out of the low nibble.
  MAX_INPUTS = 5,
  MAX_FINDS = 3,
  MAX_SERIALS = 4,
  MAX_STRINGS = 4,
  MAX_FILLS = 64,
  MAX_MASKS = 64,
  MAX_CKS = 3,
  MAX_PATTERN = 32,
};
const uint64_t kImageLimit = 1ull << 30; // bytes of blocks a run may hold
const char kRevision[] = "$Revision: 81368 $";
const char kNotice[] = "Copyright (C) 2026 Torvane. All rights reserved.";

// ------------------------------------------------------------ owners

enum : uint8_t {
  // The low four bits of an owner byte hold the code and the top bit marks forced storage. The
  // numeric order carries meaning: codes below OWN_INPUT are made by the tool, and 0 must mean
  // unused because new blocks are zeroed.
  OWN_UNUSED = 0,
  OWN_FILL = 1,
  OWN_SERIAL = 2,
  OWN_STRING = 3,
  OWN_RESERVED = 4,
  OWN_CKSUM = 5,
  OWN_TRAIL = 6,
  OWN_REPLACE = 7,
  OWN_DELETE = 8,
  OWN_INPUT = 9, // 9 + index of the input
  OWN_FORCED = 0x80,
};

struct Legend {
  char symbol;
  const char *name;
};
// Indexed directly by owner code, so the rows must stay in the order of the codes 0 to 8.
const Legend kLegend[] = {
    {'-', "Unused memory"},         {'F', "Filled ROM"},
    {'S', "Stored serial code"},    {'A', "Stored ASCII string"},
    {'R', "Reserved for checksum"}, {'C', "Stored checksum result"},
    {'T', "Trailing code"},         {'&', "Find & replace opcode"},
    {'X', "Find & delete opcode"},
};

// A deleted slot counts as empty, although it keeps its own code. A slot reserved for a checksum
// counts as used.
bool isUsed(uint8_t own) {
  uint8_t c = own & 0x0F;
  return c != OWN_UNUSED && c != OWN_DELETE;
}

// ------------------------------------------------------------ options

struct Input {
  const char *text; // the argument (without "+")
  const char *path;
  uint32_t start, end; // range; end 0xFFFFFFFF when none
  // Added modulo 2^32, so a negative shift is kept as its two's complement.
  uint32_t offset;
  bool forced;
  FILE *fp;
};

struct Find {
  const char *text;
  uint32_t bytes; // code length
  // Compared as a little-endian number: the byte at the lowest address is the least significant
  // one.
  uint64_t code, mask;
  uint32_t start, end, align;
  bool warn;
  const char *title;
  int action; // 0 find, 1 replace, 2 delete
  // Bits set in replMask are taken from repl; clear bits keep what was found.
  uint64_t repl, replMask;
  uint32_t count;
};

struct Serial {
  uint32_t value, bytes, address, count;
  // Both are signed: inc is added to the value and step, in bytes, to the address after each copy.
  int64_t inc, step;
  bool forced;
};

struct String {
  bool pack;
  uint32_t address;
  uint32_t trail, trailBytes;
  const char *text;
  bool forced;
};

struct Fill {
  uint8_t pattern[MAX_PATTERN];
  uint32_t length;
  uint32_t start, end;
  int64_t inc;
  bool hasInc, dataOnly, forced;
};

struct Mask {
  // bytes[0] applies to addresses divisible by count, bytes[1] to the next address, and so on.
  uint8_t bytes[MAX_PATTERN];
  uint32_t count, start, end;
};

struct Checksum {
  const char *text;
  uint32_t start, end, dest;
  uint32_t offset;
  int width; // bytes; negative: least significant first
  // After every base result bytes, trailBytes bytes of trail are stored.
  uint32_t trail, trailBytes, base;
  int algorithm;
  uint32_t poly;
  uint32_t reverse, skipWidth, skipBytes;
  // done is set once the result is stored; bad takes the checksum out of both reservation and
  // computation.
  bool forced, done, bad;
  // Kept in the order in which it is stored, for the log's report.
  uint8_t result[32];
  uint32_t resultBytes;
};

struct State {
  // Bytes per address unit. The option parsers scale addresses by it, so the image and the later
  // stages work in byte addresses.
  uint32_t unit = 1;
  bool unitSet = false;
  Input inputs[MAX_INPUTS];
  uint32_t nInputs = 0;
  Find finds[MAX_FINDS];
  uint32_t nFinds = 0;
  Serial serials[MAX_SERIALS];
  uint32_t nSerials = 0;
  String strings[MAX_STRINGS];
  uint32_t nStrings = 0;
  Fill fills[MAX_FILLS];
  uint32_t nFills = 0;
  Mask masks[MAX_MASKS];
  uint32_t nMasks = 0;
  Checksum cks[MAX_CKS];
  uint32_t nCks = 0;
  std::vector<uint32_t> breaks;
  int format = 2; // 0 INHX8M, 2 INHX32, 3 INHX032
  uint32_t recLength = 16;
  const char *outPath = nullptr;
  bool outGiven = false; // -O<file> or "-O" alone
  bool slaGiven = false;
  uint32_t sla = 0;
  bool ssaSeen = false;
  uint32_t cs = 0, ip = 0;
  bool size = false;
  const char *logPath = nullptr;
  OutFile *log = nullptr;
  bool findHeader = false;
  // Kept up to date by store alone; a write to the image that bypasses it would make the count
  // wrong.
  uint64_t used = 0; // used slots, for -SIZE
};
State S;

// ------------------------------------------------------------ help

// The help table's rows: the engine's own texts where the option is the
// same, the front end's for the message-system options.
const char *const kHelpRows[] = {
    "file.hex", "-ADDRESSING", "-BREAK", "-CK",   ",DELETE", "-FILL",        "-FIND",   "-FORMAT",
    "-HELP",    "-LOGFILE",    "-MASK",  "-O",    "-SERIAL", "-SIZE",        "-STRING", "-STRPACK",
    ",REPLACE", "-W",          "+",      "--EDF", "--EMAX",  "--MSGDISABLE", "--SLA",   "--VER",
};

// Looks in the engine's table first, then in the front end's. The fallback row still has valid
// formats, so a caller can print the result without a test.
FrontOption helpRow(const char *name) {
  for (const qvmerge_option *o = qvmerge_options; o->id; o++)
    if (strcasecmp(o->name, name) == 0) return {o->name, o->usage, o->help, o->example};
  const FrontOption *f = qvmerge_frontOption(name);
  return f ? *f : FrontOption{name, "%s", "", "%s"};
}

// A row's name without its leading "," and "-" characters.
const char *bareName(const char *name) {
  while (*name == ',' || *name == '-')
    name++;
  return name;
}

void printRow(const FrontOption &r) {
  printf(" %s : %s\n  USAGE: ", r.name, r.help);
  // The table text is itself the format, with the option's name as its argument.
  printf(r.usage, r.name);
  printf("\n  Example: ");
  printf(r.example, r.name);
  printf("\n");
}

int buildNumber() {
  int n = 0;
  for (const char *p = kRevision; *p; p++)
    if (*p >= '0' && *p <= '9') n = n * 10 + (*p - '0');
  return n;
}

void printHelp(const char *which) {
  // Unlike the front end's lookup this wants the whole name, apart from case and leading "," or
  // "-": "replace" finds ",REPLACE", but "repl" gets message 953.
  if (which) {
    const char *w = bareName(which);
    for (const char *name : kHelpRows) {
      FrontOption r = helpRow(name);
      if (strcasecmp(bareName(r.name), w) == 0) {
        printRow(r);
        return;
      }
    }
    alert_num(953, which);
    return;
  }
  alert_num(1030, buildNumber());
  alert_raw("%s", kNotice);
  alert_num(1031, "qvmerge");
  alert_num(1032);
  alert_num(1033);
  for (const char *name : kHelpRows) {
    FrontOption r = helpRow(name);
    printf("  %-*s : %s\n", 9, r.name, r.help);
  }
}

// ------------------------------------------------------------ numbers

const char *gArg;     // the option being parsed, for its messages
const char *gArgName; // its help-table name

[[noreturn]] void malformed() {
  FrontOption r = helpRow(gArgName);
  alert_num(941, gArg, cache_sprintf(r.usage, r.name), "");
  exit(1); // 941 is fatal; not reached
}

// The -1 for other characters, including the terminating zero, is what ends the digit loops below.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal with an optional "0x"; at least one digit, at most 32 bits.
uint32_t hexNum(const char *&p) {
  // The prefix is skipped only if a digit follows. In "0xg" the number is therefore the "0", and
  // the "x" is left for the caller to reject.
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && hexDigit(p[2]) >= 0) p += 2;
  if (hexDigit(*p) < 0) malformed();
  uint64_t v = 0;
  while (hexDigit(*p) >= 0) {
    // Summing in 64 bits lets the value pass the limit visibly: FFFFFFFF is accepted, and the next
    // digit of 100000000 triggers message 2032.
    v = v * 16 + (uint64_t)hexDigit(*p++);
    if (v > 0xFFFFFFFFull) alert_num(2032, 32u);
  }
  return (uint32_t)v;
}

// Decimal, octal (leading 0) or hexadecimal (0x), at most 32 bits.
uint32_t cNum(const char *&p) {
  // "0x10" is 16, "010" is 8 and "10" is 10. "08" stays decimal because 8 is no octal digit, and a
  // lone "0" is decimal too.
  int radix = 10;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    radix = 16;
    p += 2;
  } else if (p[0] == '0' && p[1] >= '0' && p[1] <= '7') {
    radix = 8;
    p++;
  }
  int d0 = hexDigit(*p);
  if (d0 < 0 || d0 >= radix) malformed();
  uint64_t v = 0;
  // Stops at the first character that is no digit of this radix, so "12a" gives 12 and leaves p at
  // the "a".
  for (int d; (d = hexDigit(*p)) >= 0 && d < radix; p++) {
    v = v * (uint64_t)radix + (uint64_t)d;
    if (v > 0xFFFFFFFFull) alert_num(2032, 32u);
  }
  return (uint32_t)v;
}

uint32_t decNum(const char *&p) {
  if (*p < '0' || *p > '9') malformed();
  uint64_t v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (uint64_t)(*p++ - '0');
    if (v > 0xFFFFFFFFull) alert_num(2032, 32u);
  }
  return (uint32_t)v;
}

// A hexadecimal code of up to maxBytes bytes: its value and digit count.
uint64_t hexCode(const char *&p, uint32_t maxBytes, const char *what, uint32_t *digits) {
  uint64_t v = 0;
  uint32_t n = 0;
  while (hexDigit(*p) >= 0) {
    // Only 16 digits fit in the value, but n goes on counting so that the length check below sees
    // the true size.
    if (n < 16) v = v * 16 + (uint64_t)hexDigit(*p);
    n++;
    p++;
  }
  if (n == 0) malformed();
  if ((n + 1) / 2 > maxBytes) alert_num(1204, what, (int)maxBytes);
  // For "12345" the value becomes 1234 and the digit count 4. A single digit ends up as value 0
  // with count 0, which callers must allow for.
  if (n & 1) {
    // The last digit has no partner: it is dropped.
    alert_num(1203, what);
    v >>= 4;
  }
  *digits = n & ~1u;
  return v;
}

uint32_t addr(uint32_t a) {
  return (uint32_t)((uint64_t)a * S.unit);
}
// The last byte of the addressed unit, not its first: with a unit of 2, end address FF becomes
// 1FF, while addr turns 100 into 200.
uint32_t endAddr(uint32_t e) {
  return (uint32_t)(((uint64_t)e + 1) * S.unit - 1);
}

bool startsWith(const char *s, const char *prefix) {
  return strncasecmp(s, prefix, strlen(prefix)) == 0;
}

void expect(const char *&p, char c) {
  if (*p != c) malformed();
  p++;
}

// ------------------------------------------------------------ image

struct Block {
  // A multiple of 64. Blocks are linked in ascending order of base without duplicates, and the
  // writer, the log and the checksum walk depend on that order.
  uint32_t base;
  uint8_t value[64];
  uint8_t owner[64];
  Block *prev, *next;
};
// legacy_main creates the block at 0 before parsing, so blockFor can count on a non-null gFirst.
Block *gFirst, *gCursor;
uint64_t gBlockBytes;

Block *newBlock(uint32_t base) {
  // Zeroed memory means 64 slots of value 0 owned by OWN_UNUSED.
  Block *b = (Block *)calloc(1, sizeof(Block));
  if (!b) alert_num(294, (unsigned)sizeof(Block));
  b->base = base;
  gBlockBytes += sizeof(Block);
  return b;
}

// Refuses, before anything is allocated, a run whose image would grow
// beyond the limit by storing every address of lo..hi.
void checkGrowth(uint32_t lo, uint32_t hi) {
  // Blocks that already exist are counted again, so the estimate errs on the high side. The range
  // 3F to 40 touches two blocks.
  uint64_t blocks = (uint64_t)(hi / 64) - (lo / 64) + 1;
  uint64_t bytes = blocks * sizeof(Block);
  if (gBlockBytes + bytes > kImageLimit)
    alert_num(294, (unsigned)(bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : bytes));
}

// The block holding address a; created when create is set, else null when
// none holds it. The cursor makes ascending walks cheap.
Block *blockFor(uint32_t a, bool create) {
  // Address 12345h has base 12340h. The walk goes back until the base is not above the target,
  // then forward, ending at the last block not above it, which is where a new one belongs.
  uint32_t base = a & ~63u;
  Block *b = gCursor ? gCursor : gFirst;
  while (b->base > base && b->prev)
    b = b->prev;
  while (b->next && b->next->base <= base)
    b = b->next;
  // The cursor moves even when the lookup fails, so the next search in the same area starts close
  // by.
  gCursor = b;
  if (b->base == base) return b;
  if (!create) return nullptr;
  Block *n = newBlock(base);
  if (b->base < base) { // after b
    n->prev = b;
    n->next = b->next;
    if (b->next) b->next->prev = n;
    b->next = n;
  } else { // before the first block
    n->next = b;
    b->prev = n;
    gFirst = n;
  }
  gCursor = n;
  return n;
}

char ownerSymbol(uint8_t own) {
  uint8_t c = own & 0x0F;
  if (c < OWN_INPUT) return kLegend[c].symbol;
  // The first input shows as "1", the second as "2". The forced bit has been masked off.
  return (char)('1' + (c - OWN_INPUT));
}

const char *ownerName(uint8_t own) {
  uint8_t c = own & 0x0F;
  if (c < OWN_INPUT) return kLegend[c].name;
  uint32_t i = c - OWN_INPUT;
  return i < S.nInputs ? S.inputs[i].text : "input";
}

// The store rule: masks, conflicts, who keeps the slot, the data count.
void store(uint32_t a, uint8_t v, uint8_t own) {
  // Masks come first, so the conflict tests below compare the value that would really be kept.
  // Where masks overlap, their effects combine.
  for (uint32_t i = 0; i < S.nMasks; i++) {
    const Mask &m = S.masks[i];
    if (a >= m.start && a <= m.end) v &= m.bytes[a % m.count];
  }
  Block *b = blockFor(a, true);
  uint32_t k = a & 63;
  uint8_t cur = b->owner[k], code = own & 0x0F, curCode = cur & 0x0F;
  bool forced = (own & OWN_FORCED) != 0, curForced = (cur & OWN_FORCED) != 0;
  bool differs = b->value[k] != v;
  // Forced storage normally settles a clash silently, but two forced sources with different values
  // are reported.
  if (curForced && forced && differs)
    alert_num(962, cache_sprintf("%Xh", a), ownerName(cur), ownerName(own));
  bool privileged =
      code == OWN_FILL || code == OWN_CKSUM || code == OWN_REPLACE || code == OWN_DELETE;
  // Reported only for different values from ordinary sources, with neither side forced. Fills stay
  // silent because they are meant to run over data.
  if (curCode != OWN_UNUSED && !privileged && !forced && !curForced && differs)
    alert_num(944, a, ownerName(cur), ownerName(own));
  // The first ordinary writer keeps the slot, so the order of the stages sets precedence.
  // Checksums, replacements, deletions and forced storage take it regardless. An unforced fill
  // gets unused slots only, not deleted ones.
  bool take = curCode == OWN_UNUSED || code == OWN_CKSUM || code == OWN_REPLACE ||
              code == OWN_DELETE || forced;
  if (!take) return;
  bool was = isUsed(cur);
  if (forced) own |= OWN_FORCED;
  b->value[k] = v;
  b->owner[k] = own;
  bool now = isUsed(own);
  // Counts changes of state rather than stores: overwriting a used slot alters nothing, deleting
  // one takes 1 off.
  if (now && !was) S.used++;
  if (was && !now) S.used--;
}

// ------------------------------------------------------------ log

void logText(const char *fmt, ...) QV_PRINTF(1, 2);
void logText(const char *fmt, ...) {
  // Does nothing without a log, so most callers need no test of their own.
  if (!S.log) return;
  va_list ap;
  va_start(ap, fmt);
  vfprintf(S.log->fp, fmt, ap);
  va_end(ap);
}

// ------------------------------------------------------------ parsing

void parseInput(const char *text, bool forced) {
  if (S.nInputs == MAX_INPUTS) alert_num(958, (int)MAX_INPUTS);
  // The slot is filled in place and counted only at the end; a rejected argument leaves nInputs
  // unchanged.
  Input &in = S.inputs[S.nInputs];
  in = Input{};
  in.text = text;
  in.forced = forced;
  in.end = 0xFFFFFFFFu;
  const char *comma = strchr(text, ',');
  in.path = comma ? cache_strn(text, (size_t)(comma - text)) : text;
  gArg = text;
  gArgName = "file.hex";
  // Each round starts on a comma. With a unit of 1, "a.hex,r100-1FF,s-100" gives the range 100h to
  // 1FFh and the offset FFFFFF00h.
  for (const char *p = comma; p && *p;) {
    p++; // the ','
    if (*p == 'r' || *p == 'R') {
      p++;
      uint32_t s = hexNum(p);
      expect(p, '-');
      uint32_t e = hexNum(p);
      in.start = addr(s);
      // An end of 0 means no upper limit.
      in.end = e ? endAddr(e) : 0xFFFFFFFFu;
    } else if (*p == 's' || *p == 'S') {
      p++;
      bool neg = *p == '-';
      if (neg) p++;
      uint32_t o = addr(hexNum(p));
      in.offset = neg ? (uint32_t)-o : o;
    } else {
      malformed();
    }
    if (*p && *p != ',') malformed();
  }
  S.nInputs++;
}

void parseFill(const char *p, bool forced) {
  if (S.nFills == MAX_FILLS) alert_num(1198, "-FILL", (int)MAX_FILLS);
  Fill &f = S.fills[S.nFills];
  f = Fill{};
  f.forced = forced;
  uint32_t width = 2;
  // "w" with one digit and a colon sets how many bytes each value takes; the default is 2.
  if ((*p == 'w' || *p == 'W') && p[1] >= '1' && p[1] <= '9' && p[2] == ':') {
    width = (uint32_t)(p[1] - '0');
    p += 3;
  }
  uint32_t values = 0;
  for (;;) {
    uint32_t v = cNum(p);
    values++;
    for (uint32_t i = 0; i < width; i++) {
      if (f.length == MAX_PATTERN) alert_num(1204, "-FILL", (int)MAX_PATTERN);
      // Least significant byte first, so 0x3FFF gives FF 3F. Values have 32 bits, and shifting by
      // more would be undefined, so bytes past the fourth are 0.
      f.pattern[f.length++] = (uint8_t)(i < 4 ? v >> (8 * i) : 0);
    }
    if (*p != ',') break;
    p++;
  }
  if ((p[0] == '+' || p[0] == '-') && p[1] == '=') {
    // An increment needs a single value, since runFill advances the pattern as one number.
    if (values != 1) malformed();
    bool neg = *p == '-';
    p += 2;
    uint32_t inc = cNum(p);
    f.inc = neg ? -(int64_t)inc : (int64_t)inc;
    f.hasInc = true;
  }
  expect(p, '@');
  // A lone address is a range of one unit.
  uint32_t s = hexNum(p), e = s;
  if (*p == ':') {
    p++;
    e = hexNum(p);
  }
  if (*p == ',') {
    p++;
    if (strcasecmp(p, "data") != 0) malformed();
    f.dataOnly = true;
    p += 4;
  }
  if (*p) malformed();
  if (s > e) alert_num(951);
  f.start = addr(s);
  f.end = endAddr(e);
  // The range must hold whole values. With a unit of 1 and two-byte values, the single address 100
  // is one byte long and gets message 2031.
  if (((uint64_t)f.end - f.start + 1) % width) alert_num(2031);
  if (!f.dataOnly) checkGrowth(f.start, f.end);
  S.nFills++;
}

void parseMask(const char *p) {
  if (S.nMasks == MAX_MASKS) alert_num(1198, "-MASK", (int)MAX_MASKS);
  Mask &m = S.masks[S.nMasks];
  m = Mask{};
  // Up to 32 bytes, the last two digits being the byte at the lowest
  // address of each repetition.
  const char *d = p;
  while (hexDigit(*p) >= 0)
    p++;
  uint32_t n = (uint32_t)(p - d);
  if (!n) malformed();
  if ((n + 1) / 2 > MAX_PATTERN) alert_num(1204, "-MASK", (int)MAX_PATTERN);
  if (n & 1) {
    alert_num(1203, "-MASK");
    n--;
  }
  // A lone digit was dropped above and leaves no pairs. The count is then 1 with the byte FF,
  // which changes nothing and keeps store from dividing by zero.
  m.count = n / 2 ? n / 2 : 1;
  m.bytes[0] = 0xFF;
  for (uint32_t i = 0; i < n / 2; i++) {
    // Pairs are taken from the right: "3FFF" gives bytes[0] = FF and bytes[1] = 3F.
    const char *pair = d + n - 2 * (i + 1);
    m.bytes[i] = (uint8_t)(hexDigit(pair[0]) * 16 + hexDigit(pair[1]));
  }
  expect(p, '@');
  uint32_t s = hexNum(p);
  expect(p, '-');
  uint32_t e = hexNum(p);
  if (*p) malformed();
  if (s > e) alert_num(951);
  m.start = addr(s);
  m.end = endAddr(e);
  S.nMasks++;
}

void parseFind(const char *text, const char *p) {
  if (S.nFinds == MAX_FINDS) alert_num(1198, "-FIND", (int)MAX_FINDS);
  Find &f = S.finds[S.nFinds];
  f = Find{};
  f.text = text;
  f.title = "OPCode";
  f.align = 1;
  uint32_t digits, md;
  f.code = hexCode(p, 8, "-FIND", &digits);
  f.bytes = digits / 2;
  if (!f.bytes) malformed();
  // A shift by 64 would be undefined, so eight bytes get their full mask separately. Two bytes
  // give FFFF.
  f.mask = f.bytes == 8 ? ~0ull : (1ull << (8 * f.bytes)) - 1;
  if (*p == 'M' || *p == 'm') {
    p++;
    f.mask = hexCode(p, 8, "-FIND", &md);
    // Code, mask and replacement must have the same length, so that their bits line up.
    if (md != digits) alert_num(1201);
  }
  expect(p, '@');
  uint32_t s = hexNum(p);
  expect(p, '-');
  uint32_t e = hexNum(p);
  if (*p == '/') {
    p++;
    uint32_t al = decNum(p);
    if (!al) alert_num(1245, "-FIND /align");
    // Given in address units like the range, and scaled to bytes here.
    f.align = addr(al);
  }
  if (*p == 'w' || *p == 'W') {
    f.warn = true;
    p++;
  }
  if (*p == 't' || *p == 'T') {
    p++;
    char title[15];
    size_t n = 0;
    // At most 14 characters are kept, with "#" standing for a space; the rest up to the comma is
    // skipped.
    while (*p && *p != ',' && n < 14)
      title[n++] = *p == '#' ? ' ' : *p, p++;
    while (*p && *p != ',')
      p++;
    title[n] = 0;
    f.title = cache_string(title);
  }
  if (*p == ',') {
    p++;
    if (startsWith(p, "REPLACE=")) {
      p += 8;
      f.action = 1;
      f.repl = hexCode(p, 8, "-FIND", &md);
      if (md != digits) alert_num(1201);
      f.replMask = f.bytes == 8 ? ~0ull : (1ull << (8 * f.bytes)) - 1;
      if (*p == 'M' || *p == 'm') {
        p++;
        f.replMask = hexCode(p, 8, "-FIND", &md);
        if (md != digits) alert_num(1201);
      }
    } else if (strcasecmp(p, "DELETE") == 0) {
      f.action = 2;
      p += 6;
    } else {
      malformed();
    }
  }
  if (*p) malformed();
  if (s > e) alert_num(951);
  f.start = addr(s);
  f.end = endAddr(e);
  S.nFinds++;
}

void parseSerial(const char *p, bool forced) {
  if (S.nSerials == MAX_SERIALS) alert_num(1198, "-SERIAL", (int)MAX_SERIALS);
  Serial &s = S.serials[S.nSerials];
  s = Serial{};
  s.forced = forced;
  const char *v0 = p;
  s.value = hexNum(p);
  // The digits written, not the value, set the size, so leading zeros count: "0001" takes two
  // bytes and "1" takes one.
  const char *digits = v0[0] == '0' && (v0[1] == 'x' || v0[1] == 'X') ? v0 + 2 : v0;
  uint32_t nd = (uint32_t)(p - digits);
  s.bytes = (nd + 1) / 2;
  if (s.bytes < 1 || s.bytes > 4) alert_num(956, 4);
  if (*p == '+' || *p == '-') {
    bool neg = *p++ == '-';
    uint32_t inc = hexNum(p);
    s.inc = neg ? -(int64_t)inc : (int64_t)inc;
  }
  expect(p, '@');
  s.address = addr(hexNum(p));
  // By default the copies lie back to back. A given step replaces this distance rather than adding
  // to it.
  s.step = s.bytes;
  if (*p == '+' || *p == '-') {
    bool neg = *p++ == '-';
    int64_t st = addr(hexNum(p));
    s.step = neg ? -st : st;
  }
  s.count = 1;
  if (*p == 'r' || *p == 'R') {
    p++;
    s.count = cNum(p);
  }
  if (*p) malformed();
  S.nSerials++;
}

// The text of a string option: quotes removed, C escapes read.
const char *stringText(const char *p) {
  size_t n = strlen(p);
  bool quoted = n >= 2 && p[0] == '"' && p[n - 1] == '"';
  if (quoted) {
    p++;
    n -= 2;
  }
  std::string out;
  for (size_t i = 0; i < n; i++) {
    char c = p[i];
    // A backslash at the very end has no partner and is kept as it is. An unlisted escape gives
    // its second character.
    if (c == '\\' && i + 1 < n) {
      char e = p[++i];
      switch (e) {
      case 'n':
        c = '\n';
        break;
      case 't':
        c = '\t';
        break;
      case 'r':
        c = '\r';
        break;
      case '0':
        c = 0;
        break;
      default:
        c = e;
      }
      // Leaves the loop over the text, so "\0" ends the string and what follows it is ignored.
      if (!c) break;
    }
    out += c;
  }
  return cache_string(out.c_str());
}

void parseString(const char *p, bool pack, bool forced) {
  if (S.nStrings == MAX_STRINGS) alert_num(1198, pack ? "-STRPACK" : "-STRING", (int)MAX_STRINGS);
  String &s = S.strings[S.nStrings];
  s = String{};
  s.pack = pack;
  s.forced = forced;
  expect(p, '@');
  s.address = addr(hexNum(p));
  if (!pack && (*p == 't' || *p == 'T')) {
    p++;
    uint32_t digits;
    s.trail = (uint32_t)hexCode(p, 4, "-STRING", &digits);
    s.trailBytes = digits / 2;
  }
  expect(p, '=');
  // Everything after the "=" is text, so there is no check for leftover characters here.
  s.text = stringText(p);
  S.nStrings++;
}

// An error of a checksum's controls: counted, and the checksum left out.
void ckError(Checksum &c, unsigned num, const char *what) {
  alert_num(num, what);
  c.bad = true;
}

// A decimal control value; false (message missing, the checksum left out)
// when no digit follows.
bool controlNum(Checksum &c, const char *&p, unsigned missing, uint32_t *v) {
  if (*p < '0' || *p > '9') {
    alert_num(missing);
    c.bad = true;
    return false;
  }
  *v = decNum(p);
  return true;
}

int signedDec(const char *&p) {
  bool neg = *p == '-';
  if (neg) p++;
  int v = (int)decNum(p);
  return neg ? -v : v;
}

void parseChecksum(const char *text, const char *p, bool forced) {
  if (S.nCks == MAX_CKS) alert_num(1198, "-CK", (int)MAX_CKS);
  Checksum &c = S.cks[S.nCks];
  c = Checksum{};
  c.text = text;
  c.forced = forced;
  // Without controls this is a two-byte sum, stored most significant byte first; a trail, if
  // given, follows each result byte.
  c.width = 2;
  c.algorithm = 1;
  c.base = 1;
  uint32_t s = hexNum(p);
  expect(p, '-');
  uint32_t e = hexNum(p);
  expect(p, '@');
  c.dest = addr(hexNum(p));
  bool widthGiven = false, polyGiven = false;
  // Control letters may come in whatever order; when one is repeated, the later value replaces the
  // earlier.
  while (*p) {
    char k = *p++;
    switch (k) {
    case '+':
      c.offset = hexNum(p);
      break;
    case 'w':
    case 'W':
      c.width = signedDec(p);
      widthGiven = true;
      break;
    case 't':
    case 'T': {
      uint32_t digits;
      c.trail = (uint32_t)hexCode(p, 4, "-CK", &digits);
      c.trailBytes = digits / 2;
      if (*p == '.') {
        p++;
        c.base = decNum(p);
      }
      break;
    }
    case 'g':
    case 'G':
      c.algorithm = signedDec(p);
      break;
    case 'p':
    case 'P':
      c.poly = hexNum(p);
      polyGiven = true;
      break;
    case 'r':
    case 'R':
      if (controlNum(c, p, 2061, &c.reverse) && c.reverse != 0 && c.reverse != 2)
        ckError(c, 2062, "0 (disabled) or 2");
      break;
    case 's':
    case 'S':
      if (!controlNum(c, p, 2075, &c.skipWidth)) break;
      // A width of 1 would leave nothing to sum, as at least one byte of each group is skipped.
      if (c.skipWidth == 1) ckError(c, 2074, "0 (disabled) or greater than 1");
      c.skipBytes = 1;
      if (*p == '.') {
        p++;
        if (!controlNum(c, p, 2077, &c.skipBytes)) break;
      }
      if (c.skipWidth && (c.skipBytes == 0 || c.skipBytes >= c.skipWidth))
        ckError(c, 2076, "non-zero and less than the skip width");
      break;
    default:
      malformed();
    }
  }
  if (s > e) alert_num(949);
  c.start = addr(s);
  c.end = endAddr(e);
  int a = c.algorithm < 0 ? -c.algorithm : c.algorithm;
  int mag = c.width < 0 ? -c.width : c.width;
  // These algorithms fix the result size whatever width was given; the width's sign still chooses
  // the byte order.
  if (a == 7 || a == 9)
    mag = 2;
  else if (a == 8)
    mag = 4;
  else if (a == 10) {
    // The width here is written in bits, 256, and becomes 32 bytes.
    if (!widthGiven || mag != 256) alert_num(2072);
    mag = 32;
  } else if (a >= 1 && a <= 5) {
    if (mag < 1 || mag > 4) alert_num(948);
  } else {
    alert_num(1240, c.algorithm);
    c.bad = true;
  }
  c.resultBytes = (uint32_t)mag;
  if ((a == 5) && (!polyGiven || c.poly == 0)) alert_num(2060);
  // Byte pairs are swapped while reading, so the range must begin on an even address and end on an
  // odd one.
  if (c.reverse == 2) {
    if (c.start % 2) ckError(c, 2063, "start");
    if (((uint64_t)c.end + 1) % 2) ckError(c, 2063, "end");
  }
  if (c.trailBytes) {
    // A trail must follow whole groups: a result of 4 bytes allows a base of 1, 2 or 4, while 3
    // gets message 2079. A base of 0 is caught before the division.
    if (c.base > c.resultBytes)
      alert_num(2078, (int)c.base, (int)c.resultBytes), c.bad = true;
    else if (!c.base || c.resultBytes % c.base)
      alert_num(2079, (int)c.resultBytes, (int)c.base), c.bad = true;
  }
  S.nCks++;
}

void parseOption(const char *arg) {
  bool forced = false;
  const char *a = arg;
  // A leading "+" asks for forced storage. It is stripped here, while messages keep the full
  // argument through gArg.
  if (*a == '+') {
    forced = true;
    a++;
  }
  gArg = arg;
  // Whatever lacks a hyphen is an input file.
  if (*a != '-') {
    parseInput(a, forced);
    return;
  }
  struct Prefix {
    const char *prefix;
    const char *row;
  };
  // "--" options first, then the longer names before their prefixes.
  if (startsWith(a, "--edf") || startsWith(a, "--qvdebug=")) return; // pre-scanned
  if (startsWith(a, "--emax=")) {
    set_maxerrors((unsigned)strtoul(a + 7, nullptr, 10));
    return;
  }
  if (startsWith(a, "--msgdisable=") || startsWith(a, "--disl=")) {
    alert_parseDisableList(strchr(a, '=') + 1);
    return;
  }
  if (startsWith(a, "--sla=")) {
    gArgName = "--SLA";
    const char *p = a + 6;
    S.sla = hexNum(p);
    if (*p) malformed();
    S.slaGiven = true;
    return;
  }
  if (strcasecmp(a, "--ver") == 0) {
    reg_printBanner();
    fflush(stdout);
    cleanup(0);
  }
  if (startsWith(a, "-addressing")) return; // pre-scanned
  // Prefixes that end in "=" make the value mandatory; those without it check the rest of the
  // argument in their own branch. The single-letter options are tried after this table.
  static const Prefix kValued[] = {
      {"-break=", "-BREAK"},  {"-ck=", "-CK"},         {"-fill=", "-FILL"},
      {"-find=", "-FIND"},    {"-format=", "-FORMAT"}, {"-logfile", "-LOGFILE"},
      {"-mask=", "-MASK"},    {"-serial=", "-SERIAL"}, {"-strpack", "-STRPACK"},
      {"-string", "-STRING"}, {"-size", "-SIZE"},      {"-help", "-HELP"},
  };
  for (const Prefix &x : kValued) {
    if (!startsWith(a, x.prefix)) continue;
    gArgName = x.row;
    const char *p = a + strlen(x.prefix);
    if (!strcmp(x.row, "-BREAK")) {
      for (;;) {
        S.breaks.push_back(addr(hexNum(p)));
        if (*p != ',') break;
        p++;
      }
      if (*p) malformed();
    } else if (!strcmp(x.row, "-CK")) {
      parseChecksum(arg, p, forced);
    } else if (!strcmp(x.row, "-FILL")) {
      parseFill(p, forced);
    } else if (!strcmp(x.row, "-FIND")) {
      parseFind(arg, p);
    } else if (!strcmp(x.row, "-FORMAT")) {
      const char *comma = strchr(p, ',');
      const char *type = comma ? cache_strn(p, (size_t)(comma - p)) : p;
      if (!strcasecmp(type, "INHX8M"))
        S.format = 0;
      else if (!strcasecmp(type, "INHX32"))
        S.format = 2;
      else if (!strcasecmp(type, "INHX032"))
        S.format = 3;
      else {
        alert_num(1202, type);
        return;
      }
      if (comma) {
        const char *q = comma + 1;
        // A missing, malformed or out-of-range length falls back to 16: "INHX32,32" gives 32,
        // "INHX32,200" gives 16. The limit of 128 is also the size of writeHex's buffer.
        uint32_t n = *q >= '0' && *q <= '9' ? decNum(q) : 0;
        S.recLength = n >= 1 && n <= 128 && !*q ? n : 16;
      }
    } else if (!strcmp(x.row, "-LOGFILE")) {
      if (*p != '=' || !p[1]) malformed();
      S.logPath = p + 1;
    } else if (!strcmp(x.row, "-MASK")) {
      parseMask(p);
    } else if (!strcmp(x.row, "-SERIAL")) {
      parseSerial(p, forced);
    } else if (!strcmp(x.row, "-STRPACK") || !strcmp(x.row, "-STRING")) {
      parseString(p, !strcmp(x.row, "-STRPACK"), forced);
    } else if (!strcmp(x.row, "-SIZE")) {
      if (*p) malformed();
      S.size = true;
    } else if (!strcmp(x.row, "-HELP")) {
      if (*p == '=' && p[1])
        printHelp(p + 1);
      else if (!*p || (*p == '=' && !p[1]))
        printHelp(nullptr);
      else
        malformed();
      fflush(stdout);
      cleanup(alert_errorsOccurred() ? 1 : 0);
    }
    return;
  }
  if (a[1] == 'O' || a[1] == 'o') {
    // "-O" alone leaves a null path with outGiven set, which writeOutput takes as a request for no
    // output.
    S.outGiven = true;
    S.outPath = a[2] ? a + 2 : nullptr;
    return;
  }
  if (a[1] == 'E' || a[1] == 'e') {
    alert_setFormatMode(1);
    return;
  }
  if (a[1] == 'W' || a[1] == 'w') {
    if (strchr(a + 2, '!')) alert_setWarningsAsErrors(1);
    long v = strtol(a + 2, nullptr, 10);
    if (v == 0 && a[2] != '0') {
      alert_num(168, arg);
      return;
    }
    // Takes effect at once, so it applies to messages raised by later arguments.
    alert_setWarnLevel(v > 9 ? 9 : v < -9 ? -9 : (int)v);
    return;
  }
  alert_num(168, arg);
}

// ------------------------------------------------------------ reader

struct Reader {
  FILE *fp;
  const char *path;
  int records;
  uint8_t sum;
};

int nextChar(Reader &r) {
  return getc(r.fp);
}

uint32_t readHex(Reader &r, int digits) {
  uint32_t v = 0;
  for (int i = 0; i < digits; i++) {
    int c = nextChar(r);
    int d = c == EOF ? -1 : hexDigit((char)c);
    if (d < 0) alert_num(942, r.records, r.path);
    v = v * 16 + (uint32_t)d;
    // Every second digit completes a byte, the low eight bits of v, so digits must be even. Adding
    // a record's bytes, its checksum included, has to give 0 modulo 256.
    if (i & 1) r.sum = (uint8_t)(r.sum + (v & 0xFF));
  }
  return v;
}

void readInput(uint32_t index) {
  Input &in = S.inputs[index];
  Reader r{in.fp, in.path, 0, 0};
  uint32_t upper = 0;
  uint8_t own = (uint8_t)(OWN_INPUT + index) | (in.forced ? OWN_FORCED : 0);
  for (;;) {
    int c;
    // Whatever stands between records, line ends included, is skipped.
    while ((c = nextChar(r)) != EOF && c != ':') {
    }
    // Reached only when no end record came first.
    if (c == EOF) {
      alert_num(966, in.path);
      return;
    }
    r.records++;
    r.sum = 0;
    uint32_t count = readHex(r, 2), low = readHex(r, 4), type = readHex(r, 2);
    switch (type) {
    case 0: {
      uint32_t a = (upper << 16) + low;
      for (uint32_t k = 0; k < count; k++, a++) {
        uint8_t b = (uint8_t)readHex(r, 2);
        // The byte is read before the range test, because the record's sum needs it even when it
        // is not stored. The range applies to the file's own address, before the offset.
        if (a < in.start || a > in.end) continue;
        store(a + in.offset, b, own);
      }
      break;
    }
    case 1:
      // The end record finishes this input; text after it is not read.
      for (uint32_t k = 0; k < count; k++)
        readHex(r, 2);
      readHex(r, 2);
      return;
    case 3: {
      uint32_t cs = readHex(r, 4), ip = readHex(r, 4);
      // The start address is shared by the inputs: a second, different one is reported and then
      // replaces the first.
      if (S.ssaSeen && cs != S.cs) alert_num(2059, "CS");
      if (S.ssaSeen && ip != S.ip) alert_num(2059, "IP");
      S.cs = cs;
      S.ip = ip;
      S.ssaSeen = true;
      break;
    }
    case 4:
      upper = readHex(r, 4);
      break;
    case 5:
      // Read and dropped. The writer's type 5 record comes from the --SLA option instead.
      readHex(r, 8);
      break;
    default:
      alert_num(960, type, r.records, in.path);
    }
    readHex(r, 2);
    if (r.sum != 0) alert_num(636, in.path, r.records);
  }
}

// ------------------------------------------------------------ finds

uint8_t slotOwner(uint32_t a, uint8_t *value) {
  Block *b = blockFor(a, false);
  if (!b) return OWN_UNUSED;
  *value = b->value[a & 63];
  return b->owner[a & 63];
}

void runFind(Find &f) {
  int width = (int)f.bytes * 2;
  if (S.log) {
    if (!S.findHeader) {
      logText("### OP Code find / replace / delete results ###");
      S.findHeader = true;
    }
    logText("\n Search results for %s (%0*lXh & %0*lXh):", f.title, width, (unsigned long)f.code,
            width, (unsigned long)f.mask);
  }
  uint64_t start = (uint64_t)f.start + (f.start % f.align);
  for (uint64_t cand = start; cand < f.end; cand += f.align) {
    uint64_t w = 0;
    uint32_t got = 0;
    for (; got < f.bytes; got++) {
      uint8_t v = 0;
      uint8_t own = slotOwner((uint32_t)(cand + got), &v);
      // Only bytes from input files can match. Bytes already replaced or deleted have lower codes,
      // so one find does not act on the result of another.
      if ((own & 0x0F) < OWN_INPUT) break;
      w |= (uint64_t)v << (8 * got);
    }
    if (got < f.bytes || (w & f.mask) != (f.code & f.mask)) continue;
    f.count++;
    uint32_t at = (uint32_t)cand;
    if (f.warn)
      alert_num(1212, f.title, cache_sprintf("%0*lX", width, (unsigned long)w),
                cache_sprintf("%X", at));
    logText("\n  found (%0*lXh) at address %Xh", width, (unsigned long)w, at);
    if (f.action == 1) {
      // With 1234 found, a replacement of 00FF and a mask of 00FF, the result is 12FF.
      uint64_t nw = (f.repl & f.replMask) | (w & ~f.replMask);
      for (uint32_t k = 0; k < f.bytes; k++)
        store(at + k, (uint8_t)(nw >> (8 * k)), OWN_REPLACE);
      logText(", replaced with (%0*lXh)", width, (unsigned long)nw);
    } else if (f.action == 2) {
      // The slots keep OWN_DELETE instead of becoming unused, so an unforced fill passes over them
      // and the writer leaves them out.
      for (uint32_t k = 0; k < f.bytes; k++)
        store(at + k, 0, OWN_DELETE);
      logText(" and deleted");
    }
  }
  if (!f.count) logText("\n  No occurances found.");
}

// ------------------------------------------------------------ serials, strings

void runSerial(const Serial &s) {
  uint8_t own = OWN_SERIAL | (s.forced ? OWN_FORCED : 0);
  uint32_t a = s.address, v = s.value;
  // With a unit of 1, "-SERIAL=1234+1@1000+10r3" stores 12 34 at 1000h, 12 35 at 1010h and 12 36
  // at 1020h, most significant byte first.
  for (uint32_t r = 0; r < s.count; r++) {
    for (uint32_t i = 0; i < s.bytes; i++)
      store(a + i, (uint8_t)(v >> (8 * (s.bytes - 1 - i))), own);
    a = (uint32_t)(a + s.step);
    v = (uint32_t)(v + s.inc);
  }
}

// Most significant byte first. The address is a reference, so the caller carries on behind the
// trail.
void storeTrail(uint32_t &a, uint32_t code, uint32_t bytes, bool forced) {
  for (uint32_t i = 0; i < bytes; i++)
    store(a++, (uint8_t)(code >> (8 * (bytes - 1 - i))), OWN_TRAIL | (forced ? OWN_FORCED : 0));
}

void runString(const String &s) {
  uint8_t own = OWN_STRING | (s.forced ? OWN_FORCED : 0);
  uint32_t a = s.address;
  const char *t = s.text;
  if (!s.pack) {
    // The terminating zero is stored too, with its trail: "AB" with trail 34 gives 41 34 42 34 00
    // 34.
    for (size_t i = 0;; i++) {
      store(a++, (uint8_t)t[i], own);
      storeTrail(a, s.trail, s.trailBytes, s.forced);
      if (!t[i]) break;
    }
    return;
  }
  // Two seven-bit characters share a word, stored low byte first: "AB" is 20C2h, written as C2 20.
  // An even length needs a further zero word as its end; an odd length ends with the zero in its
  // last word.
  for (size_t i = 0;; i += 2) {
    uint8_t c1 = (uint8_t)t[i], c2 = c1 ? (uint8_t)t[i + 1] : 0;
    uint32_t word = c1 ? ((uint32_t)c1 << 7) | (c2 & 0x7F) : 0;
    store(a++, (uint8_t)word, own);
    store(a++, (uint8_t)(word >> 8), own);
    if (!c1 || !c2) break;
  }
}

// ------------------------------------------------------------ checksums

uint32_t resultAddr(const Checksum &c, uint32_t i) {
  // Skips the trails that lie before byte i: four result bytes with a base of 2 and a two-byte
  // trail land at offsets 0, 1, 4 and 5.
  return c.dest + i + (c.trailBytes ? (i / c.base) * c.trailBytes : 0);
}

// Must run before the fills, which would otherwise take these slots. The reserved code also tells
// computeChecksum that a result is still outstanding.
void reserveChecksum(const Checksum &c) {
  if (c.bad) return;
  for (uint32_t i = 0; i < c.resultBytes; i++) {
    store(resultAddr(c, i), 0, OWN_RESERVED | (c.forced ? OWN_FORCED : 0));
    if (c.trailBytes && (i + 1) % c.base == 0) {
      uint32_t a = resultAddr(c, i) + 1;
      storeTrail(a, c.trail, c.trailBytes, c.forced);
    }
  }
}

struct Summer {
  const Checksum &c;
  int alg;
  uint64_t acc = 0, s1 = 0, s2 = 0, word = 0;
  uint32_t n = 0;
  bool pendingLow = false;
  uint32_t poly = 0, bits = 0;
  Sha256Context sha;

  explicit Summer(const Checksum &ck) : c(ck), alg(ck.algorithm) {
    // The register is at most 32 bits wide; the 32-byte result does not use it.
    bits = 8 * (c.resultBytes > 4 ? 4 : c.resultBytes);
    acc = c.offset;
    acc &= widthMask();
    if (alg == -5) {
      // This variant shifts right, so its polynomial is mirrored: 1021h in 16 bits becomes 8408h.
      for (uint32_t i = 0; i < bits; i++)
        if (c.poly & (1u << i)) poly |= 1u << (bits - 1 - i);
    } else {
      poly = c.poly;
    }
    if (alg == 10) sha256_init(&sha);
  }

  uint64_t widthMask() const { return bits >= 64 ? ~0ull : (1ull << bits) - 1; }

  void add16(uint64_t w) {
    s1 += w;
    s2 += s1;
    // Folding from time to time keeps the sums small without changing their residue modulo 65535.
    if (alg == 8 && ++n % 256 == 0) fold16();
  }
  void fold16() {
    // One fold can carry again: 1FFFFh becomes 10000h, and the second fold brings it to 1.
    s1 = (s1 & 0xFFFF) + (s1 >> 16);
    s1 = (s1 & 0xFFFF) + (s1 >> 16);
    s2 = (s2 & 0xFFFF) + (s2 >> 16);
    s2 = (s2 & 0xFFFF) + (s2 >> 16);
  }

  void feed(uint32_t a, uint8_t b) {
    switch (alg) {
    case 1:
    case 2:
    case 3:
    case 4:
      // The address chooses the byte's place in a little-endian word. For algorithm 2, 34 at an
      // even address and 12 at the next add up to 1234h.
      acc += (uint64_t)b << (8 * (a % (uint32_t)alg));
      break;
    case -1:
    case -2:
    case -3:
    case -4:
      acc -= (uint64_t)b << (8 * (a % (uint32_t)-alg));
      break;
    case 5:
      // The byte enters at the top of the register, and bits shifted out above it are cut off
      // after the eight steps.
      acc ^= (uint64_t)b << (bits - 8);
      for (int i = 0; i < 8; i++)
        acc = (acc & (1ull << (bits - 1))) ? ((acc << 1) ^ poly) : (acc << 1);
      acc &= widthMask();
      break;
    case -5:
      acc ^= b;
      for (int i = 0; i < 8; i++)
        acc = (acc & 1) ? ((acc >> 1) ^ poly) : (acc >> 1);
      break;
    case 7:
    case 9:
    case -7:
    case -9:
      s1 += b;
      s2 += s1;
      n++;
      // Reducing early keeps the sums small and does not alter the final remainder modulo 255. The
      // negative variants have no such step because they keep the low eight bits.
      if ((alg == 7 && n % 20 == 0) || (alg == 9 && n % 256 == 0)) s1 %= 255, s2 %= 255;
      break;
    case 8:
    case -8:
      // An even address gives the low byte and an odd one the high byte of a word.
      if (a & 1) {
        add16(word | ((uint64_t)b << 8));
        word = 0;
        pendingLow = false;
      } else {
        // The previous low byte got no partner, for instance because it was skipped, so it is
        // added with a high byte of 0.
        if (pendingLow) add16(word);
        word = b;
        pendingLow = true;
      }
      break;
    case 10:
      sha256_update(&sha, &b, 1);
      break;
    }
  }

  // The result, least significant byte first (a digest in its order).
  void finish(uint8_t *out) {
    uint64_t v = acc;
    switch (alg) {
    case 7:
    case 9:
      v = ((s2 % 255) << 8) | (s1 % 255);
      break;
    case -7:
    case -9:
      v = ((s2 & 0xFF) << 8) | (s1 & 0xFF);
      break;
    case 8:
    case -8:
      // A range that ends on a low byte still has it waiting here.
      if (pendingLow) add16(word);
      if (alg == 8) fold16();
      v = ((s2 & 0xFFFF) << 16) | (s1 & 0xFFFF);
      break;
    case 10:
      sha256_final(&sha, out);
      return;
    }
    for (uint32_t i = 0; i < c.resultBytes; i++)
      out[i] = (uint8_t)(v >> (8 * i));
  }
};

// One checksum: false when its walk meets a result not yet computed.
bool computeChecksum(Checksum &c) {
  Block *b = gFirst;
  while (b && b->base + 63 < c.start)
    b = b->next;
  if (!b) alert_num(2071, c.start);
  Summer sum(c);
  bool voids = false;
  for (; b && b->base <= c.end; b = b->next) {
    for (uint32_t k = 0; k < 64; k++) {
      uint32_t a = b->base + k;
      if (a < c.start || a > c.end) continue;
      // Reads each pair in swapped order: address 100h takes the byte at 101h, and 101h takes the
      // one at 100h.
      uint32_t src = c.reverse == 2 ? a ^ 1 : a;
      // Tested on the swapped address. A skip width of 4 with 1 byte leaves out addresses whose
      // remainder modulo 4 is 3.
      if (c.skipWidth && src % c.skipWidth >= c.skipWidth - c.skipBytes) continue;
      uint8_t v = 0, own = slotOwner(src, &v);
      // Nothing has been stored yet, so the whole computation can simply be repeated in a later
      // pass.
      if ((own & 0x0F) == OWN_RESERVED) return false;
      // Unused and deleted slots inside a block count as 0, and message 963 is given once for the
      // whole range.
      if (!isUsed(own)) {
        v = 0;
        voids = true;
      }
      sum.feed(src, v);
    }
  }
  if (voids) alert_num(963);
  uint8_t held[32];
  sum.finish(held);
  c.done = true;
  for (uint32_t i = 0; i < c.resultBytes; i++)
    c.result[i] = c.width > 0 ? held[c.resultBytes - 1 - i] : held[i];
  for (uint32_t i = 0; i < c.resultBytes; i++)
    store(resultAddr(c, i), c.result[i], OWN_CKSUM);
  return true;
}

void runChecksums() {
  // Repeats because one range may cover another's result: if the first needs the second, pass one
  // finishes the second and pass two the first.
  for (;;) {
    bool progress = false, waiting = false;
    for (uint32_t i = 0; i < S.nCks; i++) {
      Checksum &c = S.cks[i];
      if (c.done || c.bad) continue;
      if (computeChecksum(c))
        progress = true;
      else
        waiting = true;
    }
    if (!waiting) return;
    // The rest wait on each other or on their own result, so no further pass could help; message
    // 945 names each of them.
    if (!progress) {
      for (uint32_t i = 0; i < S.nCks; i++)
        if (!S.cks[i].done && !S.cks[i].bad) alert_num(945, S.cks[i].start, S.cks[i].end);
      return;
    }
  }
}

// ------------------------------------------------------------ fills

void runFill(Fill &f) {
  uint8_t own = OWN_FILL | (f.forced ? OWN_FORCED : 0);
  uint8_t pat[MAX_PATTERN];
  // Increments change this copy; the parsed option stays as it was.
  memcpy(pat, f.pattern, sizeof pat);
  auto byteAt = [&](uint32_t a) {
    // The pattern is aligned to address 0, not to the start of the fill: a two-byte pattern begins
    // at even addresses.
    uint32_t i = a % f.length;
    uint8_t v = pat[i];
    // The number, up to four bytes, advances after its last byte is handed out: 1 with an
    // increment of 1 from 100h gives 01 00 02 00. Callers must therefore ask for addresses in
    // ascending order, even where the store will be refused.
    if (f.hasInc && i == f.length - 1) {
      uint32_t n = 0;
      for (uint32_t k = 0; k < f.length && k < 4; k++)
        n |= (uint32_t)pat[k] << (8 * k);
      n = (uint32_t)(n + f.inc);
      for (uint32_t k = 0; k < f.length && k < 4; k++)
        pat[k] = (uint8_t)(n >> (8 * k));
    }
    return v;
  };
  if (!f.dataOnly) {
    // The counter has 64 bits because an end of FFFFFFFFh would make a 32-bit one wrap and loop
    // forever.
    for (uint64_t a = f.start; a <= f.end; a++)
      store((uint32_t)a, byteAt((uint32_t)a), own);
    return;
  }
  // Record-length stretches from the start rounded down, each filled whole
  // when it holds data; only stretches that meet a block can.
  uint32_t len = S.recLength;
  uint64_t next = f.start - f.start % len;
  for (Block *b = gFirst; b; b = b->next) {
    uint64_t lo = b->base - b->base % len;
    // A stretch can span several blocks; starting no lower than next keeps it from being filled
    // twice and advancing the increment again.
    if (lo < next) lo = next;
    for (uint64_t blk = lo; blk <= (uint64_t)b->base + 63 && blk <= f.end; blk += len) {
      next = blk + len;
      bool data = false;
      for (uint32_t k = 0; k < len && !data; k++) {
        uint8_t v;
        uint8_t o = slotOwner((uint32_t)(blk + k), &v) & 0x0F;
        // Filled bytes do not count as data, so one fill cannot cause another. Reserved checksum
        // slots do.
        data = o >= OWN_SERIAL && o != OWN_DELETE;
      }
      if (data)
        for (uint32_t k = 0; k < len; k++)
          store((uint32_t)(blk + k), byteAt((uint32_t)(blk + k)), own);
    }
  }
}

// ------------------------------------------------------------ writer

bool isBreak(uint32_t a) {
  for (uint32_t b : S.breaks)
    if (b == a) return true;
  return false;
}

void writeRecord(FILE *fp, uint32_t type, uint32_t address, const uint8_t *data, uint32_t count) {
  // Only the low eight bits of the sum matter, so higher address bits do no harm. The bytes FF 3F
  // at 100h add up to 141h, and the record ends in BF.
  uint32_t sum = count + (address >> 8) + (address & 0xFF) + type;
  fprintf(fp, ":%02X%04lX%02X", count, (unsigned long)(address & 0xFFFF), type);
  for (uint32_t i = 0; i < count; i++) {
    fprintf(fp, "%02X", data[i]);
    sum += data[i];
  }
  fprintf(fp, "%02X\n", (-sum) & 0xFF);
}

void writeHex(FILE *fp) {
  // Addresses below 10000h need no type 4 record; format 3 writes one in front of the first data
  // regardless.
  uint32_t lastUpper = 0;
  bool first = true;
  uint8_t data[128];
  for (Block *b = gFirst; b; b = b->next) {
    for (uint32_t k = 0; k < 64; k++) {
      if (!isUsed(b->owner[k])) continue;
      uint32_t start = b->base + k;
      // Blocks ascend, so everything from here on is out of range as well. The closing records are
      // still written.
      if (S.format == 0 && start >= 0x10000) {
        alert_num(2080, cache_sprintf(
                            "INHX8M output ends at address %Xh: data from there on is not written",
                            start));
        goto tail;
      }
      // Take the run that forms this record.
      Block *cb = b;
      uint32_t ck = k, n = 0, a = start;
      // A record ends at the set length, at a 64K boundary, before a break address, or where the
      // next slot is unused or its block is not adjacent.
      for (;;) {
        data[n++] = cb->value[ck];
        if (n == S.recLength) break;
        uint32_t next = a + 1;
        if ((next & 0xFFFF) == 0 || isBreak(next)) break;
        if (ck == 63) {
          if (!cb->next || cb->next->base != cb->base + 64) break;
          if (!isUsed(cb->next->owner[0])) break;
          cb = cb->next;
          ck = 0;
        } else {
          if (!isUsed(cb->owner[ck + 1])) break;
          ck++;
        }
        a = next;
      }
      uint32_t upper = start >> 16;
      if (upper != lastUpper || (first && S.format == 3)) {
        uint8_t u[2] = {(uint8_t)(upper >> 8), (uint8_t)upper};
        writeRecord(fp, 4, 0, u, 2);
        lastUpper = upper;
      }
      first = false;
      writeRecord(fp, 0, start, data, n);
      // Continues from the last slot written; the loop's own increment then moves to the next one.
      b = cb;
      k = ck;
    }
  }
tail:
  if (S.slaGiven) {
    uint8_t s[4] = {(uint8_t)(S.sla >> 24), (uint8_t)(S.sla >> 16), (uint8_t)(S.sla >> 8),
                    (uint8_t)S.sla};
    writeRecord(fp, 5, 0, s, 4);
  }
  if (S.ssaSeen) {
    uint8_t s[4] = {(uint8_t)(S.cs >> 8), (uint8_t)S.cs, (uint8_t)(S.ip >> 8), (uint8_t)S.ip};
    writeRecord(fp, 3, 0, s, 4);
  }
  fputs(":00000001FF\n", fp);
}

void writeOutput() {
  // "-O" without a name suppresses the output; with no "-O" at all, it goes to standard output.
  if (S.outGiven && !S.outPath) return;
  if (!S.outPath) {
    writeHex(stdout);
    // Buffered output may fail only when flushed, so both the flush and the stream's error state
    // are tested.
    if (fflush(stdout) != 0 || ferror(stdout)) alert_num(413, "stdout");
    return;
  }
  OutFile *of = outfile_open(S.outPath, "w");
  if (!of) alert_num(378, "output", S.outPath);
  writeHex(of->fp);
  if (!outfile_commit(of)) alert_num(413, S.outPath);
}

// ------------------------------------------------------------ log

uint32_t legendRows() {
  return OWN_INPUT + S.nInputs;
}
char legendSymbol(uint32_t code) {
  return code < OWN_INPUT ? kLegend[code].symbol : (char)('1' + code - OWN_INPUT);
}
const char *legendName(uint32_t code) {
  return ownerName((uint8_t)code);
}

void logMemoryUsage() {
  logText("\n### Memory Usage ###");
  // Walks the whole image once for each owner, joining adjacent slots into ranges.
  for (uint32_t code = 0; code < legendRows(); code++) {
    logText("\n %s ranges:\n  ", legendName(code));
    bool open = false;
    uint32_t runStart = 0, prevEnd = 0;
    bool havePrev = false;
    for (Block *b = gFirst; b; b = b->next) {
      if (code == OWN_UNUSED && havePrev && b->base > prevEnd + 1) {
        // A gap between blocks is unused memory.
        if (open) {
          logText("%Xh - %Xh\n  ", runStart, prevEnd);
          open = false;
        }
        // With blocks at 0 and 100h and none between, this prints 40h - FFh as a range of its own.
        logText("%Xh - %Xh\n  ", prevEnd + 1, b->base - 1);
      }
      for (uint32_t k = 0; k < 64; k++) {
        uint32_t a = b->base + k;
        bool mine = (b->owner[k] & 0x0F) == code;
        // Two blocks can both belong to this owner without touching, so the earlier range is
        // closed at the last address seen.
        if (mine && open && havePrev && a != prevEnd + 1) {
          logText("%Xh - %Xh\n  ", runStart, prevEnd);
          open = false;
        }
        if (mine && !open) {
          runStart = a;
          open = true;
        } else if (!mine && open) {
          logText("%Xh - %Xh\n  ", runStart, a - 1);
          open = false;
        }
        prevEnd = a;
        havePrev = true;
      }
    }
    if (open) logText("%Xh - %Xh\n  ", runStart, prevEnd);
  }
}

void logEnd() {
  if (!S.log) return;
  if (S.findHeader) logText("\n\n");
  logMemoryUsage();
  if (S.size) logText("\nTotal data: %u (%Xh) bytes\n", (unsigned)S.used, (unsigned)S.used);
  bool any = false;
  for (uint32_t i = 0; i < S.nCks; i++) {
    const Checksum &c = S.cks[i];
    if (!c.done) continue;
    if (!any) logText("\n### Checksum Reports ###\n");
    any = true;
    logText(" Checksum %i : (%Xh to %Xh) = 0x", (int)i, c.start, c.end);
    for (uint32_t k = 0; k < c.resultBytes; k++)
      logText("%02X", c.result[k]);
    logText("\n");
  }
  logText("\n### Hex Memory Map ###\n Legend:\n");
  for (uint32_t code = 0; code < legendRows(); code++)
    logText("  %c = %s\n", legendSymbol(code), legendName(code));
  for (Block *b = gFirst; b; b = b->next) {
    logText("%08X: ", b->base);
    for (uint32_t k = 0; k < 64; k++)
      logText("%c", ownerSymbol(b->owner[k]));
    logText("\n");
  }
  OutFile *of = S.log;
  // Cleared before the commit, so nothing can be logged to a file already being closed.
  S.log = nullptr;
  if (!outfile_commit(of)) alert_num(413, S.logPath);
}

// ------------------------------------------------------------ run

void prescan(int count, char **v) {
  // Runs ahead of parseOption because the address unit must be known before the first address is
  // scaled, wherever "-ADDRESSING" stands on the command line.
  for (int i = 1; i < count; i++) {
    const char *a = v[i];
    if (*a == '+') a++;
    if (startsWith(a, "--edf=")) {
      if (!open_edf(a + 6)) printf("Could not open error description file %s\n", a + 6);
    } else if (startsWith(a, "--qvdebug=")) {
      db_parseOption(a);
    } else if (startsWith(a, "-addressing")) {
      gArg = v[i];
      gArgName = "-ADDRESSING";
      if (a[11] != '=') malformed();
      if (S.unitSet) alert_num(1198, "-ADDRESSING", 1);
      const char *p = a + 12;
      uint32_t n = *p >= '0' && *p <= '9' ? decNum(p) : 0;
      // The unit must be 1 to 4 with nothing after it.
      if (*p || n < 1 || n > 4) alert_num(928, v[i]);
      S.unit = n;
      S.unitSet = true;
    }
  }
}

} // namespace

int legacy_main(int count, char **vector) {
  // State lives in globals, so it is reset here and a second call in the same process starts
  // empty.
  S = State{};
  gFirst = gCursor = nullptr;
  gBlockBytes = 0;
  alert_setLocation(nullptr, nullptr, nullptr, nullptr);
  char **v = vector;
  int n = count;
  // With no arguments they are read from standard input; a sole "@file" puts that file in its
  // place first.
  if (n <= 1 || (n == 2 && v[1][0] == '@')) {
    if (n == 2 && !freopen(v[1] + 1, "r", stdin)) alert_num(141, "command", v[1] + 1);
    char **words = read_args(nullptr, "qvmerge");
    n = read_args_count();
    // Static because v points into it for the rest of the run.
    static std::vector<char *> read;
    read.clear();
    for (int i = 0; i < n; i++)
      read.push_back((char *)cache_string(words[i]));
    read.push_back(nullptr);
    v = read.data();
  }
  if (n <= 1) {
    reg_printBanner();
    alert_raw("%s", kNotice);
    alert_num(1031, "qvmerge");
    alert_num(1034, "qvmerge -HELP");
    return 0;
  }
  prescan(n, v);
  gFirst = gCursor = newBlock(0);

  // Every output is checked against every input before any is opened.
  for (int i = 1; i < n; i++)
    parseOption(v[i]);
  const char *inputs[MAX_INPUTS];
  for (uint32_t i = 0; i < S.nInputs; i++)
    inputs[i] = S.inputs[i].path;
  // Comes before the log is opened for writing and before the inputs are opened for reading.
  outfile_checkInputs(S.outPath, inputs, S.nInputs);
  outfile_checkInputs(S.logPath, inputs, S.nInputs);
  for (uint32_t i = 0; i < S.nInputs; i++) {
    S.inputs[i].fp = fopen(S.inputs[i].path, "r");
    if (!S.inputs[i].fp) alert_num(141, "input", S.inputs[i].path);
  }
  if (S.logPath) {
    S.log = outfile_open(S.logPath, "w");
    if (!S.log) alert_num(378, "log", S.logPath);
    logText("### QVMerge logfile and output summary ###\n");
  }

  // Inputs load in command-line order, and the first to store an address keeps it unless a later
  // one is forced.
  for (uint32_t i = 0; i < S.nInputs; i++) {
    readInput(i);
    fclose(S.inputs[i].fp);
    S.inputs[i].fp = nullptr;
  }
  for (uint32_t i = S.nFinds; i-- > 0;)
    runFind(S.finds[i]);
  // Runs from the last given to the first. As an unforced store does not displace an earlier one,
  // the option given last wins an overlap.
  for (uint32_t i = S.nSerials; i-- > 0;)
    runSerial(S.serials[i]);
  for (uint32_t i = S.nStrings; i-- > 0;)
    runString(S.strings[i]);
  for (uint32_t i = 0; i < S.nCks; i++)
    reserveChecksum(S.cks[i]);
  // Fills follow the data and reservations so that they take only what is left, and precede the
  // checksums so that filled bytes are summed.
  for (uint32_t i = 0; i < S.nFills; i++)
    runFill(S.fills[i]);
  runChecksums();
  writeOutput();
  if (S.size) printf("Total data: %u (%Xh) bytes\n", (unsigned)S.used, (unsigned)S.used);
  logEnd();
  fflush(stdout);
  for (Block *b = gFirst; b;) {
    // The link is read before its block is freed.
    Block *next = b->next;
    free(b);
    b = next;
  }
  gFirst = gCursor = nullptr;
  return alert_errorsOccurred() ? 1 : 0;
}
