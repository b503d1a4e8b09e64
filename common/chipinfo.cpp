// Chip database files and the chip record (see chipinfo.h).
#include "chipinfo.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <initializer_list>
#include <strings.h>
#include <sys/stat.h>

#include "alert.h"
#include "debug.h"
#include "hash.h"
#include "install.h"
#include "skiplist.h"
#include "sparse.h"
#include "strcache.h"
#include "vector.h"

// Both hooks are optional. They are called from chipinfo_storeValue, which runs once when a line
// is read and again for the same value when chip_finishSection rebuilds the record, so a hook must
// tolerate seeing a value twice.
chipinfo_number_hook chipinfo_numberHook;
chipinfo_range_hook chipinfo_rangeHook;

// chipinfo_setArch points ci->arch at a row of this table, so the rows must live as long as the
// records do. The codes are tested as bits by chip_archIs and as numeric ranges by isKOR and
// isKOR18, and a new code has to fit both schemes.
static const arch_desc arch_table[] = {
    {ARCH_KOR12, "KOR12"},     {ARCH_KOR12E, "KOR12E"}, {ARCH_KOR12IE, "KOR12IE"},
    {ARCH_KOR14, "KOR14"},     {ARCH_KOR14E, "KOR14E"}, {ARCH_KOR14EX, "KOR14EX"},
    {ARCH_KOR18, "KOR18"},     {ARCH_KOR18X, "KOR18X"}, {ARCH_KOR18V, "KOR18V"},
    {ARCH_KOR18XV, "KOR18XV"}, {ARCH_ANY, "ANY"},
};

// The known keys, in their fixed order; ARCH is handled before them.
static const char *const known_keys[] = {
    "SFRFILE",    "MODULE",      "JARS",        "MANUFACTURER", "COMPILER",   "DEBUGGER",
    "DEFAULTMEM", "DEFAULTREG",  "ARCHCLASS",   "MAKE",         "ALIAS",      "RAMSIZE",
    "ROMSIZE",    "BANKS",       "DATABANK",    "SPAREBIT",     "OSCCAL",     "OSCCON",
    "FLASH_READ", "FLASH_WRITE", "FLASH_ERASE", "STACKDEPTH",   "PAGESIZE",   "BANKSIZE",
    "LINEARBASE", "PCBITS",      "EEADRBITS",   "BANKSELBITS",  "BSRBITS",    "RAMBANK",
    "COMMON",     "TULO1RAM",    "TULO1ROM",    "TULO2RAM",     "TULO2ROM",   "TULO3RAM",
    "TULO3ROM",   "KELVOROM",    "KELVORAM",    "FLASHDATA",    "VOLSFRS",    "EEPROM",
    "CONFIG",     "IDLOC",       "GPRBANKS",    "SFRBANKS",     "EXTMEM",     "CFGMEM",
    "USERIDMEM",  "DEVIDMEM",    "SFRCOMMON",   "PROCID",       "START",      "LIB",
    "ERRATA",     "FAMILY",      "FLASH_EW",    "PLIB",         "IVTBASE",    "INTSTAT",
    "INTSRC",     "IVTENABLE",   "SFR",         "SFRFLD",       "PROGMEM",    "FLASHTYPE",
    "OSCHOW",     "EEPROMINT",   "CFGPROG",     "CONFIGPROG",   "USERIDPROG", "IDLOCPROG",
};
// A key's index in known_keys minus this constant is the number handed to chip_setNumber: ROMSIZE
// has index 12 and so becomes 1. Inserting a name ahead of RAMSIZE or RAMBANK shifts the whole
// group, and both constants and the NK_ and RK_ order must move with it.
static const int first_number_key = 11; // "RAMSIZE": the numeric keys follow in NK_ order
static const int first_range_key = 29;  // "RAMBANK": the range keys follow in RK_ order

// ---------------------------------------------------------------- state

// The file being read and the line last read: every message names them.
static const char *cur_file = "";
// Lines count from 1 and the counter restarts with each file opened by chipinfo_read. During the
// rebuild at the end of a section it stays at the last line read, so messages raised there name
// that line and not the one that held the value.
static unsigned cur_line;
// (key, line) pairs already reported as unknown.
static SparseMatrix *unknown_keys;

// Folding to lower case here has to match the strcasecmp in key_compare; otherwise "RomSize" and
// "ROMSIZE" would land in different buckets and count as two keys.
static uint32_t key_hash(const void *key) {
  uint32_t h = 0;
  for (const char *p = static_cast<const char *>(key); *p; p++)
    h = h * 16 + static_cast<uint32_t>(tolower(static_cast<unsigned char>(*p)));
  return h;
}

static int key_compare(const void *a, const void *b) {
  return strcasecmp(static_cast<const char *>(a), static_cast<const char *>(b));
}

static HashTable *value_table_new(void) {
  return hash_new(13, key_hash, key_compare);
}

// Destroys only the vector. The strings in it come from the string cache and are shared, so they
// must not be freed here.
static int free_value_list(void *, void *, void *value) {
  vec_destroy(static_cast<Vector *>(value));
  return 0;
}

// The lists have to go before the entries are removed, because the table holds the only pointers
// to them. The table itself stays usable, and chipinfo_read reuses it for the next section.
static void value_table_clear(HashTable *t) {
  hash_foreach(t, nullptr, free_value_list);
  hash_removeAll(t);
}

// Adds one line's value (or only the key, for a line without one).
static void value_table_add(HashTable *t, const char *key, const char *value) {
  auto *list = static_cast<Vector *>(hash_get(t, key));
  if (!list) {
    list = vec_newDefault();
    hash_insert(t, cache_string(key), list);
  }
  // A key without a value still gets an empty list. That makes it "present" to
  // chipinfo_checkCount, with a count of 0, and lets a section's bare key hide a top-level value
  // in chipinfo_values.
  if (value) vec_add(list, const_cast<char *>(cache_string(value)));
}

// ---------------------------------------------------------------- messages

[[noreturn]] static void chip_fatal(unsigned num, ...) {
  // The arguments after the number must match the text of that message in order and type. Callers
  // rely on no return: they go on to use pointers and numbers that would be unset after a failure.
  va_list ap;
  va_start(ap, num);
  alert_vnum(num, ap);
  va_end(ap);
  cleanup(1); // a fatal message does not return; this keeps the compiler sure of it
}

// Fatal 919: a post-processing text, with the chip's name when it has one.
[[noreturn]] static void chip_fatal919(const chipinfo_t *ci, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  char *what = xvsprintf(fmt, ap);
  va_end(ap);
  if (ci && ci->c_name) what = xstrcat_free(what, cache_sprintf(" for chip %s", ci->c_name));
  chip_fatal(919, what, cur_file, cur_line);
}

// ---------------------------------------------------------------- numbers

