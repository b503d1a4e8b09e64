// Code bytes and the records that hold the parsed form of the hex engine's options:
// one small record per option kind (input file, -FILL, -MASK, -SERIAL,
// -STRING/-STRPACK, -FIND, -CK).  The image operations read nothing else.
// Setters with checks record their failure in the error list (hexerr.h),
// leave the field unchanged and return false; every function given a null
// record records ENULL.
#pragma once
#include <cstdint>

struct Vector;

// ---- code bytes: a small growable byte buffer ----
struct codebytes {
  uint8_t *bytes;
  uint32_t count;
  uint32_t capacity;
};

codebytes *cb_new(void);
// The low width bytes of value, most significant first when bigEndian.
codebytes *cb_fromValue(uint64_t value, uint32_t width, bool bigEndian);
codebytes *cb_fromBytes(const uint8_t *bytes, uint32_t count, bool reverse);
void cb_free(codebytes *cb);
void cb_append(codebytes *cb, uint8_t byte);
uint32_t cb_count(const codebytes *cb);
uint8_t cb_at(const codebytes *cb, uint32_t index);
bool cb_set(codebytes *cb, uint32_t index, uint8_t byte);
uint8_t cb_pop(codebytes *cb);
void cb_clear(codebytes *cb);
// Adds the sign-extended increment with carry, taking the buffer as a
// little-endian number (or big-endian when fromEnd).
bool cb_add(codebytes *cb, int64_t increment, bool fromEnd);
void cb_reverse(codebytes *cb);
// Interned text: two upper-case digits per byte, last byte first.
const char *cb_toText(const codebytes *cb);
void cb_trace(const codebytes *cb, const char *label, const char *file, int line);

// ---- input file (file.hex with r/s items and the "+" prefix) ----
struct ihex_readspec {
  uint64_t start;
  uint8_t hasStart;
  uint64_t end;
  uint8_t hasEnd;
  int64_t offset;
  uint8_t willPreserveData;
  uint8_t canBeClobbered;
  uint8_t hasNote;
  void *note;
};

ihex_readspec *ihex_readspec_new(void);
void ihex_readspec_free(ihex_readspec *rs);
bool ihex_readspec_setStart(ihex_readspec *rs, uint64_t start);
bool ihex_readspec_setEnd(ihex_readspec *rs, uint64_t end);
bool ihex_readspec_setOffset(ihex_readspec *rs, int64_t offset);
void ihex_readspec_setNote(ihex_readspec *rs, void *note);

// ---- -FILL ----
struct fillspec {
  Vector *values; // uint64_t values, held in pointer slots
  uint32_t width;
  uint64_t valueMask;
  int64_t increment;
  uint32_t mode; // 0 unused, 1 used (forced), 2 all (forced), 3 unused in blocks with data
  uint64_t start;
  uint8_t hasStart;
  uint64_t end;
  uint8_t hasEnd;
  uint8_t willPreserveData;
  uint8_t hasNote;
  void *note;
  uint32_t alignment;
};

fillspec *fillspec_new(void);
void fillspec_free(fillspec *fs);
bool fillspec_addValue(fillspec *fs, uint64_t value);
uint32_t fillspec_countValues(const fillspec *fs);
uint64_t fillspec_getValue(const fillspec *fs, uint32_t index);
bool fillspec_setWidth(fillspec *fs, uint32_t width);
bool fillspec_setIncrement(fillspec *fs, int64_t increment);
bool fillspec_setStart(fillspec *fs, uint64_t start);
bool fillspec_setEnd(fillspec *fs, uint64_t end);
bool fillspec_setMode(fillspec *fs, uint32_t mode);
int fillspec_getMode(const fillspec *fs);
bool fillspec_setAlign(fillspec *fs, uint32_t align);
void fillspec_setNote(fillspec *fs, void *note);

// ---- -MASK ----
struct maskspec {
  uint8_t *masks;
  uint32_t count;
  uint64_t start;
  uint8_t hasStart;
  uint64_t end;
  uint8_t hasEnd;
  uint8_t willPreserveData;
};

maskspec *maskspec_new(void);
void maskspec_free(maskspec *ms);
void maskspec_addMask(maskspec *ms, uint8_t mask);
void maskspec_clearMasks(maskspec *ms);
uint8_t maskspec_getMask(const maskspec *ms, uint32_t index);
bool maskspec_setStart(maskspec *ms, uint64_t start);
bool maskspec_setEnd(maskspec *ms, uint64_t end);

