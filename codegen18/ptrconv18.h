// Pointer conversions on assignment and initialisation in the 18-series
// writer (extraspecials E100-E103): the kind of the source operand (a
// null pointer, a bank-0, code, data, mixed or function pointer of one to
// three bytes, or an integer) and the template that widens or narrows it
// into a destination of 1 to 3 bytes.  The dispatcher classifies the tree
// node and expands the template on it; these functions see values only.
#pragma once
#include <cstdint>
#include <string>

// What the classifier needs to know of the source operand.  The flag
// members describe its pointer-target record (all false without one);
// ramFlag is any data-RAM flag: a bank flag, ACCESS or ANYBANK.
struct ptrconv18_source {
  uint32_t size;
  bool pointer;  // the type is a pointer
  bool function; // a pointer to a function, or its targets include FUNC or a function
  bool integer;  // a signed or unsigned integer type
  bool hasRecord, onlyNull, bank0Only;
  bool codem, far, ramFlag, instrInVar, stackVar, secConst, warned, absConst;
};

// The kind code of a source: 1, 2 null pointer of 2, 3 bytes; 3 bank-0
// byte pointer; 4 code byte pointer; 5 data word pointer; 6 code word
// pointer; 7 mixed word pointer; 8 code 24-bit pointer; 9 mixed 24-bit
// pointer; 10, 11 function pointer of 2, 3 bytes; 12, 13, 14 integer of
// 1, 2, 3 bytes; 0 anything else.
int ptrconv18_kindCode(const ptrconv18_source &s);

// Where the source value is.
enum ptrconv18_from { PTRCONV18_MEMORY, PTRCONV18_FRAMEREG, PTRCONV18_CONSTANT };

// The template of an assignment of a source of kind code (srcSize bytes)
// into a destination of d bytes (1, 2 or 3) addressed directly (E100,
// E101), or on the software stack or in a forced temporary (stack: E102,
// E103).  A non-null data address gets 0x20 in its top byte, a code
// address the const base's upper bytes.  False when the pair has no
// correct form (kind 0, a mixed word into the software stack, d outside
// 1-3): the caller refuses the statement.
bool ptrconv18_assign(int code, uint32_t srcSize, uint32_t d, ptrconv18_from from, bool stack,
                      std::string *text);

// The data bytes of a static initialisation of d bytes from a source of
// kind code: one "\tdb\t" line per destination byte.
std::string ptrconv18_init(int code, uint32_t d);