static int hexdigit(int ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Reads a number of the given radix (16 with an optional "0x") from *p up
// to one of the stop characters or the end; 1 on success.
static int read_number(const char **p, unsigned radix, const char *stops, uint64_t *out) {
  const char *s = *p;
  if (radix == 16 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s += 2;
  uint64_t v = 0;
  const char *start = s;
  for (; *s && !strchr(stops, *s); s++) {
    int d = hexdigit(static_cast<unsigned char>(*s));
    if (d < 0 || static_cast<unsigned>(d) >= radix) return 0;
    // Tests for overflow before multiplying: v * radix + d fits in 64 bits exactly when v is at
    // most (UINT64_MAX - d) / radix. Testing afterwards would see a value that had already
    // wrapped.
    if (v > (UINT64_MAX - static_cast<unsigned>(d)) / radix) return 0;
    v = v * radix + static_cast<unsigned>(d);
  }
  // Rejects an empty field, and also a lone "0x", since start lies after the prefix. On failure
  // neither *p nor *out has been written, so a caller must not use its number then.
  if (s == start) return 0;
  *out = v;
  *p = s;
  return 1;
}

// Reading ends at a blank or "=", and what follows is ignored: "1F rest" gives 0x1F. A null text,
// an empty one or a bad digit gives 0 and leaves *result alone.
int chipinfo_parseHex(const char *text, uint64_t *result) {
  if (!text) return 0;
  const char *p = text;
  return read_number(&p, 16, "= \t\n\r", result);
}

// Reads comma-separated numbers of the given radixes ("x" hexadecimal,
// "u" decimal) that make up the whole text; the count read before the
// first field that is not a number.
static int read_fields(const char *text, const char *radixes, uint64_t *out) {
  const char *p = text;
  int n = 0;
  for (; radixes[n]; n++) {
    if (!read_number(&p, radixes[n] == 'x' ? 16 : 10, ",", &out[n])) return n;
    if (*p == ',')
      p++;
    else if (*p)
      return n;
    else
      return n + 1;
  }
  // More fields than radixes must not look like a full match, so text left over lowers the count:
  // "1,2,3,4" read with "uuu" gives 2. Callers compare the result with the exact number they want.
  return *p ? n - 1 : n;
}

// ---------------------------------------------------------------- records

static chipinfo_t *chip_new(const char *path) {
  // The fields not set here are later read as null or zero, for instance the list pointers in
  // chip_clearMemory, so the record counts on xmalloc giving zeroed storage.
  auto *ci = static_cast<chipinfo_t *>(xmalloc(sizeof(chipinfo_t)));
  ci->c_file = cache_string(path);
  ci->globals = value_table_new();
  ci->values = value_table_new();
  return ci;
}

// For lists filled by pair_append, whose entries are separate allocations owned by the list.
// Vectors of interned strings must not be passed here.
static void pair_list_free(Vector *v) {
  for (uint32_t i = 0; i < vec_size(v); i++)
    free(vec_elementAt(v, i));
  vec_destroy(v);
}

// Clears everything the key store and the post-processing write.  The
// interrupt, IVT and SFR records are left to live until exit: callers may
// still hold pointers into them.
static void chip_clearMemory(chipinfo_t *ci) {
  for (auto *v : ci->debugres)
    pair_list_free(v);
  pair_list_free(ci->gprbanks);
  pair_list_free(ci->sfrbanks);
  pair_list_free(ci->rambank);
  pair_list_free(ci->common);
  free_range_list(ci->volsfrs);
  char *from = reinterpret_cast<char *>(&ci->procid);
  // Zeroes the struct from procid to its end. The position of a member therefore decides whether
  // it survives: arch, globals and values must stay in front of procid because chip_finishSection
  // uses them right after clearing, and the list pointers freed above must stay behind it, or the
  // next clear would free them again.
  memset(from, 0, sizeof(chipinfo_t) - static_cast<size_t>(from - reinterpret_cast<char *>(ci)));
}

// Accepts null. The memory part goes first, then the lists inside the two value tables, then the
// tables, and the record last, since each step reads pointers held by the next.
void chipinfo_free(chipinfo_t *ci) {
  if (!ci) return;
  chip_clearMemory(ci);
  value_table_clear(ci->globals);
  value_table_clear(ci->values);
  hash_destroy(ci->globals);
  hash_destroy(ci->values);
  free(ci);
}

int chip_isTestMake(const chipinfo_t *ci) {
  return ci && ci->c_make && strcasecmp(ci->c_make, "test") == 0;
}

static Vector *pair_list(Vector **v) {
  if (!*v) *v = vec_newDefault();
  return *v;
}

// The list owns the new pair; pair_list_free releases it. No check of lo against hi is made here,
// that is up to the callers.
static void pair_append(Vector *v, uint32_t lo, uint32_t hi) {
  auto *r = static_cast<chip_range *>(xmalloc(sizeof(chip_range)));
  r->lo = lo;
  r->hi = hi;
  vec_add(v, r);
}

// Entry i of a range list; none past its end or when the list was never
// made (a chip of architecture ANY has no bank lists).
static chip_range *pair_at(const Vector *v, uint32_t i) {
  return v ? static_cast<chip_range *>(vec_elementAt(const_cast<Vector *>(v), i)) : nullptr;
}

// A range of 0 to 0 stands for "not set", the state after chip_clearMemory. A real region made of
// address 0 alone cannot be told from it.
static int range_defined(const discrete_range &r) {
  return r.lo != 0 || r.hi != 0;
}

// ---------------------------------------------------------------- values

Vector *chipinfo_values(const chipinfo_t *ci, const char *key) {
  DB_ASSERT(ci != nullptr);
  if (!ci || !key) return nullptr;
  // A section's list replaces the top-level list as a whole; the two are not merged, and this
  // holds even when the section's list is empty. The numbers and ranges in the record work
  // differently: there both levels are stored, one after the other.
  if (auto *v = static_cast<Vector *>(hash_get(ci->values, key))) return v;
  return static_cast<Vector *>(hash_get(ci->globals, key));
}

Vector *chipinfo_globalValues(const chipinfo_t *ci, const char *key) {
  if (!ci || !key) return nullptr;
  return static_cast<Vector *>(hash_get(ci->globals, key));
}

// Takes the first line given for the key. Null means that the key is absent or had no value on any
// of its lines.
const char *chipinfo_value(const chipinfo_t *ci, const char *key) {
  Vector *v = chipinfo_values(ci, key);
  return vec_size(v) ? static_cast<const char *>(vec_elementAt(v, 0)) : nullptr;
}

const char *chipinfo_archName(uint32_t code) {
  for (const auto &a : arch_table)
    if (a.code == code) return a.name;
  return nullptr;
}

// The caller keeps one *seen flag for the top level and one for the current section, so a section
// may override the file's ARCH silently while a second ARCH at the same level raises 816. A
// missing value or a name not in arch_table is fatal.
void chipinfo_setArch(chipinfo_t *ci, int *seen, const char *value) {
  if (*seen) alert_num(816, cur_file, cur_line);
  if (!value || !*value) chip_fatal(1024, cur_file, cur_line);
  const arch_desc *row = nullptr;
  for (const auto &a : arch_table)
    if (strcasecmp(a.name, value) == 0) row = &a;
  if (!row) chip_fatal(1025, cur_file, cur_line);
  ci->arch = row;
  *seen = 1;
}

// True when the chip's code shares at least one bit with the mask, so one call can test a whole
// family, such as 0x38. A chip without an architecture matches no mask.
int chip_archIs(const chipinfo_t *ci, uint32_t mask) {
  DB_ASSERT(ci != nullptr);
  return ci && ci->arch && (ci->arch->code & mask) != 0;
}

static uint32_t arch_code(const chipinfo_t *ci) {
  return ci && ci->arch ? ci->arch->code : 0;
}
// A family is a range of codes. A chip with no ARCH has code 0 and is in neither family, which is
// why chip_setNumber and chip_setRange store nothing until ARCH is known.
int isKOR(const chipinfo_t *ci) {
  return arch_code(ci) >= 1 && arch_code(ci) <= 64;
}
int isKOR18(const chipinfo_t *ci) {
  return arch_code(ci) >= 0x80 && arch_code(ci) <= 0x400;
}

// ---------------------------------------------------------------- key store

static int key_index(const char *key) {
  for (int i = 0; i < static_cast<int>(sizeof known_keys / sizeof known_keys[0]); i++)
    if (strcasecmp(known_keys[i], key) == 0) return i;
  return -1;
}

// The family decides where a number goes: ROMSIZE is kept as a size for KOR but as the top address
// for KOR18. Keys that a family has no use for are dropped without a message.
static void chip_setNumber(chipinfo_t *ci, int index, uint64_t v) {
  uint32_t v32 = static_cast<uint32_t>(v);
  if (isKOR(ci)) {
    switch (index) {
    case NK_ROMSIZE:
      ci->romsize = v;
      break;
    case NK_BANKS:
      ci->banks = static_cast<uint8_t>(v);
      break;
    case NK_DATABANK:
      ci->databank = v;
      break;
    case NK_SPAREBIT:
      ci->sparebit = static_cast<uint8_t>(v);
      break;
    case NK_OSCCAL:
      ci->osccal = v;
      break;
    case NK_OSCCON:
      ci->osccon = v;
      break;
    case NK_FLASH_READ:
      ci->flash_read = v32;
      break;
    case NK_FLASH_WRITE:
      ci->flash_write = v32;
      // A chip that gives only FLASH_WRITE erases in the same unit. The test for 0 makes the order
      // irrelevant: with FLASH_ERASE first its value is kept, and with FLASH_ERASE second it
      // overwrites this default.
      if (ci->flash_erase == 0) ci->flash_erase = v32;
      break;
    case NK_FLASH_ERASE:
      ci->flash_erase = v32;
      break;
    case NK_STACKDEPTH:
      ci->stackdepth = v32;
      break;
    case NK_PAGESIZE:
      ci->pagesize = v32;
      break;
    case NK_BANKSIZE:
      ci->banksize = v32;
      break;
    case NK_LINEARBASE:
      ci->linearbase = v;
      break;
    case NK_PCBITS:
      ci->pcbits = v32;
      break;
    case NK_EEADRBITS:
      ci->eeadrbits = v32;
      break;
    case NK_BANKSELBITS:
      ci->bankselbits = v32;
      break;
    default:
      break; // RAMSIZE and BSRBITS mean nothing here
    }
  } else if (isKOR18(ci)) {
    switch (index) {
    case NK_RAMSIZE:
      ci->ramsize = v32;
      break;
    case NK_ROMSIZE:
      // Turns a size into the last address, 0x8000 into 0x7FFF. Size 0 stays 0, since subtracting
      // would wrap to the top of the address space.
      ci->romtop = v32 ? v32 - 1 : 0;
      break;
    case NK_STACKDEPTH:
      ci->stackdepth = v32;
      break;
    case NK_PCBITS:
      ci->pcbits = v32;
      break;
    case NK_EEADRBITS:
      ci->eeadrbits = v32;
      break;
    case NK_BSRBITS:
      ci->bsrbits = v32;
      break;
    default:
      break;
    }
  }
}

// A region of which one range is allowed.
static void set_single(chipinfo_t *ci, discrete_range *r, const char *what, uint32_t lo,
                       uint32_t hi) {
  // Top-level and section values are both stored in the rebuild, so a range given at both levels
  // is fatal just like two in one section.
  if (range_defined(*r)) chip_fatal919(ci, "Too many %s ranges defined", what);
  r->lo = lo;
  r->hi = hi;
}

static void set_region(prog_spec *p, uint32_t lo, uint32_t hi) {
  p->defined = 1;
  p->range.lo = lo;
  p->range.hi = hi;
  // The range is inclusive, so 0x300000 to 0x30000B has size 12.
  p->size = hi + 1 - lo;
}

// Called once for each pair of a line. Some regions keep a list and grow, some keep the last pair,
// and others allow one pair and are fatal on a second; a new key has to pick one of these
// deliberately, because the rebuild replays top-level and section values in turn.
static void chip_setRange(chipinfo_t *ci, int index, uint32_t lo, uint32_t hi) {
  if (isKOR(ci)) {
    // The bank lists exist as soon as any range is stored.
    pair_list(&ci->rambank);
    // Later code takes entry i of these lists as belonging to bank i, so the order of the ranges
    // in the chip file matters.
    pair_list(&ci->common);
    switch (index) {
    case RK_RAMBANK:
      pair_append(ci->rambank, lo, hi);
      ci->listedbanks = static_cast<uint8_t>(vec_size(ci->rambank));
      break;
    case RK_COMMON:
      if (lo > hi) chip_fatal919(ci, "Invalid COMMON limits");
      pair_append(ci->common, lo, hi);
      break;
    case RK_FLASHDATA:
      ci->flashdata = {lo, hi, nullptr};
      break;
    case RK_VOLSFRS:
      add_paged_range(&ci->volsfrs, lo, hi, 0, 1);
      break;
    case RK_EEPROM:
      ci->eeprom = {lo, hi, nullptr};
      break;
    case RK_CONFIG:
      if (ci->config.defined) chip_fatal919(ci, "Too many CONFIG ranges defined");
      set_region(&ci->config, lo, hi);
      break;
    case RK_IDLOC:
      if (ci->idloc.defined) chip_fatal919(ci, "Too many IDLOC ranges defined");
      set_region(&ci->idloc, lo, hi);
      break;
    default:
      DB_ASSERT(index == RK_TULO1RAM || index == RK_TULO1ROM || index == RK_TULO2RAM ||
                index == RK_TULO2ROM || index == RK_TULO3RAM || index == RK_TULO3ROM);
      break;
    }
  } else if (isKOR18(ci)) {
    switch (index) {
    case RK_COMMON:
      if (lo > hi) chip_fatal919(ci, "Invalid COMMON limits");
      set_single(ci, &ci->accessram, "COMMON RAM", lo, hi);
      break;
    case RK_SFRCOMMON:
      if (lo > hi) chip_fatal919(ci, "Invalid SFRCOMMON limits");
      set_single(ci, &ci->accesssfr, "SFRCOMMON RAM", lo, hi);
      break;
    case RK_TULO2RAM:
      pair_append(pair_list(&ci->debugres[0]), lo, hi);
      break;
    case RK_TULO2ROM:
      pair_append(pair_list(&ci->debugres[1]), lo, hi);
      break;
    case RK_KELVORAM:
      pair_append(pair_list(&ci->debugres[2]), lo, hi);
      break;
    case RK_KELVOROM:
      pair_append(pair_list(&ci->debugres[3]), lo, hi);
      break;
    case RK_VOLSFRS:
      add_paged_range(&ci->volsfrs, lo, hi, 0, 1);
      break;
    case RK_EEPROM:
      ci->eeprom = {lo, hi, nullptr};
      break;
    case RK_GPRBANKS:
      // A general-purpose bank has to lie inside one 256-byte page: 0x100 to 0x1FF passes, 0x1F0
      // to 0x20F does not.
      DB_ASSERT(lo >> 8 == hi >> 8);
      pair_append(pair_list(&ci->gprbanks), lo, hi);
      break;
    case RK_SFRBANKS:
      pair_append(pair_list(&ci->sfrbanks), lo, hi);
      break;
    case RK_EXTMEM:
      ci->extmem = {lo, hi, nullptr};
      break;
    case RK_CFGMEM:
      set_region(&ci->config, lo, hi);
      break;
    case RK_USERIDMEM:
      set_region(&ci->idloc, lo, hi);
      break;
    case RK_DEVIDMEM:
      ci->devid = {lo, hi, nullptr};
      break;
    default:
      DB_ASSERT(index == -1);
      break;
    }
  }
}

// Reads the pairs of a range value; 0 at the first pair that cannot be read.
static int store_ranges(chipinfo_t *ci, int index, const char *value) {
  static const char seps[] = "= \t\n\r,-";
  const char *p = value;
  for (;;) {
    // Separators are skipped in runs and are interchangeable, so "20-7F,A0-EF" and "20,7F,A0,EF"
    // give the same two pairs. A text of separators alone, or the end after a full pair, is
    // success.
    while (*p && strchr(seps, *p))
      p++;
    if (!*p) return 1;
    uint64_t lo, hi;
    if (!read_number(&p, 16, seps, &lo)) return 0;
    while (*p && strchr(seps, *p))
      p++;
    // An odd count of numbers fails here, because no digits are left for the upper bound. Pairs
    // before the bad one are already stored by then, which does no harm since the caller treats
    // the failure as fatal.
    if (!read_number(&p, 16, seps, &hi)) return 0;
    if (lo > hi || hi > UINT32_MAX) return 0;
    chip_setRange(ci, index, static_cast<uint32_t>(lo), static_cast<uint32_t>(hi));
    if (chipinfo_rangeHook)
      chipinfo_rangeHook(ci, index, static_cast<uint32_t>(lo), static_cast<uint32_t>(hi));
  }
}

// Returns 1 when the key is known, even without a value, and 0 when it is not. The readers add a
// line to a value table only on 1, so the rebuild meets known keys alone. Unreadable numbers and
// ranges are fatal.
int chipinfo_storeValue(chipinfo_t *ci, const char *key, const char *value) {
  const char *ikey = cache_string(key);
  if (!unknown_keys) unknown_keys = matrix_new(2);
  // The pointer of the interned key serves as a number here. That works because equal texts share
  // one pointer in the string cache.
  if (matrix_get(unknown_keys, reinterpret_cast<uint64_t>(ikey), static_cast<uint64_t>(cur_line)))
    return 0;
  int k = key_index(key);
  if (k < 0) {
    matrix_set(unknown_keys, const_cast<char *>(ikey), reinterpret_cast<uint64_t>(ikey),
               static_cast<uint64_t>(cur_line));
    alert_numNoLocation(2094);
    return 0;
  }
  if (!value || !*value) return 1;
  if (k >= first_number_key && k < first_number_key + NK_COUNT) {
    uint64_t v;
    if (!chipinfo_parseHex(value, &v)) chip_fatal(1021, known_keys[k], cur_file, cur_line);
    chip_setNumber(ci, k - first_number_key, v);
    if (chipinfo_numberHook) chipinfo_numberHook(ci, k - first_number_key, v);
  } else if (k >= first_range_key && k < first_range_key + RK_COUNT) {
    if (!store_ranges(ci, k - first_range_key, value))
      chip_fatal(1022, known_keys[k], cur_file, cur_line);
  }
  return 1;
}

int chipinfo_parseRangeList(const char *text, void *context,
                            void (*add)(void *context, uint32_t lo, uint32_t hi),
                            void (*remove)(void *context, uint32_t lo, uint32_t hi)) {
  // Entries are a sign, optional when adding, then low-high in hexadecimal: "0-7FFF,-100-1FF"
  // calls add(0, 0x7FFF) and then remove(0x100, 0x1FF). The callbacks run while the text is being
  // read, so on a result of 0 the entries ahead of the bad one have already been delivered. An
  // empty text or a trailing comma gives 0.
  const char *p = text;
  if (!p) return 0;
  for (;;) {
    int minus = 0;
    if (*p == '+' || *p == '-') minus = *p++ == '-';
    uint64_t lo, hi;
    if (!read_number(&p, 16, "-", &lo) || *p != '-') return 0;
    p++;
    if (!read_number(&p, 16, ",", &hi) || lo > hi || hi > UINT32_MAX) return 0;
    if (minus) {
      if (remove) remove(context, static_cast<uint32_t>(lo), static_cast<uint32_t>(hi));
    } else if (add) {
      add(context, static_cast<uint32_t>(lo), static_cast<uint32_t>(hi));
    }
    if (!*p) return 1;
    p++; // the ","
  }
}

// ---------------------------------------------------------------- counts

void chipinfo_checkCount(const chipinfo_t *ci, int required, uint32_t expected, const char *key,
                         ...) {
  // The keys are alternatives whose lines are counted together, and this string collects them as
  // "A/B" for the messages. The argument list must end with a null pointer; the CHECK macro
  // supplies it.
  char *keys = xstrdup(key);
  uint32_t count = 0;
  int present = 0;
  va_list ap;
  va_start(ap, key);
  for (const char *k = key; k; k = va_arg(ap, const char *)) {
    if (k != key) keys = xstrcat_free(xstrcat_free(keys, "/"), k);
    if (Vector *v = chipinfo_values(ci, k)) {
      present = 1;
      // Counts lines, not ranges: one line "20-7F,A0-EF" counts as 1. A key given twice in a
      // section counts as 2 and fails an expectation of 1.
      count += static_cast<uint32_t>(vec_size(v));
    }
  }
  va_end(ap);
  // With required set to 0 an absent key passes whatever count is expected. A key that is present
  // must have the expected count in either case, and CHIP_ANY_COUNT accepts a key without a value
  // too.
  if (!present) {
    if (required) chip_fatal(1015, keys, cur_file, cur_line);
  } else if (expected == CHIP_ANY_COUNT || count == expected) {
  } else if (count == 0) {
    chip_fatal(1016, expected == 1 ? "" : "s", keys, cur_file, cur_line);
  } else if (expected == 0) {
    chip_fatal(1017, count == 1 ? "" : "s", keys, cur_file, cur_line);
  } else if (expected == 1 && count == 2) {
    chip_fatal(1019, keys, cur_file, cur_line);
  } else {
    chip_fatal(1018, keys, count == 1 ? "" : "s", count, expected, cur_file, cur_line);
  }
  free(keys);
}

#define CHECK(req, n, ...) chipinfo_checkCount(ci, req, n, __VA_ARGS__, (const char *)nullptr)

// Runs after the record is filled and looks at the number of lines per key, not at their contents.
// The family test on LINEARBASE works both ways: an enhanced KOR14 must give one, and for other
// chips a value there is an error.
static void check_kor1x(chipinfo_t *ci) {
  for (const char *k :
       {"ROMSIZE", "BANKS", "BANKSIZE", "PAGESIZE", "STACKDEPTH", "PCBITS", "BANKSELBITS"})
    CHECK(1, 1, k);
  if (isEnhancedKOR14(ci))
    CHECK(1, 1, "LINEARBASE");
  else
    CHECK(0, 0, "LINEARBASE");
  CHECK(1, CHIP_ANY_COUNT, "RAMBANK");
  for (const char *k : {"COMMON", "EEPROM", "DATABANK", "SPAREBIT", "OSCCAL", "OSCCON", "EEADRBITS",
                        "FLASH_READ", "FLASH_WRITE", "FLASH_ERASE", "FLASHDATA"})
    CHECK(0, 1, k);
}

static void check_kor18(chipinfo_t *ci) {
  for (const char *k : {"RAMSIZE", "ROMSIZE", "COMMON", "SFRCOMMON", "GPRBANKS", "SFRBANKS",
                        "CFGMEM", "PCBITS", "BSRBITS"})
    CHECK(1, 1, k);
  // EEPROM must already be stored in the record at this point, because its presence decides
  // whether the address width is demanded.
  if (chip_hasEEPROM(ci)) CHECK(1, 1, "EEADRBITS");
  for (const char *k : {"USERIDMEM", "DEVIDMEM", "EEPROM", "EXTMEM"})
    CHECK(0, 1, k);
  if (chip_archIs(ci, 0x200)) {
    // Every source has a line of its own; the three tables are one line each.
    CHECK(1, CHIP_ANY_COUNT, "INTSRC");
    for (const char *k : {"INTSTAT", "IVTBASE", "IVTENABLE"})
      CHECK(1, 1, k);
  }
}

// ---------------------------------------------------------------- post-processing

static void init_prog_spec(chipinfo_t *ci, const char *key, prog_spec *spec) {
  // Leaves the programming data undefined when the region or the key is missing; neither is an
  // error. Otherwise there must be one line of three decimal numbers, each from 1 to UINT32_MAX.
  // The region must have been stored before, so this belongs after the rebuild.
  spec->programming.defined = 0;
  if (!spec->defined) {
    DB_TRACEF("No memory defined");
    return;
  }
  Vector *v = chipinfo_values(ci, key);
  if (!vec_size(v)) {
    DB_TRACEF("No %s", key);
    return;
  }
  if (vec_size(v) > 1) chip_fatal(1019, key, cur_file, cur_line);
  uint64_t n[3];
  if (read_fields(static_cast<const char *>(vec_elementAt(v, 0)), "uuu", n) != 3 || !n[0] ||
      !n[1] || !n[2] || n[0] > UINT32_MAX || n[1] > UINT32_MAX || n[2] > UINT32_MAX)
    chip_fatal(1024, cur_file, cur_line);
  spec->programming = {1, static_cast<uint32_t>(n[0]), static_cast<uint32_t>(n[1]),
                       static_cast<uint32_t>(n[2])};
  DB_TRACEF("all good");
}

// The code of a word of a fixed vocabulary (case as written).
static uint32_t word_code(chipinfo_t *ci, const char *key, const char *const *words,
                          const uint32_t *codes, uint32_t absent, const char *unknown) {
  const char *v = chipinfo_value(ci, key);
  // An absent or empty value gives the caller's default. The words are compared with their case,
  // unlike the keys, and an unknown word is fatal.
  if (!v || !*v) return absent;
  for (int i = 0; words[i]; i++)
    if (strcmp(words[i], v) == 0) return codes[i];
  chip_fatal919(ci, "%s", unknown);
}

static void chip_readINIValues(chipinfo_t *ci) {
  static const char *const flash_words[] = {"READ", "READWRITE_1", "READWRITE_A", "READWRITE_B",
                                            nullptr};
  static const uint32_t flash_codes[] = {0, 1, 2, 3};
  static const char *const osc_words[] = {"RETLW", "CALWORD", nullptr};
  static const uint32_t osc_codes[] = {1, 2};
  static const char *const ee_words[] = {"EEREG_INT", "NVMREG_INT", nullptr};
  static const uint32_t ee_codes[] = {1, 2};
  ci->procid = chipinfo_value(ci, "PROCID");
  // The default 240 lies outside the listed codes because 0 already means READ; an absent
  // FLASHTYPE would otherwise look like that word.
  ci->flashtype = word_code(ci, "FLASHTYPE", flash_words, flash_codes, 240, "Unknown FLASHTYPE");
  ci->oschow = word_code(ci, "OSCHOW", osc_words, osc_codes, 0, "Unknown OSCHOW");
  ci->eepromint = word_code(ci, "EEPROMINT", ee_words, ee_codes, 0, "Unknown register interface");
  init_prog_spec(ci, "CONFIGPROG", &ci->config);
  init_prog_spec(ci, "IDLOCPROG", &ci->idloc);
  check_kor1x(ci);
}

static void chip_readKOR18Values(chipinfo_t *ci) {
  ci->procid = chipinfo_value(ci, "PROCID");
  ci->errata = chipinfo_value(ci, "ERRATA");
  ci->family = chipinfo_value(ci, "FAMILY");
  if (const char *p = chipinfo_value(ci, "PLIB")) ci->plib = strtoul(p, nullptr, 10) != 0;
  // FLASH_EW is the source of both sizes for this family: two hexadecimal fields, erase first and
  // write second, so "40,20" gives erase 64 and write 32. Without the key both stay 0.
  ci->flash_write = ci->flash_erase = 0;
  if (const char *ew = chipinfo_value(ci, "FLASH_EW")) {
    uint64_t n[2];
    if (read_fields(ew, "xx", n) != 2 || n[0] > UINT32_MAX || n[1] > UINT32_MAX)
      chip_fatal(1016, "s", "FLASH_EW", cur_file, cur_line);
    ci->flash_erase = static_cast<uint32_t>(n[0]);
    ci->flash_write = static_cast<uint32_t>(n[1]);
  }
  init_prog_spec(ci, "CFGPROG", &ci->config);
  init_prog_spec(ci, "USERIDPROG", &ci->idloc);
  check_kor18(ci);
  // Fills in a default depth after the checks; STACKDEPTH is not among the keys that check_kor18
  // demands.
  if (ci->stackdepth == 0) ci->stackdepth = 31;
}

// Interrupt sources are small numbers; a larger one is a broken line, not
// a request for a table of billions of entries.
static const uint32_t max_intsrc = 0xFFFF;

// A line is name,number[,description] with a decimal number. The result has two views of the same
// records: srcs is indexed by source number and may have holes, inorder keeps the order of the
// file.
static void read_intsrcs(chipinfo_t *ci) {
  Vector *v = chipinfo_values(ci, "INTSRC");
  if (!vec_size(v)) {
    if (isKOR18(ci) && chip_archIs(ci, 0x200)) chip_fatal(1015, "INTSRC", cur_file, cur_line);
    return;
  }
  auto *t = static_cast<intsrc_tab *>(xmalloc(sizeof(intsrc_tab)));
  t->srcs = vec_newDefault();
  t->inorder = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(v); i++) {
    const char *line = static_cast<const char *>(vec_elementAt(v, i));
    DB_TRACEF("INTSRC %s", line);
    const char *comma = strchr(line, ',');
    if (!comma) chip_fatal(1016, "(s)", "INTSRC", cur_file, cur_line);
    const char *p = comma + 1;
    uint64_t num;
    if (!read_number(&p, 10, ",", &num) || num > max_intsrc)
      chip_fatal(1021, "INTSRC", cur_file, cur_line);
    auto *r = static_cast<intsrc_rec *>(xmalloc(sizeof(intsrc_rec)));
    r->name = cache_strn(line, static_cast<size_t>(comma - line));
    r->number = static_cast<uint32_t>(num);
    if (*p == ',' && p[1]) {
      char *d = xstrdup(p + 1);
      for (char *q = d; *q; q++)
        if (*q == '*') *q = ' ';
      r->description = cache_string(d);
      free(d);
    }
    // A later line with the same number replaces the earlier entry, in
    // both lists.
    auto *old = r->number <= t->highest
                    ? static_cast<intsrc_rec *>(vec_elementAt(t->srcs, r->number))
                    : nullptr;
    if (old)
      vec_setAt(t->inorder, r, static_cast<uint32_t>(vec_indexOf(t->inorder, old)));
    else
      vec_add(t->inorder, r);
    // The index is the source number, so the vector grows up to it; that is why the number is
    // limited before this point. Both lists must refer to the same record, as a later replacement
    // finds its slot in inorder by searching for the old pointer.
    vec_setAt(t->srcs, r, r->number);
    if (r->number > t->highest) t->highest = r->number;
  }
  ci->intsrcs = t;
}

static void read_interrupt_tables(chipinfo_t *ci) {
  // The three tables are read for every KOR and KOR18 chip that gives them, but their absence is
  // an error only for a vectored KOR18.
  int vectored = chip_archIs(ci, 0x200) && isKOR18(ci);
  read_intsrcs(ci);
  if (const char *s = chipinfo_value(ci, "INTSTAT")) {
    DB_TRACEF("INTSTAT %s", s);
    uint64_t n[3];
    // Takes a hexadecimal field followed by two decimal ones. With fewer or more fields the count
    // differs from 3 and the line is rejected.
    if (read_fields(s, "xuu", n) != 3) chip_fatal(1016, "(s)", "INTSTAT", cur_file, cur_line);
    ci->intstat = static_cast<uint32_t *>(xmalloc(3 * sizeof(uint32_t)));
    for (int i = 0; i < 3; i++)
      ci->intstat[i] = static_cast<uint32_t>(n[i]);
  } else if (vectored) {
    chip_fatal(1015, "INTSTAT", cur_file, cur_line);
  }
  if (const char *s = chipinfo_value(ci, "IVTBASE")) {
    DB_TRACEF("IVTBASE %s", s);
    uint64_t n[6];
    if (read_fields(s, "xxxxxx", n) != 6) chip_fatal(1016, "(s)", "IVTBASE", cur_file, cur_line);
    // Kept as the three register addresses, then their reset values.
    ci->ivtbase = static_cast<uint32_t *>(xmalloc(6 * sizeof(uint32_t)));
    // The line alternates address and reset value, so fields 0, 2 and 4 go to entries 0 to 2, and
    // fields 1, 3 and 5 go to entries 3 to 5. chip_getIVTBase depends on this layout.
    for (int i = 0; i < 3; i++) {
      ci->ivtbase[i] = static_cast<uint32_t>(n[2 * i]);
      ci->ivtbase[3 + i] = static_cast<uint32_t>(n[2 * i + 1]);
    }
  } else if (vectored) {
    chip_fatal(1015, "IVTBASE", cur_file, cur_line);
  }
  if (const char *s = chipinfo_value(ci, "IVTENABLE")) {
    DB_TRACEF("IVTENABLE %s", s);
    const char *comma = strchr(s, ',');
    if (!comma) chip_fatal(1016, "(s)", "IVTENABLE", cur_file, cur_line);
    const char *p = comma + 1;
    uint64_t v;
    if (!*p) chip_fatal(1016, "", "IVTENABLE", cur_file, cur_line);
    if (!read_number(&p, 10, "", &v) || v > UINT32_MAX)
      chip_fatal(1021, "IVTENABLE", cur_file, cur_line);
    ci->ivtenable = static_cast<ivtenable_rec *>(xmalloc(sizeof(ivtenable_rec)));
    ci->ivtenable->name = cache_strn(s, static_cast<size_t>(comma - s));
    ci->ivtenable->value = static_cast<uint32_t>(v);
  } else if (vectored) {
    chip_fatal(1015, "IVTENABLE", cur_file, cur_line);
  }
}

// Needs a record whose numbers and ranges are complete, since the checks and the programming data
// look at them. A chip of neither family passes through unchecked.
void kor1x_chip_post(chipinfo_t *ci) {
  DB_ENTER("kor1x_chip_post", "%s", ci->c_name ? ci->c_name : "");
  if (isKOR(ci))
    chip_readINIValues(ci);
  else if (isKOR18(ci))
    chip_readKOR18Values(ci);
  if (isKOR(ci) || isKOR18(ci)) read_interrupt_tables(ci);
  DB_EXIT("kor1x_chip_post", "%s", "done");
}

// ---------------------------------------------------------------- reading

// Rebuilds the memory part from the value tables: top-level values first,
// then the section's, each key's values in file order.
static int rebuild_key(void *cookie, void *key, void *value) {
  auto *ci = static_cast<chipinfo_t *>(cookie);
  auto *list = static_cast<Vector *>(value);
  // A key without values has an empty list and stores nothing. The table gives its keys in no
  // order that may be relied on, so the storing code must not depend on one key coming before
  // another.
  for (uint32_t i = 0; i < vec_size(list); i++)
    chipinfo_storeValue(ci, static_cast<const char *>(key),
                        static_cast<const char *>(vec_elementAt(list, i)));
  return 0;
}

// Keys may stand ahead of the ARCH line, and numbers and ranges met without an architecture are
// dropped. Hence everything is cleared and stored again once ARCH is settled. Clearing first also
// keeps the single-range checks from seeing the ranges stored during reading as duplicates.
static void chip_finishSection(chipinfo_t *ci) {
  if (!ci->arch) chip_fatal(1026, cur_file, cur_line);
  chip_clearMemory(ci);
  hash_foreach(ci->globals, ci, rebuild_key);
  hash_foreach(ci->values, ci, rebuild_key);
  kor1x_chip_post(ci);
}

static int is_blank(int ch) {
  return ch == ' ' || (ch >= 9 && ch <= 13);
}

// Splits a key line: the key ends at one of kstops, the value is the next
// token.  Both come back interned; the value is null when the line has none.
static void split_key_line(const char *line, const char *kstops, const char **key,
                           const char **value) {
  // Only one token is taken as the value: "KEY = abc def" gives "abc". Anything with blanks in it
  // has to be written without them in the chip file.
  size_t n = strcspn(line, kstops);
  *key = cache_strn(line, n);
  const char *p = line + n;
  while (*p && strchr(":= \t\r\n", *p))
    p++;
  size_t m = strcspn(p, ":= \t\r\n");
  *value = m ? cache_strn(p, m) : nullptr;
}

// The name of a section header line (after its "["), or null when empty.
static const char *header_name(const char *line) {
  // Runs of brackets count as one, so "[[X]]" gives "X". The name otherwise keeps its spelling and
  // case.
  const char *p = line + 1;
  while (*p == '[' || *p == ']')
    p++;
  size_t n = strcspn(p, "[]");
  // Only a line end left is no name either.
  if (strspn(p, "\r\n") >= n) return nullptr;
  return cache_strn(p, n);
}

static int ends_with_nocase(const char *s, const char *suffix) {
  // The strict comparison of lengths excludes an equal name, which the caller has already tested
  // for.
  size_t a = strlen(s), b = strlen(suffix);
  return a > b && strcasecmp(s + a - b, suffix) == 0;
}

enum { IN_TOP, IN_SKIP, IN_TAKE };

// Without a callback the caller receives the record and must release it with chipinfo_free.
chipinfo_t *chipinfo_readChip(const char *path, const char *name) {
  return chipinfo_read(path, name, nullptr, nullptr);
}

// Works in two modes. With a callback each section is completed in the same record and passed on
// until the callback returns nonzero; the record is freed at the end and the result is null.
// Without one the result is the section that matches the name, or null. A null path or a file that
// cannot be opened is fatal.
chipinfo_t *chipinfo_read(const char *path, const char *name, void *cookie, chipinfo_callback cb) {
  if (!path) chip_fatal(2043);
  FILE *f = fopen(path, "r");
  if (!f) chip_fatal(141, "chip info", path);
  if (!name) name = "";
  chipinfo_t *ci = chip_new(path);
  cur_file = ci->c_file;
  cur_line = 0;
  // A line has to fit in this buffer with its end; fgets would deliver the rest of a longer one as
  // a line of its own.
  char buf[3072];
  int state = IN_TOP, top_arch_seen = 0, sec_arch_seen = 0, done = 0;
  const arch_desc *top_arch = nullptr;
  // The one section whose name ends with the wanted name, taken at the end
  // when no section matches exactly; a second such section makes the
  // suffix ambiguous.
  const char *cand_name = nullptr;
  long cand_pos = 0;
  unsigned cand_line = 0;
  int candidates = 0, first = 1;
  while (!done) {
    if (!fgets(buf, sizeof buf, f)) {
      // The first read already failed, so the file is empty, which is fatal rather than "chip not
      // found".
      if (first) {
        fclose(f);
        // The text names no file: the location does.
        alert_setLocation(cur_file, nullptr, nullptr, nullptr);
        chip_fatal(920);
      }
      // No header follows the last section, so the end of the file has to complete it.
      if (state == IN_TAKE) {
        chip_finishSection(ci);
        if (cb) cb(cookie, ci);
        break;
      }
      if (!cb && candidates == 1) {
        // Take the remembered section: back to the line after its header.
        fseek(f, cand_pos, SEEK_SET);
        // The seek also clears the end-of-file state, so reading resumes, and the line counter is
        // set back to match the position. The skipped sections left the architecture and the value
        // tables untouched, so the record is still as the top level left it.
        cur_line = cand_line;
        candidates = 2; // taken; never again
        chip_clearMemory(ci);
        ci->c_name = cand_name;
        sec_arch_seen = 0;
        state = IN_TAKE;
        continue;
      }
      chipinfo_free(ci);
      ci = nullptr;
      break;
    }
    first = 0;
    cur_line++;
    const char *line = buf;
    while (is_blank(static_cast<unsigned char>(*line)))
      line++;
    if (!*line || *line == '#') continue;
    if (*line == '[') {
      const char *sname = header_name(line);
      if (!sname) chip_fatal(1024, cur_file, cur_line);
      // A header ends the section before it. In the search for one chip that finishes the job, and
      // the rest of the file is not read.
      if (state == IN_TAKE) {
        chip_finishSection(ci);
        if (!cb) break;
        if (cb(cookie, ci)) break;
      }
      // Remembered once, on leaving the top level, so that with a callback each section starts
      // from the file's ARCH and not from the one of the section before.
      if (state == IN_TOP) top_arch = ci->arch;
      chip_clearMemory(ci);
      // The record is reused, so whatever belongs to the last section must be reset here. A
      // callback that wants to keep something beyond its return must copy it.
      if (cb) {
        ci->c_name = sname;
        ci->c_alias = ci->c_make = nullptr;
        ci->arch = top_arch;
        value_table_clear(ci->values);
        sec_arch_seen = 0;
        state = IN_TAKE;
      } else if (!*name || strcasecmp(sname, name) == 0) {
        ci->c_name = sname;
        sec_arch_seen = 0;
        state = IN_TAKE;
      } else {
        if (ends_with_nocase(sname, name)) {
          // A second section that ends with the name makes it ambiguous:
          // the search ends there, whatever follows.
          if (++candidates == 2) {
            fclose(f);
            chipinfo_free(ci);
            return nullptr;
          }
          cand_name = sname;
          // The header line has been consumed, so this position is the start of the section's
          // first key line.
          cand_pos = ftell(f);
          cand_line = cur_line;
        }
        state = IN_SKIP;
      }
      continue;
    }
    // Lines of skipped sections are not parsed, so mistakes in them go unreported.
    if (state == IN_SKIP) continue;
    const char *key, *value;
    if (state == IN_TOP) {
      split_key_line(line, "=: \t", &key, &value);
      if (strcasecmp(key, "ARCH") == 0) {
        chipinfo_setArch(ci, &top_arch_seen, value);
      } else if (chipinfo_storeValue(ci, key, value)) {
        value_table_add(ci->globals, key, value);
      }
      continue;
    }
    split_key_line(line, "= \t\n", &key, &value);
    if (strcasecmp(key, "ARCH") == 0) {
      chipinfo_setArch(ci, &sec_arch_seen, value);
    } else if (strcasecmp(key, "ALIAS") == 0) {
      // The alias is kept only in the record and does not enter the value table, unlike MAKE
      // below. A line without a value leaves it null.
      ci->c_alias = value;
    } else {
      if (strcasecmp(key, "MAKE") == 0) ci->c_make = value;
      if (chipinfo_storeValue(ci, key, value)) value_table_add(ci->values, key, value);
    }
  }
  fclose(f);
  if (cb) {
    chipinfo_free(ci);
    return nullptr;
  }
  return ci;
}

static int name_order(const void *a, const void *b) {
  return strcmp(*static_cast<const char *const *>(a), *static_cast<const char *const *>(b));
}

// The chip files of a directory ("*ini", any case), in byte order.
static Vector *chip_dirFiles(const char *dir) {
  Vector *names = vec_newDefault();
  DIR *d = opendir(dir);
  if (!d) return names;
  while (struct dirent *e = readdir(d)) {
    size_t n = strlen(e->d_name);
    // The test is on the last three letters, without a dot. The regular-file test further down is
    // needed because a subdirectory called "ini", which chip_INI_path looks into, would pass this
    // one.
    if (n < 3 || strcasecmp(e->d_name + n - 3, "ini") != 0) continue;
    const char *full = cache_pathJoin(dir, e->d_name);
    struct stat st;
    if (stat(full, &st) != 0 || !S_ISREG(st.st_mode)) continue;
    vec_add(names, const_cast<char *>(cache_string(e->d_name)));
  }
  closedir(d);
  // readdir gives no fixed order, so sorting makes runs repeatable. The entries are strings in a
  // vector, hence the extra level of pointer in name_order.
  vec_sort(names, name_order);
  for (uint32_t i = 0; i < vec_size(names); i++)
    vec_setAt(
        names,
        const_cast<char *>(cache_pathJoin(dir, static_cast<const char *>(vec_elementAt(names, i)))),
        i);
  return names;
}

static int is_dir(const char *path) {
  struct stat st;
  return path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

static int exists(const char *path) {
  struct stat st;
  return path && stat(path, &st) == 0;
}

// Goes through one file or a directory of files. A nonzero result from the callback ends only the
// current file; the following files are still read.
void chipinfo_foreach(const char *path, void *cookie, chipinfo_callback cb) {
  if (!is_dir(path)) {
    chipinfo_read(path, "", cookie, cb);
    return;
  }
  Vector *files = chip_dirFiles(path);
  for (uint32_t i = 0; i < vec_size(files); i++)
    chipinfo_read(static_cast<const char *>(vec_elementAt(files, i)), "", cookie, cb);
  vec_destroy(files);
}

// Allows letters, digits, "_" and "-". Without "." and "/" a name cannot form a path that leads
// out of the database directory.
int chip_nameIsValid(const char *name) {
  if (!name || !*name) return 0;
  for (const char *p = name; *p; p++)
    if (!isalnum(static_cast<unsigned char>(*p)) && *p != '_' && *p != '-') return 0;
  return 1;
}

const char *chip_INI_path(const char *name) {
  if (!chip_nameIsValid(name)) return nullptr;
  const char *dat = reg_path_mods(REG_DAT);
  if (!dat) return nullptr;
  // File names are searched in lower case while the name may have any case, which matters on file
  // systems that tell the two apart. The chip's own file in "ini" comes first, then one directly
  // in the data directory.
  const char *lower = cache_toLower(name);
  const char *file = cache_sprintf("%s.ini", lower);
  const char *p = cache_pathJoin(cache_pathJoin(dat, "ini"), file);
  if (exists(p)) return p;
  p = cache_pathJoin(dat, file);
  if (exists(p)) return p;
  // The last resort is a shared file holding many chips, picked by the digits after an optional
  // "kor": "KOR18X1" goes to korc-18.ini and "KOR14X1" to korc.ini. Whether the chip is really in
  // there shows only when it is read.
  const char *rest = strncasecmp(name, "kor", 3) == 0 ? name + 3 : name;
  p = cache_pathJoin(dat, strncmp(rest, "18", 2) == 0 ? "korc-18.ini" : "korc.ini");
  return exists(p) ? p : nullptr;
}

// Null means either that the chip has no alias or that no file was found for it. The record must
// not be null.
const char *chip_alias_INI_path(const chipinfo_t *ci) {
  DB_ENTER("chip_alias_INI_path", "%s", ci->c_name ? ci->c_name : "");
  if (!ci->c_alias) {
    DB_EXIT("chip_alias_INI_path", "%s has no alias", ci->c_name ? ci->c_name : "");
    return nullptr;
  }
  const char *p = chip_INI_path(ci->c_alias);
  if (!p)
    DB_EXIT("chip_alias_INI_path", "cannot find %s", ci->c_alias);
  else
    DB_EXIT("chip_alias_INI_path", "%s", p);
  return p;
}

chipinfo_t *chipinfo_get(const char *path, const char *name) {
  if (!name) return nullptr;
  // A name picks files of the database: one that could leave it is refused.
  if (*name && !chip_nameIsValid(name)) return nullptr;
  if (!path) path = chip_INI_path(name);
  // A path that does not exist is replaced by the directory of the file found for the name, and
  // the directory branch below then looks for the chip's own file in it.
  if (*name && !exists(path)) {
    const char *p = chip_INI_path(name);
    path = p ? cache_dirname(p) : nullptr;
  }
  if (is_dir(path)) {
    // An empty name on a directory reads the first section of each file and drops it, so its only
    // effect is the messages. The result is null although nothing was missing.
    if (!*name) {
      Vector *files = chip_dirFiles(path);
      for (uint32_t i = 0; i < vec_size(files); i++)
        chipinfo_free(chipinfo_readChip(static_cast<const char *>(vec_elementAt(files, i)), ""));
      vec_destroy(files);
      return nullptr;
    }
    const char *p = cache_pathJoin(path, cache_sprintf("%s.ini", cache_toLower(name)));
    path = exists(p) ? p : chip_INI_path(name);
  }
  // If no file was found, path is null here and the read is fatal. A null result therefore means
  // that the file exists but has no matching section.
  return chipinfo_readChip(path, name);
}

// The result is not null: a chip that cannot be found ends the program. The message names the path
// given, else the file the name leads to, else the data directory.
chipinfo_t *chipinfo_require(const char *path, const char *name) {
  chipinfo_t *ci = chipinfo_get(path, name);
  if (!ci) {
    const char *searched = path;
    if (!searched) searched = chip_INI_path(name);
    if (!searched) searched = reg_path_mods(REG_DAT);
    chip_fatal(922, name ? name : "", searched ? searched : "");
  }
  return ci;
}

// ---------------------------------------------------------------- maximal device

void chip_replicate_banks(Vector *list, uint32_t count, uint32_t banksize) {
  // Extends a list to count banks by repeating the widest extent seen within a bank. With a bank
  // size of 0x80 and the ranges 20-7F and A0-EF, the offsets run from 0x20 to 0x7F; for count 4
  // the ranges 120-17F and 1A0-1FF are added. Existing entries stay as they are.
  uint32_t n = vec_size(list);
  if (n == 0 || banksize == 0) return;
  uint32_t listed = static_cast<uint32_t>(n), clo = UINT32_MAX, chi = 0;
  for (uint32_t i = 0; i < n; i++) {
    chip_range *r = pair_at(list, i);
    uint32_t b = r->lo / banksize;
    // Counts up to the highest bank in use, not just the number of entries, so that a list with
    // gaps does not get a second range for a bank it already has.
    if (b + 1 > listed) listed = b + 1;
    uint32_t lo = r->lo - b * banksize, hi = r->hi - b * banksize;
    if (lo < clo) clo = lo;
    if (hi > chi) chi = hi;
  }
  DB_ASSERT(count > listed);
  DB_ASSERT(chi > clo);
  if (listed >= count) return;
  for (uint32_t k = listed; k < count; k++)
    pair_append(list, k * banksize + clo, k * banksize + chi);
}

// Widens a finished record to the largest device its address widths allow: program memory from
// pcbits, EEPROM from eeadrbits, RAM from the bank select bits. It changes the record in place, so
// it must come after the checks and before callers take sizes or bank lists from it.
void chip_init_banks(chipinfo_t *ci) {
  DB_ASSERT(ci != nullptr);
  if (!ci) return;
  if (isKOR(ci)) {
    uint64_t rom = ci->pcbits < 64 ? 1ull << ci->pcbits : 0;
    // A baseline part keeps its configuration word above program memory.
    // Without a configuration region (or one at address 0) the chip keeps
    // the program-memory size it has.
    if (isAnyKOR12(ci)) {
      if (ci->config.defined && ci->config.range.lo > 0) {
        if (ci->config.range.lo <= rom) rom = ci->config.range.lo - 1;
      } else {
        rom = ci->romsize;
      }
    }
    ci->romsize = rom;
    // The lower end stays and the upper end follows from the address width: from 0xF000 with 8
    // bits it becomes 0xF0FF. A width of 32 or more would not fit the 32-bit bounds and leaves the
    // range alone.
    if (chip_hasEEPROM(ci) && ci->eeadrbits < 32)
      ci->eeprom.hi = static_cast<uint32_t>(ci->eeprom.lo + (1ull << ci->eeadrbits) - 1);
    DB_ASSERT(ci->bankselbits < 8);
    // The limit of 7 bits keeps the count at 128 or below; 256 would become 0 in the 8-bit banks
    // member.
    uint32_t count = ci->bankselbits < 8 ? 1u << ci->bankselbits : 128;
    if (!isKOR12E(ci) && !isKOR12IE(ci)) chip_replicate_banks(ci->common, count, ci->banksize);
    chip_replicate_banks(ci->rambank, count, ci->banksize);
    ci->banks = static_cast<uint8_t>(count);
  } else if (isKOR18(ci)) {
    // The top address of the widest program memory the PC can reach.
    if (ci->extmem.lo < ci->extmem.hi)
      ci->romtop = ci->extmem.hi;
    else
      ci->romtop = ci->pcbits < 31 ? (2u << ci->pcbits) - 1 : UINT32_MAX;
    if (chip_hasEEPROM(ci) && ci->eeadrbits < 32)
      ci->eeprom.hi = static_cast<uint32_t>(ci->eeprom.lo + (1ull << ci->eeadrbits) - 1);
    // Each bank has 256 bytes, so 4 select bits give 4096 bytes and a top of 0xFFF. The cap of 16
    // keeps the shift within 32 bits.
    uint32_t bsr = ci->bsrbits < 16 ? ci->bsrbits : 16;
    ci->ramsize = 256u << bsr;
    discrete_range *all = nullptr, *sub = nullptr;
    uint32_t top = ci->ramsize - 1;
    add_paged_range(&all, 0, top, 0x100, 0);
    // The addresses taken out of the banks; only which addresses they are
    // matters to the subtraction (the banks are already cut at pages), and
    // what lies above the data memory takes nothing from it.
    auto take = [&](uint32_t lo, uint32_t hi) {
      if (lo <= top) add_discrete_range(&sub, lo, hi < top ? hi : top);
    };
    if (range_defined(ci->accessram)) take(ci->accessram.lo, ci->accessram.hi);
    if (range_defined(ci->accesssfr)) take(ci->accesssfr.lo, ci->accesssfr.hi);
    for (uint32_t i = 0; i < vec_size(ci->sfrbanks); i++)
      take(pair_at(ci->sfrbanks, i)->lo, pair_at(ci->sfrbanks, i)->hi);
    // What remains after taking out the access RAM, the access SFRs and the SFR banks is
    // general-purpose RAM, and this becomes the new gprbanks list. Existing entries are rewritten
    // in place and further ones appended.
    discrete_range *gpr = range_list_subtract(all, sub);
    Vector *list = pair_list(&ci->gprbanks);
    uint32_t i = 0;
    for (discrete_range *r = gpr; r; r = r->next, i++) {
      if (chip_range *old = pair_at(list, i)) {
        old->lo = r->lo;
        old->hi = r->hi;
      } else {
        pair_append(list, r->lo, r->hi);
      }
    }
    // The pairs in gprbanks are copies of the bounds, so the three temporary lists can go.
    free_range_list(all);
    free_range_list(sub);
    free_range_list(gpr);
  }
}

// ---------------------------------------------------------------- family tests

int isKOR12(const chipinfo_t *ci) {
  return chip_archIs(ci, ARCH_KOR12);
}
int isKOR12E(const chipinfo_t *ci) {
  return chip_archIs(ci, ARCH_KOR12E);
}
int isKOR12IE(const chipinfo_t *ci) {
  return chip_archIs(ci, ARCH_KOR12IE);
}
int isKOR14(const chipinfo_t *ci) {
  return chip_archIs(ci, ARCH_KOR14);
}
int isKOR14E(const chipinfo_t *ci) {
  return chip_archIs(ci, ARCH_KOR14E);
}
int isKOR14EX(const chipinfo_t *ci) {
  return chip_archIs(ci, ARCH_KOR14EX);
}
int isAnyKOR12(const chipinfo_t *ci) {
  return chip_archIs(ci, 0x7);
}
int isEnhancedKOR12(const chipinfo_t *ci) {
  return chip_archIs(ci, 0x6);
}
int isAnyKOR14(const chipinfo_t *ci) {
  return chip_archIs(ci, 0x38);
}
int isEnhancedKOR14(const chipinfo_t *ci) {
  return chip_archIs(ci, 0x30);
}
int isKOR18J(const chipinfo_t *ci) {
  // Looks for a capital J anywhere in the section name as the file spells it.
  return isKOR18(ci) && ci->c_name && strchr(ci->c_name, 'J');
}

// ---------------------------------------------------------------- interrupts

int chip_supportsIVT(const chipinfo_t *ci) {
  return chip_archIs(ci, 0x200);
}
int chip_supportsRESET(const chipinfo_t *ci) {
  return isKOR18(ci) || chip_archIs(ci, 0x30);
}
int chip_supportsTRAP(const chipinfo_t *ci) {
  return chip_supportsRESET(ci);
}
int chip_hasInterrupts(const chipinfo_t *ci) {
  return isKOR18(ci) || (arch_code(ci) & ~0x3u) != 0;
}

uint32_t chip_getNumIntLevels(const chipinfo_t *ci) {
  if (isKOR18(ci)) return 3;
  return chip_archIs(ci, 0x3) ? 1 : 2;
}

// KOR chips have a fixed vector at 0 or 4 depending on the architecture, and a KOR18 without a
// vector table has it at 8. With a table the address comes from the reset values of IVTBASE.
uint32_t chip_getIntVector(const chipinfo_t *ci) {
  if (isKOR(ci)) return chip_archIs(ci, 0x3) ? 0 : 4;
  if (!chip_archIs(ci, 0x200)) return 8;
  return chip_getIVTBase(ci);
}

uint32_t chip_getVectorKind(const chipinfo_t *ci, uint32_t n) {
  if (isKOR18(ci)) return 2;
  if (n == 0) return 3;
  if (n <= 3) return 2;
  DB_ASSERT(n <= 3);
  return 0;
}

uint32_t chip_getIVTBase(const chipinfo_t *ci) {
  static uint32_t remembered;
  // Joins the three reset values, lowest byte first: 0x08, 0x10 and 0x00 give 0x1008. The result
  // is remembered across calls, so a null chip or one without the table gets the base computed
  // last, or 0 at the start.
  if (ci && ci->ivtbase) remembered = ci->ivtbase[3] | ci->ivtbase[4] << 8 | ci->ivtbase[5] << 16;
  return remembered;
}

uint32_t chip_getMaxIntSrc(const chipinfo_t *ci) {
  // Without a source table this is UINT32_MAX, not 0, because 0 is a valid source number. A loop
  // up to this value must rule that case out first.
  return ci && ci->intsrcs ? ci->intsrcs->highest : UINT32_MAX;
}

const char *chip_getIntSrcName(const chipinfo_t *ci, uint32_t n) {
  // Numbers between the listed sources have no record, so null means either "beyond the table" or
  // "a hole in it".
  if (!ci || !ci->intsrcs || n > ci->intsrcs->highest) return nullptr;
  auto *r = static_cast<intsrc_rec *>(vec_elementAt(ci->intsrcs->srcs, n));
  return r ? r->name : nullptr;
}

int chip_hasIntSrc(const chipinfo_t *ci, uint32_t n) {
  return chip_getIntSrcName(ci, n) != nullptr;
}

// ---------------------------------------------------------------- memories

int chip_hasEEPROM(const chipinfo_t *ci) {
  // Both bounds must be nonzero, so an EEPROM range that starts at address 0 counts as no EEPROM.
  // The size, the checks and chip_init_banks follow this test.
  return ci && ci->eeprom.lo != 0 && ci->eeprom.hi != 0;
}
int chip_inEEPROM(const chipinfo_t *ci, uint32_t a) {
  return chip_hasEEPROM(ci) && a >= ci->eeprom.lo && a <= ci->eeprom.hi;
}
uint32_t chip_getEEPROMSize(const chipinfo_t *ci) {
  return chip_hasEEPROM(ci) ? ci->eeprom.hi + 1 - ci->eeprom.lo : 0;
}

int chip_hasCommonRAM(const chipinfo_t *ci) {
  if (isKOR(ci)) return vec_size(ci->common) != 0;
  if (isKOR18(ci)) return range_defined(ci->accessram);
  return 0;
}

int chip_hasExtMem(const chipinfo_t *ci) {
  return isKOR18(ci) && ci->extmem.lo < ci->extmem.hi;
}

uint64_t chip_getROMTop(const chipinfo_t *ci) {
  // For KOR the record holds a size and the top is one less; for KOR18 romtop is already an
  // address. External memory, when there is some, takes precedence over it.
  if (isKOR(ci)) return ci->romsize ? ci->romsize - 1 : 0;
  if (chip_hasExtMem(ci)) return ci->extmem.hi;
  return ci ? ci->romtop : 0;
}

int chip_hasCONFIG(const chipinfo_t *ci) {
  return ci && ci->config.defined;
}
int chip_hasIDLOC(const chipinfo_t *ci) {
  return ci && ci->idloc.defined;
}

static int region_has(const prog_spec &p, uint32_t a) {
  // An undefined region contains nothing, address 0 included, and neither does one recorded as 0
  // to 0.
  return p.defined && range_defined(p.range) && a >= p.range.lo && a <= p.range.hi;
}
int chip_inCONFIG(const chipinfo_t *ci, uint32_t a) {
  return ci && region_has(ci->config, a);
}
int chip_inIDLOC(const chipinfo_t *ci, uint32_t a) {
  return ci && region_has(ci->idloc, a);
}
uint32_t chip_getCONFIGStart(const chipinfo_t *ci) {
  return chip_hasCONFIG(ci) ? ci->config.range.lo : 0;
}
uint32_t chip_getCONFIGEnd(const chipinfo_t *ci) {
  return chip_hasCONFIG(ci) ? ci->config.range.hi : 0;
}
uint32_t chip_getCONFIGSize(const chipinfo_t *ci) {
  return chip_hasCONFIG(ci) ? ci->config.size : 0;
}
uint32_t chip_getIDLOCStart(const chipinfo_t *ci) {
  return chip_hasIDLOC(ci) ? ci->idloc.range.lo : 0;
}
uint32_t chip_getIDLOCEnd(const chipinfo_t *ci) {
  return chip_hasIDLOC(ci) ? ci->idloc.range.hi : 0;
}
uint32_t chip_getIDLOCSize(const chipinfo_t *ci) {
  return chip_hasIDLOC(ci) ? ci->idloc.size : 0;
}

static int in_range(const discrete_range &r, uint32_t a) {
  return range_defined(r) && a >= r.lo && a <= r.hi;
}
int chip_inAccessRAM(const chipinfo_t *ci, uint32_t a) {
  return isKOR18(ci) && in_range(ci->accessram, a);
}
int chip_inAccessSFR(const chipinfo_t *ci, uint32_t a) {
  return isKOR18(ci) && in_range(ci->accesssfr, a);
}
int chip_isAccessSFRAddr(const chipinfo_t *ci, uint32_t a) {
  return chip_inAccessSFR(ci, a);
}
int chip_inAccessBank(const chipinfo_t *ci, uint32_t a) {
  return chip_inAccessRAM(ci, a) || chip_inAccessSFR(ci, a);
}
uint32_t chip_getAccessRAMBank(const chipinfo_t *ci) {
  // The bank is the part of the address above the low 8 bits, so 0xF60 is in bank 15. An unset
  // range gives bank 0, so check chip_hasCommonRAM first where that matters.
  return isKOR18(ci) ? ci->accessram.lo >> 8 : 0;
}
uint32_t chip_getAccessSFRBank(const chipinfo_t *ci) {
  return isKOR18(ci) ? ci->accesssfr.lo >> 8 : 0;
}

// ---------------------------------------------------------------- banks

uint32_t chip_addrToBank(const chipinfo_t *ci, uint32_t a) {
  DB_ASSERT(isKOR(ci));
  // A bank size of 0 would divide by zero; it gives bank 0 instead.
  return ci && ci->banksize ? a / ci->banksize : 0;
}
uint32_t chip_bankToAddr(const chipinfo_t *ci, uint32_t bank) {
  DB_ASSERT(isKOR(ci));
  return ci ? bank * ci->banksize : 0;
}
uint32_t chip_bankBase(const chipinfo_t *ci, uint32_t a) {
  DB_ASSERT(isKOR(ci));
  return ci && ci->banksize ? a / ci->banksize * ci->banksize : 0;
}

uint32_t chip_getBankSelMask(const chipinfo_t *ci) {
  if (!chip_archIs(ci, ARCH_KOR12E | ARCH_KOR12IE | ARCH_KOR14E | ARCH_KOR14EX)) return 0;
  uint32_t mask = 0;
  // The union of all bank numbers is the set of select bits in use, also when the count is no
  // power of two: 32 banks give 0x1F, and 5 banks give 0|1|2|3|4 = 7.
  for (uint32_t b = 0; b < ci->banks; b++)
    mask |= b;
  return mask;
}

uint32_t chip_getCommonTop(const chipinfo_t *ci) {
  DB_ASSERT(isKOR(ci));
  uint32_t top = 0;
  // Looks through the whole list and does not assume ascending order. With no common RAM the
  // result is 0, which chip_getLastBank takes as "none".
  for (uint32_t i = 0; ci && i < vec_size(ci->common); i++)
    if (pair_at(ci->common, i)->hi > top) top = pair_at(ci->common, i)->hi;
  return top;
}

uint32_t chip_getLastBank(const chipinfo_t *ci) {
  uint32_t top = chip_getCommonTop(ci);
  return top && ci->banksize ? top / ci->banksize : 0;
}

uint32_t chip_getBankStart(const chipinfo_t *ci, uint32_t i) {
  chip_range *r = ci ? pair_at(ci->rambank, i) : nullptr;
  return r ? r->lo : 0;
}

uint32_t chip_getBankGPREnd(const chipinfo_t *ci, uint32_t i) {
  chip_range *r = ci ? pair_at(ci->common, i) : nullptr;
  // The general-purpose RAM of a bank ends just below its common RAM. Entry i of the common list
  // must therefore be the one of bank i.
  return r ? r->lo - 1 : 0;
}

uint32_t chip_getGPRChunkSize(const chipinfo_t *ci) {
  if (!isEnhancedKOR14(ci)) return 0;
  chip_range *c = pair_at(ci->common, 0), *r = pair_at(ci->rambank, 0);
  if (!c || !r) return 0;
  DB_ASSERT(c->lo > r->lo);
  // The banked RAM per bank, measured on bank 0 and taken as equal for the others: with RAM from
  // 0x20 and common RAM from 0x70 it is 0x50. A result of 0 tells the callers that there is no
  // linear view.
  return c->lo > r->lo ? c->lo - r->lo : 0;
}

uint32_t chip_getBank0GPRStart(const chipinfo_t *ci) {
  if (!isEnhancedKOR14(ci)) return 0;
  chip_range *r = pair_at(ci->rambank, 0);
  return r ? r->lo : 0;
}

uint32_t chip_linearToBanked(const chipinfo_t *ci, uint32_t addr) {
  uint32_t chunk = chip_getGPRChunkSize(ci);
  if (!isEnhancedKOR14(ci) || chunk == 0 || addr < ci->linearbase) return addr;
  // With a linear base of 0x2000, chunks of 0x50, banks of 0x80 and RAM from 0x20, address 0x2055
  // has d = 0x55: bank 1, offset 5, so 0x80 + 5 + 0x20 = 0xA5. Addresses below the base are taken
  // as banked already and come back unchanged.
  uint32_t d = addr - static_cast<uint32_t>(ci->linearbase);
  return d / chunk * ci->banksize + d % chunk + chip_getBank0GPRStart(ci);
}

// The inverse of chip_linearToBanked: with the same numbers 0xA5 gives 0x2055. It holds for
// addresses in the banked general-purpose RAM; an SFR or common RAM address is not recognised and
// gives a number without meaning.
uint32_t chip_bankedToLinear(const chipinfo_t *ci, uint32_t addr) {
  if (!isEnhancedKOR14(ci) || ci->banksize == 0) return addr;
  uint32_t bank = addr / ci->banksize;
  return addr + static_cast<uint32_t>(ci->linearbase) + chip_getGPRChunkSize(ci) * bank -
         chip_getBank0GPRStart(ci) - bank * ci->banksize;
}

// Cuts a linear block into the banked pieces it covers: each piece runs up
// to the common RAM of its bank, and the walk goes on at the next bank's
// RAM.  It ends where the banked memory ends, so a block longer than the
// memory after its start gives the pieces that exist and never wraps round
// to address 0.
Vector *chip_linearRangeToBanked(const chipinfo_t *ci, uint32_t start, uint32_t length) {
  // The caller owns the vector and the pairs in it. It is empty, not null, when nothing can be
  // mapped.
  Vector *out = vec_newDefault();
  if (!ci || ci->banksize == 0) return out;
  if (isEnhancedKOR14(ci) && start >= ci->linearbase) start = chip_linearToBanked(ci, start);
  while (length > 0) {
    uint32_t b = start / ci->banksize;
    chip_range *c = pair_at(ci->common, b);
    if (!c) break;
    // With the numbers above and length 0x20 from 0x2040, the walk starts at 0x60, takes 60-6F up
    // to the common RAM and then A0-AF in bank 1. A start inside common RAM takes nothing and
    // moves on to the next bank with the length unchanged.
    if (c->lo > start) {
      uint32_t take = c->lo - start < length ? c->lo - start : length;
      pair_append(out, start, start + take - 1);
      length -= take;
    }
    chip_range *next = pair_at(ci->rambank, b + 1);
    // The start must grow on each round. Stopping when the next bank's RAM is not higher
    // guarantees that the loop ends.
    if (!next || next->lo <= start) break;
    start = next->lo;
  }
  return out;
}

uint32_t chip_getRAMTop(const chipinfo_t *ci) {
  if (isKOR(ci)) {
    uint32_t top = 0;
    // Takes the last entry of each list as the highest, so the lists have to be in ascending
    // order.
    if (uint32_t n = vec_size(ci->common)) top = pair_at(ci->common, n - 1)->hi;
    if (uint32_t n = vec_size(ci->rambank))
      if (pair_at(ci->rambank, n - 1)->hi > top) top = pair_at(ci->rambank, n - 1)->hi;
    return top;
  }
  if (isKOR18(ci)) {
    uint32_t top = 0;
    if (uint32_t n = vec_size(ci->gprbanks)) top = pair_at(ci->gprbanks, n - 1)->hi;
    for (uint32_t i = 0; i < vec_size(ci->sfrbanks); i++) {
      chip_range *r = pair_at(ci->sfrbanks, i);
      // SFR banks count only when they join directly onto the memory so far: RAM up to 0xEFF with
      // SFRs F00-F7F and F80-FFF gives 0xFFF. The test for UINT32_MAX keeps top + 1 from wrapping
      // to 0.
      if (top != UINT32_MAX && r->lo == top + 1) top = r->hi;
    }
    return top;
  }
  return 0;
}

// ---------------------------------------------------------------- SFR tables

static uint32_t name_hash_nocase(const void *key) {
  return key_hash(key);
}
static int name_cmp_nocase(const void *a, const void *b) {
  return key_compare(a, b);
}
static uint32_t name_hash(const void *key) {
  uint32_t h = 0;
  for (const char *p = static_cast<const char *>(key); *p; p++)
    h = h * 31 + static_cast<unsigned char>(*p);
  return h;
}
static int name_cmp(const void *a, const void *b) {
  return strcmp(static_cast<const char *>(a), static_cast<const char *>(b));
}
static uint32_t addr_hash(const void *key) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key));
}
static int addr_cmp(const void *a, const void *b) {
  uintptr_t x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  return x < y ? -1 : x > y;
}

