// Code bytes and the parsed-option records.
#include "ihex/hexspec.h"

#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "debug.h"
#include "ihex/hexerr.h"
#include "strcache.h"
#include "vector.h"

// ---------------------------------------------------------------- code bytes

codebytes *cb_new(void) {
  // No field is set here, so the empty state (null bytes, count and capacity 0) rests on xmalloc
  // returning zeroed memory. cb_append and cb_free read those fields straight away.
  return (codebytes *)xmalloc(sizeof(codebytes));
}

// Splits value into width bytes in the order asked for: 0x1234 with width 2 gives 12 34 when
// bigEndian and 34 12 otherwise. Bits above the width are dropped without an error. The caller
// owns the result and frees it with cb_free.
codebytes *cb_fromValue(uint64_t value, uint32_t width, bool bigEndian) {
  if (width < 1 || width > 8) {
    hex_setError(HEX_EARG);
    return nullptr;
  }
  codebytes *cb = cb_new();
  for (uint32_t i = 0; i < width; i++) {
    uint32_t shift = 8 * (bigEndian ? width - 1 - i : i);
    cb_append(cb, (uint8_t)(value >> shift));
  }
  return cb;
}

// Makes a separate copy, which lets hex_serial step its working codes without changing the spec.
// An empty source is refused with null, so the result holds at least one byte.
codebytes *cb_fromBytes(const uint8_t *bytes, uint32_t count, bool reverse) {
  if (count == 0 || !bytes) {
    hex_setError(count == 0 ? HEX_EARG : HEX_ENULL);
    return nullptr;
  }
  codebytes *cb = cb_new();
  cb->bytes = (uint8_t *)xmalloc(count);
  cb->count = cb->capacity = count;
  for (uint32_t i = 0; i < count; i++)
    cb->bytes[i] = bytes[reverse ? count - 1 - i : i];
  return cb;
}

void cb_free(codebytes *cb) {
  if (!cb) return;
  free(cb->bytes);
  free(cb);
}

void cb_append(codebytes *cb, uint8_t byte) {
  if (!cb) {
    hex_setError(HEX_ENULL);
    return;
  }
  // Count falls below capacity after cb_pop or cb_clear; the byte then goes into the existing
  // buffer. Otherwise a new buffer replaces the old one, so a bytes pointer kept across an append
  // may dangle.
  if (cb->count == cb->capacity) {
    // Grows to exactly the new count: these buffers hold a handful of bytes.
    uint8_t *n = (uint8_t *)xmalloc(cb->count + 1);
    if (cb->count) memcpy(n, cb->bytes, cb->count);
    free(cb->bytes);
    cb->bytes = n;
    cb->capacity = cb->count + 1;
  }
  cb->bytes[cb->count++] = byte;
}

uint32_t cb_count(const codebytes *cb) {
  return cb ? cb->count : 0;
}

// A bad index gives 0, which is also a valid byte, so only the recorded error tells the two apart.
uint8_t cb_at(const codebytes *cb, uint32_t index) {
  if (!cb || index >= cb->count) {
    hex_setError(cb ? HEX_ENODATA : HEX_ENULL);
    return 0;
  }
  return cb->bytes[index];
}

bool cb_set(codebytes *cb, uint32_t index, uint8_t byte) {
  if (!cb || index >= cb->count) {
    hex_setError(cb ? HEX_ENODATA : HEX_ENULL);
    return false;
  }
  cb->bytes[index] = byte;
  return true;
}

uint8_t cb_pop(codebytes *cb) {
  if (!cb || cb->count == 0) {
    hex_setError(cb ? HEX_ENODATA : HEX_ENULL);
    return 0;
  }
  return cb->bytes[--cb->count];
}

// Keeps the buffer and its capacity for later appends; a null cb is accepted without an error.
void cb_clear(codebytes *cb) {
  if (cb) cb->count = 0;
}

