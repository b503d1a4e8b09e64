// The hex engine's memory image: a sparse byte image over a 64-bit address
// space in which every byte carries, beside its value, flags (defined,
// preserved, forced) and a note naming the input file or option that wrote
// it.  `hex_mem` is the paged image; `hex_data` owns one and adds the
// start-address records and output settings of an Intel HEX file.
//
// Pages of 256 bytes are kept in a directory ordered by page number
// (address >> 8), so that walks go from one present page to the next and an
// image costs memory only where data lies, wherever in the address space.
// Every failure is recorded in the engine's error list (hexerr.h).
#pragma once
#include <cstdint>

#include "ihex/hexspec.h"

struct Vector;
struct PtrSet;
typedef PtrSet NumSet;

enum {
  HEXF_DEFINED = 1,   // the byte holds data
  HEXF_PRESERVED = 2, // every later write to this address is refused
  HEXF_FORCED = 4,    // placed by a forced write
};

struct hex_mem {
  Vector *pages;          // hex_page records, ascending page number
  uint64_t hex_byteCount; // defined bytes
  uint64_t hex_loAddr;    // lowest defined address (0 when empty)
  uint64_t hex_hiAddr;    // highest defined address (0 when empty)
  uint32_t lastIndex;     // directory index of the last page looked up
};

// One find result: the address of the first matching byte and the bytes.
struct hex_match {
  uint64_t address;
  codebytes *bytes;
};

struct hex_data {
  hex_mem *mem;
  uint64_t CS;
  uint8_t hasCS;
  uint64_t IP;
  uint8_t hasIP;
  uint64_t EIP;
  uint8_t hasEIP;
  NumSet *breaks;
  uint32_t maxRecordLength;
};

// ---- image level ----
hex_mem *hex_memNew(void);
void hex_memClear(hex_mem *m);
void hex_memFree(hex_mem *m);
uint64_t hex_countBytes(const hex_mem *m);
uint64_t hex_getLoAddr(const hex_mem *m);
uint64_t hex_getHiAddr(const hex_mem *m);
bool hex_hasByte(hex_mem *m, uint64_t address);
bool hex_hasAnyByte(hex_mem *m, uint64_t address, uint32_t count);
uint8_t hex_getByte(hex_mem *m, uint64_t address);
uint8_t *hex_getBytes(hex_mem *m, uint64_t address, uint32_t count);
bool hex_setByte(hex_mem *m, uint64_t address, uint8_t value, bool forced);
bool hex_putByte(hex_mem *m, uint64_t address, uint8_t value);
bool hex_forceByte(hex_mem *m, uint64_t address, uint8_t value);
// The store of serial numbers, strings and checksum results: a defined
// byte is left alone when equal, refused (ECLASH) when different unless
// canClobber, then overwritten by a forced store; an undefined byte gets
// an unforced store.
bool hex_storeOver(hex_mem *m, uint64_t address, uint8_t value, bool canClobber);
uint32_t hex_setBytes(hex_mem *m, uint64_t address, const uint8_t *buf, uint32_t count,
                      bool forced);
uint32_t hex_putBytes(hex_mem *m, uint64_t address, const uint8_t *buf, uint32_t count);
uint32_t hex_forceBytes(hex_mem *m, uint64_t address, const uint8_t *buf, uint32_t count);
// ANDs a defined byte with mask in place: flags, note and count stay.
bool hex_andByte(hex_mem *m, uint64_t address, uint8_t mask);
bool hex_isPreserved(hex_mem *m, uint64_t address);
bool hex_anyPreserved(hex_mem *m, uint64_t address, uint32_t count);
bool hex_markPreserved(hex_mem *m, uint64_t low, uint64_t high, bool on);
bool hex_preserveDefined(hex_mem *m, uint64_t low, uint64_t high, bool on);
bool hex_preserveRange(hex_mem *m, uint64_t low, uint64_t high);
bool hex_setNoteRange(hex_mem *m, uint64_t low, uint64_t high, void *note);
void *hex_getNote(hex_mem *m, uint64_t address);
// Last address of the run, from low, of addresses whose note equals low's.
uint64_t hex_findNoteRange(hex_mem *m, uint64_t low, uint64_t high);
// First defined address of low..high; *found tells whether there is one
// (the address 0 alone cannot, since data may lie at 0).
uint64_t hex_findByte(hex_mem *m, uint64_t low, uint64_t high, bool *found);
// Last defined address of low..high, likewise.
uint64_t hex_findLastByte(hex_mem *m, uint64_t low, uint64_t high, bool *found);
bool copyRows(hex_mem *dst, hex_mem *src, bool forced);
bool hex_deleteBytes(hex_mem *m, uint64_t address, uint64_t count);
Vector *hex_find(hex_mem *m, const findspec *fs);
void hex_freeMatches(Vector *matches);
uint32_t hex_countMatches(Vector *matches);
hex_match *hex_getMatch(Vector *matches, uint32_t index);
uint64_t hex_maxAddress(void);

// Fast access for the writer and the reports: the value and flags arrays
// (256 each) of the page holding the address, or null when it is absent.
const uint8_t *hex_pageData(hex_mem *m, uint64_t address);

// ---- object level ----
hex_data *hex_new(void);
void hex_free(hex_data *d);
hex_mem *hexdata_getMem(hex_data *d);
bool hex_setMaxRecordLength(hex_data *d, uint32_t length);
uint32_t hex_getMaxRecordLength(const hex_data *d);
bool hex_addBreak(hex_data *d, uint64_t address);
uint32_t hex_countBreaks(const hex_data *d);
bool hex_setStartSegment(hex_data *d, uint64_t cs, uint64_t ip);
bool hex_hasStartSegment(const hex_data *d);
uint64_t hex_getStartSegment(const hex_data *d);
void hex_clearStartSegment(hex_data *d);
bool hex_setStartLinear(hex_data *d, uint64_t eip);
bool hex_hasStartLinear(const hex_data *d);
uint64_t hex_getStartLinear(const hex_data *d);
void hex_clearStartLinear(hex_data *d);
bool hexdata_merge(hex_data *dst, hex_data *src, bool forced);

bool hexdata_putByte(hex_data *d, uint64_t address, uint8_t value);
bool hexdata_forceByte(hex_data *d, uint64_t address, uint8_t value);
bool hexdata_setNoteRange(hex_data *d, uint64_t low, uint64_t high, void *note);
void *hexdata_getNote(hex_data *d, uint64_t address);
bool hexdata_deleteBytes(hex_data *d, uint64_t address, uint64_t count);
Vector *hexdata_find(hex_data *d, const findspec *fs);