static void *addr_key(uint32_t a) {
  // The number itself is the key, carried in a pointer that is not followed; addr_hash and
  // addr_cmp turn it back into a number.
  return reinterpret_cast<void *>(static_cast<uintptr_t>(a));
}

// Both tables refer to the same record. The name must outlive the table, which holds for the
// interned names used here.
void sfrtab_add(sfrtab *t, sfr_rec *sfr) {
  skiplist_insert(t->sfrsNameTab, const_cast<char *>(sfr->name), sfr);
  skiplist_insert(t->sfrsAddrTab, addr_key(sfr->sfr_address), sfr);
}

// Releases the tables, not the register and field records. A chip with an alias shares the table
// of the aliased chip, so one table may be reachable from several records and must be freed only
// once.
void sfrtab_free(sfrtab *t) {
  if (!t) return;
  skiplist_destroy(t->sfrsNameTab);
  skiplist_destroy(t->sfrsAddrTab);
  skiplist_destroy(t->fldsNameTab);
  free(t);
}

// Splits an SFR or SFRFLD line at its commas (interned pieces).
static Vector *split_commas(const char *text) {
  Vector *v = vec_newDefault();
  const char *p = text;
  for (;;) {
    // Empty fields are kept, "A,,B" gives three pieces, so positions stay meaningful. The pieces
    // remain valid after the vector is destroyed.
    size_t n = strcspn(p, ",");
    vec_add(v, const_cast<char *>(cache_strn(p, n)));
    if (!p[n]) break;
    p += n + 1;
  }
  return v;
}