// Treats the bytes as one number and adds to it in place. With fromEnd the last byte is the least
// significant, as hex_serial wants; without it the first is, as in hex_fill's pattern. FF 00 plus
// 1 from the front: FF + 1 leaves 00 and carry 1, then 00 + 0 + 1 gives 01, so the result is 00
// 01. A carry out of the top byte is lost, so the number wraps.
bool cb_add(codebytes *cb, int64_t increment, bool fromEnd) {
  if (!cb || cb->count == 0) {
    hex_setError(cb ? HEX_ENODATA : HEX_ENULL);
    return false;
  }
  // Byte k of the sign-extended increment, added with carry from the least
  // significant byte up, modulo 256^count.
  uint64_t inc = (uint64_t)increment;
  unsigned carry = 0;
  for (uint32_t k = 0; k < cb->count; k++) {
    uint32_t i = fromEnd ? cb->count - 1 - k : k;
    // From the ninth byte on the increment has no bits left and a shift by 64 or more is
    // undefined, so the sign fills in: FF for a negative increment, 0 otherwise. Adding FF bytes
    // with carry is what makes a negative increment subtract.
    unsigned ib = k < 8 ? (unsigned)((inc >> (8 * k)) & 0xFF) : (increment < 0 ? 0xFF : 0);
    unsigned s = cb->bytes[i] + ib + carry;
    cb->bytes[i] = (uint8_t)s;
    carry = s >> 8;
  }
  return true;
}

void cb_reverse(codebytes *cb) {
  if (!cb) return;
  // j stands one past the upper byte of the pair, so an empty buffer ends the loop at once without
  // an unsigned underflow. The middle byte of an odd count stays where it is.
  for (uint32_t i = 0, j = cb->count; i + 1 < j; i++, j--) {
    uint8_t t = cb->bytes[i];
    cb->bytes[i] = cb->bytes[j - 1];
    cb->bytes[j - 1] = t;
  }
}

// Writes the last byte first, so the bytes 34 12 read "1234", as a number stored least significant
// byte first. A null cb counts as empty and gives an empty text.
const char *cb_toText(const codebytes *cb) {
  static const char digits[] = "0123456789ABCDEF";
  uint32_t n = cb_count(cb);
  // The extra byte is for the terminating NUL. The loop does not write it; it relies on xmalloc
  // returning zeroed memory.
  char *buf = (char *)xmalloc(2 * n + 1);
  for (uint32_t k = 0; k < n; k++) {
    uint8_t b = cb->bytes[n - 1 - k];
    buf[2 * k] = digits[b >> 4];
    buf[2 * k + 1] = digits[b & 15];
  }
  const char *r = cache_string(buf);
  free(buf);
  return r;
}

void cb_trace(const codebytes *cb, const char *label, const char *file, int line) {
  if (!db_flags) return;
  if (!cb)
    db_tracef(file, line, "%s is NULL", label);
  else
    db_hexdump(label, cb->bytes, cb->count, 16, 0, file, line);
}

// Presence and order of a start/end pair: false when both would be set
// and start would lie above end.
static bool rangeOk(uint8_t hasStart, uint64_t start, uint8_t hasEnd, uint64_t end) {
  // A missing bound sets no limit, and equal bounds pass as a range of one address.
  return !(hasStart && hasEnd && start > end);
}

// Sets the start (or the end) of an optional start/end pair; EBADADDR and
// nothing changed when start would lie above end.
static bool setBound(uint64_t *start, uint8_t *hasStart, uint64_t *end, uint8_t *hasEnd,
                     bool isStart, uint64_t v) {
  // The new bound is tested against the other one as stored now, so the order of calls matters
  // when a range moves. With 0x100..0x1FF set, a start of 0x300 is refused until the end has been
  // raised.
  bool ok = isStart ? rangeOk(1, v, *hasEnd, *end) : rangeOk(*hasStart, *start, 1, v);
  if (!ok) {
    hex_setError(HEX_EBADADDR);
    return false;
  }
  *(isStart ? start : end) = v;
  *(isStart ? hasStart : hasEnd) = 1;
  return true;
}

// ------------------------------------------------------------ ihex_readspec

ihex_readspec *ihex_readspec_new(void) {
  ihex_readspec *rs = (ihex_readspec *)xmalloc(sizeof *rs);
  // Reading may overwrite by default; the other fields stay zero, which means no start, no end, no
  // note and offset 0.
  rs->canBeClobbered = 1;
  return rs;
}

