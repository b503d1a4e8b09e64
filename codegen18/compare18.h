// The 18-series comparisons of an operand of 1 to 4 bytes with a constant,
// and the byte switch.  Each builder returns template text that the caller
// hands to the template expander on the comparison (or switch) node, so
// the letters and escapes keep their template meaning: L, R and K the
// operands, E1X/E2X the bank selection and suffix of operand X, E3X/E4X
// those of its scratch register XX, ~G the number of its FSR, ~i/n byte i
// of n, E99N the errata NOP after a table read, and E18NuNN1 / E18NuNN0 the
// comparison's true and false labels.  A comparison ends in a jump to the
// true label and one to the false label, except where the test is a skip.
#pragma once
#include <cstdint>
#include <string>

// How the variable operand's bytes are reached (the covering rule's goal).
enum cmp18_mode : int {
  CMP18_DIRECT = 1,  // its own address, ~i/n picks byte i
  CMP18_STACK = 2,   // W holds the offset; plusw1 / plusw of its FSR
  CMP18_POSTINC = 3, // through its FSR with post-increment
  CMP18_TABLE = 4,   // from program memory: tblrd *+ and tablat
};

struct cmp18_eq {
  bool ne;           // "!=" (otherwise "==")
  char k;            // the template letter of the variable operand
  uint32_t n;        // bytes, 1..4
  int mode;          // cmp18_mode
  uint64_t value;    // the constant's n bytes (a float's bit pattern)
  bool floatZeroC99; // zero compared with a float under the C99 library:
                     // the top byte is tested without its sign bit
};
std::string compareEqConst(const cmp18_eq &c);

struct cmp18_rel {
  bool lt;        // "<" (otherwise ">=")
  uint32_t n;     // bytes of the left operand L, 1..4
  int mode;       // cmp18_mode
  uint64_t value; // the constant's n bytes
  bool isSigned;  // L of the signed class (or a floating comparison)
  bool isFloat;   // a floating constant: a one-byte one is compared signed
};
std::string compareRelConst(const cmp18_rel &c);

// == / != of a memory operand (letter m) against a constant expression
// (letter c) known at link time, n bytes, m reached in the given mode.
std::string compareEqAddr(bool ne, uint32_t n, int mode, char m, char c);

// == / != of two memory operands L and R of n bytes (their common size;
// 0 writes only the final test), each reached in its own mode.
std::string compareEqMem(bool ne, uint32_t n, int lmode, int rmode);

// < / >= of two memory operands L and R of n bytes (signed when L is): a
// subtraction chain from byte 0; the top bytes of a signed compare go
// through the scratch register XN with their sign bits flipped.
std::string compareRelMem(bool lt, uint32_t n, int lmode, int rmode, bool isSigned);
// The same test with the operands' parts exchanged (R < L for lt, R >= L
// otherwise): > and <= of two memory operands.
std::string compareRelMemSwapped(bool lt, uint32_t n, int lmode, int rmode, bool isSigned);

// The switch strategy "simple_byte": W holds the selector byte; each case
// XORs W with its value and the previous one, so W is zero exactly at the
// matching case.  The 256th case needs no test, and after 256 cases no
// default jump follows.
struct cmp18_case {
  uint64_t value;
  uint32_t label;
};
// The code of one switch: when the selector is wider than a byte, its
// byte selByte of selSize is first loaded into W.
std::string simpleByteSwitch(const cmp18_case *cases, uint32_t ncases, uint32_t defaultLabel,
                             uint32_t selByte, uint32_t selSize, const char *levelPrefix);
// The feasibility costs of a switch of ncases cases (always feasible).
void simpleByteCost(uint32_t ncases, uint32_t *space, uint32_t *time);