static uint32_t sfr_field_number(Vector *f, int i, unsigned radix, const char *fmt,
                                 const char *name) {
  const char *text = static_cast<const char *>(vec_elementAt(f, i));
  const char *p = text;
  uint64_t v;
  // The whole field must be a number that fits 32 bits; trailing characters are an error, which
  // differs from chipinfo_parseHex. fmt needs two "%s", for the name and the field's text.
  if (!read_number(&p, radix, "", &v) || v > UINT32_MAX)
    chip_fatal(1021, cache_sprintf(fmt, name, text), cur_file, cur_line);
  return static_cast<uint32_t>(v);
}

// Relies on lines in ascending address order with a wide register ahead of its parts, since each
// line is compared only with the one before it and with the joined register still open.
static void make_sfrs(sfrtab *t, Vector *lines) {
  DB_TRACEF("Process SFRs");
  sfr_rec *prev = nullptr, *joined = nullptr;
  uint32_t joined_bits = 0;
  for (uint32_t i = 0; i < vec_size(lines); i++) {
    const char *line = static_cast<const char *>(vec_elementAt(lines, i));
    DB_TRACEF("SFR %s", line);
    Vector *f = split_commas(line);
    if (vec_size(f) < 3) chip_fatal(1016, "(s)", "SFR", cur_file, cur_line);
    DB_ASSERT(vec_size(f) == 3);
    const char *name = static_cast<const char *>(vec_elementAt(f, 0));
    auto *s = static_cast<sfr_rec *>(xmalloc(sizeof(sfr_rec)));
    s->name = name;
    s->sfr_address = sfr_field_number(f, 1, 16, "SFR (%s) address (%s)", name);
    s->sfr_width = sfr_field_number(f, 2, 10, "SFR (%s) bit-width (%s)", name);
    vec_destroy(f);
    if (prev) DB_ASSERT(s->sfr_address >= prev->sfr_address);
    if (prev && s->sfr_address == prev->sfr_address && s->sfr_width == prev->sfr_width) {
      // Another name of the previous register.
      if (!prev->aliases) prev->aliases = vec_newDefault();
      vec_add(prev->aliases, const_cast<char *>(name));
      skiplist_insert(t->sfrsNameTab, const_cast<char *>(name), prev);
      free(s);
      // prev is left as it is, so a third name for the same register is also attached to the first
      // record, and a lookup of either alias returns that record with its original name.
      continue;
    }
    // Same address but narrower: the previous register is a joined one and this is its first part.
    // For a 16-bit register at 0x10 followed by 8-bit ones at 0x10 and 0x11, the first part sets
    // joined_bits to 8.
    if (prev && s->sfr_address == prev->sfr_address && prev->sfr_width > s->sfr_width) {
      prev->sfr_kids = vec_newDefault();
      vec_add(prev->sfr_kids, s);
      s->sfr_parent = prev;
      joined = prev;
      joined_bits = s->sfr_width;
    } else if (joined) {
      uint64_t bits = static_cast<uint64_t>(joined_bits) + s->sfr_width +
                      8ull * (s->sfr_address - prev->sfr_address - 1);
      // The new total includes 8 bits for each address skipped. In that example 0x11 gives 8 + 8 +
      // 0 = 16, which still fits; a register at 0x12 would give 24 and closes the join. The
      // address test must stay, because for equal addresses the subtraction above wraps.
      if (s->sfr_address > prev->sfr_address && bits <= joined->sfr_width) {
        vec_add(joined->sfr_kids, s);
        s->sfr_parent = joined;
        joined_bits = static_cast<uint32_t>(bits);
      } else {
        DB_ASSERT(joined_bits == joined->sfr_width);
        joined = nullptr;
      }
    }
    sfrtab_add(t, s);
    prev = s;
  }
}