void ihex_readspec_free(ihex_readspec *rs) {
  free(rs);
}

// A negative offset whose magnitude exceeds the start would read below 0.
static bool belowZero(uint64_t start, int64_t offset) {
  // The magnitude is formed in unsigned arithmetic because negating the lowest int64_t would
  // overflow. Start 0x10 with offset -0x20 compares 0x10 < 0x20 and is refused; offset -0x10 just
  // reaches address 0 and passes.
  return offset < 0 && start < (uint64_t)0 - (uint64_t)offset;
}

// Both checks come before the store, so a refused start leaves the record as it was. The offset is
// tested here as well as in ihex_readspec_setOffset, so the pair is checked whichever is set last.
bool ihex_readspec_setStart(ihex_readspec *rs, uint64_t start) {
  HEX_REQUIRE(rs, false);
  if (!rangeOk(1, start, rs->hasEnd, rs->end)) {
    hex_setError(HEX_EBADADDR);
    return false;
  }
  if (belowZero(start, rs->offset)) {
    hex_setError(HEX_EBELOWZERO);
    return false;
  }
  rs->start = start;
  rs->hasStart = 1;
  return true;
}

bool ihex_readspec_setEnd(ihex_readspec *rs, uint64_t end) {
  HEX_REQUIRE(rs, false);
  if (!rangeOk(rs->hasStart, rs->start, 1, end)) {
    hex_setError(HEX_EBADADDR);
    return false;
  }
  rs->end = end;
  rs->hasEnd = 1;
  return true;
}

bool ihex_readspec_setOffset(ihex_readspec *rs, int64_t offset) {
  HEX_REQUIRE(rs, false);
  // Without a start there is nothing to compare with yet; ihex_readspec_setStart makes the test
  // when one arrives.
  if (rs->hasStart && belowZero(rs->start, offset)) {
    hex_setError(HEX_EBELOWZERO);
    return false;
  }
  rs->offset = offset;
  return true;
}

void ihex_readspec_setNote(ihex_readspec *rs, void *note) {
  HEX_REQUIRE(rs);
  rs->note = note;
  // The flag, not the pointer, says that a note is present, so a null note can be told from no
  // note.
  rs->hasNote = 1;
}

// ----------------------------------------------------------------- fillspec

static uint64_t widthMask(uint32_t width) {
  // Width 8 is handled apart because shifting a 64-bit value by 64 is undefined. Width 2 gives
  // 0xFFFF.
  return width >= 8 ? ~(uint64_t)0 : (((uint64_t)1 << (8 * width)) - 1);
}

fillspec *fillspec_new(void) {
  fillspec *fs = (fillspec *)xmalloc(sizeof *fs);
  fs->values = vec_new_func(4, __FILE__, __LINE__);
  // Width and valueMask must agree from the start, since fillspec_addValue tests against the mask
  // and hex_fill cuts values up by the width. The zeroed fields mean mode 0 and no increment.
  fs->width = 2;
  fs->valueMask = 0xFFFF;
  fs->alignment = 16;
  return fs;
}

void fillspec_free(fillspec *fs) {
  if (!fs) return;
  // The vector's elements are the values themselves cast to pointers, so there is nothing to free
  // behind them.
  vec_destroy(fs->values);
  free(fs);
}

// Values are tested against the width in force at the time of the call, so set the width first.
// With width 2, 0x12345 has a bit outside 0xFFFF and gives EWIDEVALUE. An increment allows one
// value only; fillspec_setIncrement guards the same rule for the opposite order of calls.
bool fillspec_addValue(fillspec *fs, uint64_t value) {
  HEX_REQUIRE(fs, false);
  if (fs->increment != 0 && vec_size(fs->values) > 0) {
    hex_setError(HEX_EINC);
    return false;
  }
  if (value & ~fs->valueMask) {
    hex_setError(HEX_EWIDEVALUE);
    return false;
  }
  vec_add(fs->values, (void *)(uintptr_t)value);
  return true;
}

