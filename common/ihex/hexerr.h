// The hex engine's error list.  The data layer never prints: every problem
// is appended here as a record with its arguments, together with a current
// error code (much like errno), and the engine's actions turn the records
// into messages and clear the list.
#pragma once
#include <cstdint>

// Error codes.  The names carry a HEX_ prefix because several (EIO,
// ENODATA) are also errno macros; hex_errorName gives the plain names.
enum {
  HEX_EOK = 0,
  HEX_ENODATA = 1,
  HEX_ECLASH = 2,
  HEX_ENULL = 3,
  HEX_EMEMORY = 4,
  HEX_EARG = 5,
  HEX_EPRESERVED = 6,
  HEX_ECLOBBERED = 7,
  HEX_EIO = 8,
  HEX_ECHECKSUM = 9,
  HEX_EHEX = 10,
  HEX_ENOEOF = 11,
  HEX_EIPCONFLICT = 12,
  HEX_ECSCONFLICT = 13,
  HEX_EEIPCONFLICT = 14,
  HEX_EUNKNOWNREC = 15,
  HEX_EBADCHAR = 16,
  HEX_EREADHEX = 17,
  HEX_EWIDEVALUE = 18,
  HEX_ENOVALUE = 19,
  HEX_EBADWIDTH = 20,
  HEX_EBADADDR = 21,
  HEX_EINC = 22,
  HEX_EBADMODE = 23,
  HEX_ENOSTART = 24,
  HEX_ENOCODE = 25,
  HEX_EBADALIGN = 26,
  HEX_ENOMASK = 27,
  HEX_EBELOWZERO = 28,
  HEX_EOVERLAPS = 29,
  HEX_EUNKNOWNTYPE = 30,
  HEX_EBADPOLY = 31,
  HEX_EBADSKIP = 32,
  HEX_EBADCODEBASE = 33,
  HEX_EUNDEFADDR = 34,
  HEX_EBADINDEX = 35,
};

// One recorded error.  Which argument fields are meaningful depends on the
// code:
//   ECLASH, EPRESERVED          address
//   ECLOBBERED                  address, note (the previous writer)
//   ECHECKSUM, EHEX, EIPCONFLICT, ECSCONFLICT, EBADCHAR, EREADHEX
//                               arg1 (a line number, or the EHEX class)
//   EUNKNOWNREC                 arg1 (line), arg2 (record type)
//   EUNDEFADDR                  address, skipped, value (when not skipped)
struct hex_error {
  uint32_t code;
  const char *name;
  uint64_t address;
  void *note;
  uint32_t arg1;
  uint32_t arg2;
  uint8_t skipped;
  uint8_t value;
};

// Appends a record; the arguments after the code follow the table above
// (address as uint64_t, note as a pointer, lines and classes as unsigned,
// EUNDEFADDR's flag and value as int).
void hex_setError(uint32_t code, ...);
uint32_t hex_errno(void);
uint32_t hex_errorCount(void);
// A copy of record i; past the end a record of code EBADINDEX.
hex_error hex_getError(uint32_t index);
// Removes and returns the oldest record (all zero when the list is empty).
hex_error hex_popError(void);
void hex_clearErrors(void);
const char *hex_errorName(uint32_t code);

// Records ENULL and returns r (nothing for a void function) when the
// required argument p is null.
#define HEX_REQUIRE(p, ...)                                                                        \
  do {                                                                                             \
    if (!(p)) {                                                                                    \
      hex_setError(HEX_ENULL);                                                                     \
      return __VA_ARGS__;                                                                          \
    }                                                                                              \
  } while (0)