static void make_fields(chipinfo_t *ci, sfrtab *t, Vector *lines) {
  DB_TRACEF("Process SFRFLDs");
  for (uint32_t i = 0; i < vec_size(lines); i++) {
    const char *line = static_cast<const char *>(vec_elementAt(lines, i));
    DB_TRACEF("SFRFLD %s", line);
    Vector *f = split_commas(line);
    if (vec_size(f) < 4) chip_fatal(1016, "(s)", "SFRFLD", cur_file, cur_line);
    DB_ASSERT(vec_size(f) == 4);
    const char *name = static_cast<const char *>(vec_elementAt(f, 0));
    auto *fld = static_cast<sfrfld_rec *>(xmalloc(sizeof(sfrfld_rec)));
    fld->name = name;
    fld->address = sfr_field_number(f, 1, 16, "SFRFLD (%s) address (%s)", name);
    fld->position = sfr_field_number(f, 2, 10, "SFRFLD (%s) bit-position (%s)", name);
    fld->width = sfr_field_number(f, 3, 10, "SFRFLD (%s) bit-width (%s)", name);
    vec_destroy(f);
    // Width 3 at position 4 gives 7 << 4 = 0x70. The two tests avoid shifts by the full word size
    // or more, which C++ leaves undefined; a position outside the 32-bit mask gives 0.
    uint64_t mask = fld->width >= 64 ? UINT64_MAX : ((1ull << fld->width) - 1);
    fld->mask = fld->position < 32 ? static_cast<uint32_t>(mask << fld->position) : 0;
    auto *owner = static_cast<sfr_rec *>(skiplist_get(t->sfrsAddrTab, addr_key(fld->address)));
    DB_ASSERT(owner != nullptr);
    if (!owner) {
      // A field of no register cannot be looked up through one; it still
      // answers by name.
      free(fld);
      continue;
    }
    // A joined register and its first part have the same address, so the address lookup cannot
    // tell them apart. The fields go to the first part, and a search through the joined record
    // itself does not find them.
    if (vec_size(owner->sfr_kids))
      owner = static_cast<sfr_rec *>(vec_elementAt(owner->sfr_kids, 0));
    fld->fld_owner = owner;
    if (!owner->fields) owner->fields = skiplist_new(name_hash, name_cmp, nullptr);
    if (auto *old =
            static_cast<sfrfld_rec *>(skiplist_get(owner->fields, const_cast<char *>(name)))) {
      // The same field given twice is dropped without a message. The same name in one register
      // with another position or width is fatal, since a lookup by name could not choose.
      if (old->address == fld->address && old->position == fld->position &&
          old->width == fld->width) {
        free(fld);
        continue;
      }
      chip_fatal919(ci, "invalid duplicate SFRFLD (%s)", name);
    }
    skiplist_insert(owner->fields, const_cast<char *>(name), fld);
    // Different registers may have fields of the same name, so this table maps a name to a vector
    // in file order, whose first entry chip_findSFRField returns.
    auto *same = static_cast<Vector *>(skiplist_get(t->fldsNameTab, const_cast<char *>(name)));
    if (!same) {
      same = vec_newDefault();
      skiplist_insert(t->fldsNameTab, const_cast<char *>(name), same);
    }
    vec_add(same, fld);
  }
}