uint32_t fillspec_countValues(const fillspec *fs) {
  return fs ? vec_size(fs->values) : 0;
}

uint64_t fillspec_getValue(const fillspec *fs, uint32_t index) {
  HEX_REQUIRE(fs, 0);
  if (index >= vec_size(fs->values)) {
    hex_setError(HEX_ENOVALUE);
    return 0;
  }
  return (uint64_t)(uintptr_t)vec_elementAt(fs->values, index);
}

bool fillspec_setWidth(fillspec *fs, uint32_t width) {
  HEX_REQUIRE(fs, false);
  if (width < 1 || width > 8) {
    hex_setError(HEX_EBADWIDTH);
    return false;
  }
  fs->width = width;
  fs->valueMask = widthMask(width);
  return true;
}

// hex_fill steps its whole pattern as a single number, which makes sense for one value only. An
// increment of 0 is accepted with several values, as it turns stepping off.
bool fillspec_setIncrement(fillspec *fs, int64_t increment) {
  HEX_REQUIRE(fs, false);
  if (increment != 0 && vec_size(fs->values) > 1) {
    hex_setError(HEX_EINC);
    return false;
  }
  fs->increment = increment;
  return true;
}

bool fillspec_setStart(fillspec *fs, uint64_t start) {
  HEX_REQUIRE(fs, false);
  return setBound(&fs->start, &fs->hasStart, &fs->end, &fs->hasEnd, true, start);
}

bool fillspec_setEnd(fillspec *fs, uint64_t end) {
  HEX_REQUIRE(fs, false);
  return setBound(&fs->start, &fs->hasStart, &fs->end, &fs->hasEnd, false, end);
}

// As hex_fill applies them: 0 writes only undefined bytes, 1 overwrites only defined ones, 2
// writes every address of the range by force, and 3 writes undefined bytes only in aligned blocks
// that already hold data.
bool fillspec_setMode(fillspec *fs, uint32_t mode) {
  HEX_REQUIRE(fs, false);
  if (mode > 3) {
    hex_setError(HEX_EBADMODE);
    return false;
  }
  fs->mode = mode;
  return true;
}

int fillspec_getMode(const fillspec *fs) {
  return fs ? (int)fs->mode : -1;
}

// The block size for mode 3. It need not be a power of two, because hex_fill finds block borders
// by remainder.
bool fillspec_setAlign(fillspec *fs, uint32_t align) {
  HEX_REQUIRE(fs, false);
  if (align == 0) {
    hex_setError(HEX_EBADWIDTH);
    return false;
  }
  fs->alignment = align;
  return true;
}

void fillspec_setNote(fillspec *fs, void *note) {
  HEX_REQUIRE(fs);
  fs->note = note;
  fs->hasNote = 1;
}

// ----------------------------------------------------------------- maskspec

maskspec *maskspec_new(void) {
  return (maskspec *)xmalloc(sizeof(maskspec));
}

void maskspec_free(maskspec *ms) {
  if (!ms) return;
  free(ms->masks);
  free(ms);
}

// The order of calls matters: hex_mask picks masks[address % count], so the cycle follows the
// absolute address and not the start of the range. With masks F0 and 0F, address 0x1001 gets 0F
// even when the range begins there.
void maskspec_addMask(maskspec *ms, uint8_t mask) {
  HEX_REQUIRE(ms);
  uint8_t *n = (uint8_t *)xmalloc(ms->count + 1);
  if (ms->count) memcpy(n, ms->masks, ms->count);
  free(ms->masks);
  ms->masks = n;
  ms->masks[ms->count++] = mask;
}

void maskspec_clearMasks(maskspec *ms) {
  // The buffer stays allocated until the next maskspec_addMask or the free. With count 0, hex_mask
  // refuses the spec with ENOMASK.
  if (ms) ms->count = 0;
}

uint8_t maskspec_getMask(const maskspec *ms, uint32_t index) {
  HEX_REQUIRE(ms, 0);
  if (index >= ms->count) {
    hex_setError(HEX_ENOMASK);
    return 0;
  }
  return ms->masks[index];
}