// ---- -SERIAL ----
struct serialspec {
  codebytes *codes;
  int64_t codeInc;
  uint64_t start;
  uint8_t hasStart;
  int64_t addrInc;
  uint32_t repts;
  uint8_t canClobber;
  uint8_t willPreserveData;
  uint8_t hasNote;
  void *note;
};

serialspec *serialspec_new(void);
void serialspec_free(serialspec *ss);
uint8_t serialspec_getCode(const serialspec *ss, uint32_t index);
void serialspec_setStart(serialspec *ss, uint64_t start);
uint64_t serialspec_getStart(const serialspec *ss);
bool serialspec_setRepts(serialspec *ss, uint32_t repts);
void serialspec_setNote(serialspec *ss, void *note);

// ---- -STRING, -STRPACK ----
struct stringspec {
  codebytes *codes; // trailing code bytes after every character
  const char *text;
  uint64_t start;
  uint8_t hasStart;
  uint8_t canClobber;
  uint8_t isPacked;
  uint8_t willPreserveData;
  uint8_t hasNote;
  void *note;
};

stringspec *stringspec_new(void);
void stringspec_free(stringspec *ss);
bool stringspec_addCode(stringspec *ss, uint8_t code);
bool stringspec_setPacked(stringspec *ss, bool packed);
uint8_t stringspec_getCode(const stringspec *ss, uint32_t index);
void stringspec_setStart(stringspec *ss, uint64_t start);
uint64_t stringspec_getStart(const stringspec *ss);
bool stringspec_setString(stringspec *ss, const char *text);
uint64_t stringspec_size(const stringspec *ss);
bool stringspec_isCodeAddress(const stringspec *ss, uint64_t address);
void stringspec_setNote(stringspec *ss, void *note);

// ---- -FIND (and ,REPLACE / ,DELETE) ----
struct findspec {
  codebytes *codes;
  codebytes *masks;
  uint64_t start;
  uint8_t hasStart;
  uint64_t end; // exclusive
  uint8_t hasEnd;
  uint32_t alignment;
  uint8_t allowOverlap;
};

findspec *findspec_new(void);
void findspec_free(findspec *fs);
void findspec_addSearchCode(findspec *fs, uint8_t code);
void findspec_addMaskedCode(findspec *fs, uint8_t code, uint8_t mask);
void findspec_clearCodes(findspec *fs);
uint32_t findspec_countSearchCodes(const findspec *fs);
uint8_t findspec_getSearchCode(const findspec *fs, uint32_t index);
uint8_t findspec_getMaskCode(const findspec *fs, uint32_t index);
const char *findspec_searchCodesText(const findspec *fs);
const char *findspec_maskCodesText(const findspec *fs);
bool findspec_setStart(findspec *fs, uint64_t start);
bool findspec_setEnd(findspec *fs, uint64_t end);
bool findspec_setAlignment(findspec *fs, uint32_t alignment);

// ---- -CK ----
struct ckspec {
  int32_t type;
  uint64_t rangeStart;
  uint64_t rangeEnd;
  uint8_t hasRange;
  uint64_t resultDest;
  uint8_t hasResultDest;
  uint32_t resultWidth;
  uint8_t bigEndianResult;
  uint32_t skipWordWidth;
  uint32_t skipBytes;
  uint64_t offset;
  uint64_t xorValue;
  codebytes *codes;
  uint32_t codeBase;
  uint64_t poly;
  uint32_t revWordWidth;
  uint8_t canClobber;
  uint8_t willPreserveData;
  uint8_t hasNote;
  void *note;
};

ckspec *ckspec_new(int32_t type);
void ckspec_free(ckspec *ck);
uint32_t ckspec_maxResultWidth(int32_t type);
uint32_t ckspec_minResultWidth(int32_t type);
bool ckspec_setRange(ckspec *ck, uint64_t start, uint64_t end);
bool ckspec_setResultDest(ckspec *ck, uint64_t dest);
bool ckspec_setResultWidth(ckspec *ck, uint32_t width);
bool ckspec_addCodeByte(ckspec *ck, uint8_t code);
bool ckspec_setCodeBase(ckspec *ck, uint32_t base);
bool ckspec_setSkipWordWidth(ckspec *ck, uint32_t width);
bool ckspec_setSkipBytes(ckspec *ck, uint32_t bytes);
uint8_t ckspec_getCodeByte(const ckspec *ck, uint32_t index);
uint64_t ckspec_resultSize(const ckspec *ck);
bool ckspec_isSkipped(const ckspec *ck, uint64_t address);
bool ckspec_isCodeAddress(const ckspec *ck, uint64_t address);
void ckspec_setNote(ckspec *ck, void *note);