// An alias chain longer than this is a loop in the database.
static const int max_alias_depth = 16;

static sfrtab *make_sfrtab_depth(chipinfo_t *ci, int depth) {
  // The table is built at the first lookup and kept; later calls end here.
  if (ci->sfrs) return ci->sfrs;
  DB_ENTER("make_sfrtab", "%s", ci->c_name ? ci->c_name : "");
  if (depth < max_alias_depth && chip_alias_INI_path(ci)) {
    if (!ci->aliasrec) ci->aliasrec = chipinfo_require(chip_alias_INI_path(ci), ci->c_alias);
    // A chip with an alias whose file is found uses that chip's table, and its own SFR lines are
    // not consulted. The other record stays in aliasrec, so it is read once. The depth rises by
    // one per step, and at the limit the chip reached uses its own lines.
    ci->sfrs = make_sfrtab_depth(ci->aliasrec, depth + 1);
    DB_EXIT("make_sfrtab", "%s", ci->c_alias);
    return ci->sfrs;
  }
  auto *t = static_cast<sfrtab *>(xmalloc(sizeof(sfrtab)));
  t->sfrsNameTab = skiplist_new(name_hash_nocase, name_cmp_nocase, nullptr);
  t->sfrsAddrTab = skiplist_new(addr_hash, addr_cmp, nullptr);
  t->fldsNameTab = skiplist_new(name_hash, name_cmp, nullptr);
  // Other chip files may have been read since this one, so the name used in messages is set back.
  cur_file = ci->c_file;
  Vector *sfrs = chipinfo_values(ci, "SFR");
  if (!sfrs) chip_fatal(1015, "SFR", cur_file, cur_line);
  Vector *flds = chipinfo_values(ci, "SFRFLD");
  if (!flds) chip_fatal(1015, "SFRFLD", cur_file, cur_line);
  // Registers have to come first: make_fields finds the owner of a field by address in the table
  // filled here.
  make_sfrs(t, sfrs);
  make_fields(ci, t, flds);
  ci->sfrs = t;
  DB_EXIT("make_sfrtab", "all good");
  return t;
}