bool maskspec_setStart(maskspec *ms, uint64_t start) {
  HEX_REQUIRE(ms, false);
  return setBound(&ms->start, &ms->hasStart, &ms->end, &ms->hasEnd, true, start);
}

bool maskspec_setEnd(maskspec *ms, uint64_t end) {
  HEX_REQUIRE(ms, false);
  return setBound(&ms->start, &ms->hasStart, &ms->end, &ms->hasEnd, false, end);
}

// --------------------------------------------------------------- serialspec

serialspec *serialspec_new(void) {
  serialspec *ss = (serialspec *)xmalloc(sizeof *ss);
  ss->codes = cb_new();
  // One repetition is the default. An addrInc left at 0 makes hex_serial step by the number of
  // codes, so repetitions lie end to end.
  ss->repts = 1;
  return ss;
}

void serialspec_free(serialspec *ss) {
  if (!ss) return;
  cb_free(ss->codes);
  free(ss);
}

uint8_t serialspec_getCode(const serialspec *ss, uint32_t index) {
  HEX_REQUIRE(ss, 0);
  if (index >= cb_count(ss->codes)) {
    hex_setError(HEX_ENOCODE);
    return 0;
  }
  return ss->codes->bytes[index];
}

void serialspec_setStart(serialspec *ss, uint64_t start) {
  HEX_REQUIRE(ss);
  ss->start = start;
  ss->hasStart = 1;
}

// 0 is a legal start, so the recorded ENOSTART is what marks a missing one.
uint64_t serialspec_getStart(const serialspec *ss) {
  HEX_REQUIRE(ss, 0);
  if (!ss->hasStart) {
    hex_setError(HEX_ENOSTART);
    return 0;
  }
  return ss->start;
}

bool serialspec_setRepts(serialspec *ss, uint32_t repts) {
  HEX_REQUIRE(ss, false);
  // hex_serial computes repts - 1 for its check against running below address 0, so at least one
  // repetition must be set.
  if (repts == 0) {
    hex_setError(HEX_EARG);
    return false;
  }
  ss->repts = repts;
  return true;
}

void serialspec_setNote(serialspec *ss, void *note) {
  HEX_REQUIRE(ss);
  ss->note = note;
  ss->hasNote = 1;
}

// --------------------------------------------------------------- stringspec

stringspec *stringspec_new(void) {
  stringspec *ss = (stringspec *)xmalloc(sizeof *ss);
  ss->codes = cb_new();
  return ss;
}

void stringspec_free(stringspec *ss) {
  if (!ss) return;
  cb_free(ss->codes);
  free(ss);
}

// Extra codes follow every character of an unpacked string. A packed string joins two characters
// into one 14-bit word and has no place for them, so codes and packing exclude each other here and
// in stringspec_setPacked.
bool stringspec_addCode(stringspec *ss, uint8_t code) {
  HEX_REQUIRE(ss, false);
  if (ss->isPacked) {
    hex_setError(HEX_ENOCODE);
    return false;
  }
  cb_append(ss->codes, code);
  return true;
}

bool stringspec_setPacked(stringspec *ss, bool packed) {
  HEX_REQUIRE(ss, false);
  if (packed && cb_count(ss->codes) > 0) {
    hex_setError(HEX_ENOCODE);
    return false;
  }
  ss->isPacked = packed;
  return true;
}

uint8_t stringspec_getCode(const stringspec *ss, uint32_t index) {
  HEX_REQUIRE(ss, 0);
  if (index >= cb_count(ss->codes)) {
    hex_setError(HEX_ENOCODE);
    return 0;
  }
  return ss->codes->bytes[index];
}

void stringspec_setStart(stringspec *ss, uint64_t start) {
  HEX_REQUIRE(ss);
  ss->start = start;
  ss->hasStart = 1;
}

uint64_t stringspec_getStart(const stringspec *ss) {
  HEX_REQUIRE(ss, 0);
  if (!ss->hasStart) {
    hex_setError(HEX_ENOSTART);
    return 0;
  }
  return ss->start;
}

bool stringspec_setString(stringspec *ss, const char *text) {
  HEX_REQUIRE(ss, false);
  if (!text) {
    hex_setError(HEX_ENULL);
    return false;
  }
  // Only the pointer is kept and stringspec_free does not release it, so the text must stay valid
  // until the string has been placed.
  ss->text = text;
  return true;
}

// Must match the layout hex_string builds, terminating NUL included. "AB" counts 3 characters:
// packed, that rounds up to 4 bytes, two per word; with two extra codes it is 3 * 3 = 9 bytes.
uint64_t stringspec_size(const stringspec *ss) {
  if (!ss || !ss->text) return 0;
  uint64_t len = strlen(ss->text) + 1;
  if (ss->isPacked) return (len + 1) & ~(uint64_t)1;
  return len * (cb_count(ss->codes) + 1);
}

bool stringspec_isCodeAddress(const stringspec *ss, uint64_t address) {
  if (!ss || !ss->hasStart || cb_count(ss->codes) == 0 || address < ss->start) return false;
  uint64_t rel = address - ss->start;
  if (rel >= stringspec_size(ss)) return false;
  // Each character and its codes form a group, and offset 0 of a group is the character. With
  // start 0x100 and two codes, 0x103 has rel 3, remainder 0, a character; 0x104 has remainder 1, a
  // code.
  return rel % (cb_count(ss->codes) + 1) != 0;
}

void stringspec_setNote(stringspec *ss, void *note) {
  HEX_REQUIRE(ss);
  ss->note = note;
  ss->hasNote = 1;
}

// ----------------------------------------------------------------- findspec

findspec *findspec_new(void) {
  findspec *fs = (findspec *)xmalloc(sizeof *fs);
  // Codes and masks are parallel lists: entry i of one belongs to entry i of the other. They are
  // therefore appended to and cleared together.
  fs->codes = cb_new();
  fs->masks = cb_new();
  fs->alignment = 1;
  fs->allowOverlap = 1;
  return fs;
}

void findspec_free(findspec *fs) {
  if (!fs) return;
  cb_free(fs->codes);
  cb_free(fs->masks);
  free(fs);
}

void findspec_addSearchCode(findspec *fs, uint8_t code) {
  // Going through the masked form keeps both lists the same length.
  findspec_addMaskedCode(fs, code, 0xFF);
}

void findspec_addMaskedCode(findspec *fs, uint8_t code, uint8_t mask) {
  HEX_REQUIRE(fs);
  cb_append(fs->codes, code);
  cb_append(fs->masks, mask);
}

void findspec_clearCodes(findspec *fs) {
  HEX_REQUIRE(fs);
  cb_clear(fs->codes);
  cb_clear(fs->masks);
}

uint32_t findspec_countSearchCodes(const findspec *fs) {
  return fs ? cb_count(fs->codes) : 0;
}

uint8_t findspec_getSearchCode(const findspec *fs, uint32_t index) {
  HEX_REQUIRE(fs, 0);
  if (index >= cb_count(fs->codes)) {
    hex_setError(HEX_ENOCODE);
    return 0;
  }
  return fs->codes->bytes[index];
}

uint8_t findspec_getMaskCode(const findspec *fs, uint32_t index) {
  HEX_REQUIRE(fs, 0);
  if (index >= cb_count(fs->masks)) {
    hex_setError(HEX_ENOCODE);
    return 0;
  }
  return fs->masks->bytes[index];
}

const char *findspec_searchCodesText(const findspec *fs) {
  // cb_toText writes the last byte first, so search codes 12 34 read "3412".
  return cb_toText(fs ? fs->codes : nullptr);
}

const char *findspec_maskCodesText(const findspec *fs) {
  return cb_toText(fs ? fs->masks : nullptr);
}

bool findspec_setStart(findspec *fs, uint64_t start) {
  HEX_REQUIRE(fs, false);
  return setBound(&fs->start, &fs->hasStart, &fs->end, &fs->hasEnd, true, start);
}

bool findspec_setEnd(findspec *fs, uint64_t end) {
  HEX_REQUIRE(fs, false);
  return setBound(&fs->start, &fs->hasStart, &fs->end, &fs->hasEnd, false, end);
}