sfrtab *make_sfrtab(chipinfo_t *ci) {
  return make_sfrtab_depth(ci, 0);
}

// The first call may read the alias's file and build the tables, and can therefore end the program
// on a bad database. The record belongs to the table and must not be freed.
sfr_rec *chip_findSFR(chipinfo_t *ci, const char *name) {
  if (!ci || !name) return nullptr;
  return static_cast<sfr_rec *>(
      skiplist_get(make_sfrtab(ci)->sfrsNameTab, const_cast<char *>(name)));
}

// The vector is the table's own, so callers must neither change nor destroy it. Null means that no
// field has this name in this exact case.
Vector *chip_findSFRFields(chipinfo_t *ci, const char *name) {
  if (!ci || !name) return nullptr;
  return static_cast<Vector *>(
      skiplist_get(make_sfrtab(ci)->fldsNameTab, const_cast<char *>(name)));
}

sfrfld_rec *chip_findSFRField(chipinfo_t *ci, const char *name) {
  Vector *v = chip_findSFRFields(ci, name);
  return vec_size(v) ? static_cast<sfrfld_rec *>(vec_elementAt(v, 0)) : nullptr;
}

int sfr_isJoined(const sfr_rec *s) {
  return s && s->sfr_kids != nullptr;
}
int sfr_hasParent(const sfr_rec *s) {
  return s && s->sfr_parent != nullptr;
}

// The joined register a register belongs to: itself when joined, its
// parent when a component, none otherwise.
static const sfr_rec *sfr_join(const sfr_rec *s) {
  return s->sfr_parent ? s->sfr_parent : s->sfr_kids ? s : nullptr;
}

int sfr_sameJoin(const sfr_rec *a, const sfr_rec *b) {
  // A missing register conflicts with nothing and counts as the same, as does a register compared
  // with itself. Otherwise both must belong to one joined register; two plain registers give 0.
  if (a == b || !a || !b) return 1;
  return sfr_join(a) && sfr_join(a) == sfr_join(b);
}

// Searches the fields of this one record, with the case of the name significant. For a joined
// register, ask its first part, where make_fields puts them.
sfrfld_rec *sfr_findField(const sfr_rec *s, const char *name) {
  if (!s || !s->fields || !name) return nullptr;
  return static_cast<sfrfld_rec *>(skiplist_get(s->fields, const_cast<char *>(name)));
}