bool findspec_setAlignment(findspec *fs, uint32_t alignment) {
  HEX_REQUIRE(fs, false);
  if (alignment == 0) {
    hex_setError(HEX_EBADADDR);
    return false;
  }
  fs->alignment = alignment;
  return true;
}

// ------------------------------------------------------------------- ckspec

static bool ckTypeKnown(int32_t type) {
  // Accepts -5..-1, 1..5, 7, 8, 10 and 11. The width functions and ckspec_new all ask here, so a
  // new type also needs its place in their cases.
  return (type >= -5 && type <= 5 && type != 0) || type == 7 || type == 8 || type == 10 ||
         type == 11;
}

uint32_t ckspec_maxResultWidth(int32_t type) {
  if (!ckTypeKnown(type)) {
    hex_setError(HEX_EUNKNOWNTYPE);
    return 0;
  }
  // Unknown types have been turned away above, so the default case is reached only by the types
  // from -5 to 5.
  switch (type) {
  case 7:
    return 2;
  case 8:
    return 4;
  case 10:
    return 32;
  case 11:
    return 20;
  default:
    return 8;
  }
}

uint32_t ckspec_minResultWidth(int32_t type) {
  if (!ckTypeKnown(type)) {
    hex_setError(HEX_EUNKNOWNTYPE);
    return 0;
  }
  // Types 7, 8, 10 and 11 have one fixed width, as minimum and maximum coincide; the others may be
  // narrowed down to 1 byte.
  return (type >= -5 && type <= 5) ? 1 : ckspec_maxResultWidth(type);
}

ckspec *ckspec_new(int32_t type) {
  if (!ckTypeKnown(type)) {
    hex_setError(HEX_EUNKNOWNTYPE);
    return nullptr;
  }
  ckspec *ck = (ckspec *)xmalloc(sizeof *ck);
  ck->type = type;
  // The widest result with a codeBase of 1 satisfies the rule that codeBase divides resultWidth,
  // which the setters then keep. The zeroed skipWordWidth means that no address is skipped.
  ck->resultWidth = ckspec_maxResultWidth(type);
  ck->skipBytes = 1;
  ck->codes = cb_new();
  ck->codeBase = 1;
  return ck;
}

void ckspec_free(ckspec *ck) {
  if (!ck) return;
  cb_free(ck->codes);
  free(ck);
}

uint64_t ckspec_resultSize(const ckspec *ck) {
  if (!ck) return 0;
  // The extra codes follow each group of codeBase result bytes. Width 4, base 2 and one code give
  // 4 + 2 * 1 = 6 bytes. The division leaves no remainder because the setters refuse a base that
  // does not divide the width.
  return ck->resultWidth + (uint64_t)(ck->resultWidth / ck->codeBase) * cb_count(ck->codes);
}

// Records EOVERLAPS when range and destination are both set and the first
// or last byte of the result area lies inside the range.
static void ckOverlapCheck(const ckspec *ck) {
  // The setters that change the range, the destination or the result size call this again, so the
  // order of options does not matter. With range 0x100..0x1FF, destination 0xFE and size 4, the
  // last byte falls on 0x101 and the error is recorded.
  if (!ck->hasRange || !ck->hasResultDest) return;
  uint64_t first = ck->resultDest;
  uint64_t last = first + ckspec_resultSize(ck) - 1;
  bool in1 = first >= ck->rangeStart && first <= ck->rangeEnd;
  bool in2 = last >= ck->rangeStart && last <= ck->rangeEnd;
  if (in1 || in2) hex_setError(HEX_EOVERLAPS);
}

bool ckspec_setRange(ckspec *ck, uint64_t start, uint64_t end) {
  HEX_REQUIRE(ck, false);
  if (start > end) {
    hex_setError(HEX_EBADADDR);
    return false;
  }
  ck->rangeStart = start;
  ck->rangeEnd = end;
  ck->hasRange = 1;
  // An overlap is only recorded: the range stays set and the call still returns true, so callers
  // must look at the error list. The other setters that run this check do the same.
  ckOverlapCheck(ck);
  return true;
}

bool ckspec_setResultDest(ckspec *ck, uint64_t dest) {
  HEX_REQUIRE(ck, false);
  ck->resultDest = dest;
  ck->hasResultDest = 1;
  ckOverlapCheck(ck);
  return true;
}

bool ckspec_setResultWidth(ckspec *ck, uint32_t width) {
  HEX_REQUIRE(ck, false);
  if (width < ckspec_minResultWidth(ck->type) || width > ckspec_maxResultWidth(ck->type)) {
    hex_setError(HEX_EARG);
    return false;
  }
  // Width and codeBase are checked against each other as they stand. With base 4, going from width
  // 8 to 6 is refused until the base has been lowered to one that divides 6.
  if (width == 0 || width % ck->codeBase != 0) {
    hex_setError(HEX_EBADCODEBASE);
    return false;
  }
  ck->resultWidth = width;
  ckOverlapCheck(ck);
  return true;
}

bool ckspec_addCodeByte(ckspec *ck, uint8_t code) {
  HEX_REQUIRE(ck, false);
  cb_append(ck->codes, code);
  ckOverlapCheck(ck);
  return true;
}

bool ckspec_setCodeBase(ckspec *ck, uint32_t base) {
  HEX_REQUIRE(ck, false);
  if (base == 0) {
    hex_setError(HEX_EARG);
    return false;
  }
  if (base > ck->resultWidth || ck->resultWidth % base != 0) {
    hex_setError(HEX_EBADCODEBASE);
    return false;
  }
  ck->codeBase = base;
  ckOverlapCheck(ck);
  return true;
}

// 0 turns skipping off. 1 is refused because at least one byte of each word is skipped, which
// would leave nothing to sum.
bool ckspec_setSkipWordWidth(ckspec *ck, uint32_t width) {
  HEX_REQUIRE(ck, false);
  if (width == 1) {
    hex_setError(HEX_EARG);
    return false;
  }
  ck->skipWordWidth = width;
  return true;
}

bool ckspec_setSkipBytes(ckspec *ck, uint32_t bytes) {
  HEX_REQUIRE(ck, false);
  if (bytes == 0) {
    hex_setError(HEX_EARG);
    return false;
  }
  ck->skipBytes = bytes;
  return true;
}

uint8_t ckspec_getCodeByte(const ckspec *ck, uint32_t index) {
  HEX_REQUIRE(ck, 0);
  if (index >= cb_count(ck->codes)) {
    hex_setError(HEX_ENOCODE);
    return 0;
  }
  return ck->codes->bytes[index];
}

bool ckspec_isSkipped(const ckspec *ck, uint64_t address) {
  if (!ck || ck->skipWordWidth == 0) return false;
  // The two skip settings are compared here and not in their setters, so they can be given in
  // either order. A bad pair records EBADSKIP on each call and skips nothing.
  if (ck->skipBytes >= ck->skipWordWidth) {
    hex_setError(HEX_EBADSKIP);
    return false;
  }
  // Skips the last skipBytes of each word, with words counted from address 0 and not from the
  // range start. For width 4 and one skipped byte, 0x1003 has remainder 3 >= 3 and is skipped;
  // 0x1002 is not.
  return address % ck->skipWordWidth >= ck->skipWordWidth - ck->skipBytes;
}

bool ckspec_isCodeAddress(const ckspec *ck, uint64_t address) {
  if (!ck || !ck->hasResultDest || cb_count(ck->codes) == 0 || address < ck->resultDest)
    return false;
  uint64_t rel = address - ck->resultDest;
  if (rel >= ckspec_resultSize(ck)) return false;
  // A group is codeBase result bytes followed by all the codes. With width 4, base 2 and one code
  // the area has 6 bytes, and offsets 2 and 5 leave remainder 2, so they are the codes.
  return rel % (ck->codeBase + cb_count(ck->codes)) >= ck->codeBase;
}

void ckspec_setNote(ckspec *ck, void *note) {
  HEX_REQUIRE(ck);
  ck->note = note;
  ck->hasNote = 1;
}
