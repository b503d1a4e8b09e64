// The parts of the 18-series extraspecials that depend on values only:
// loading a constant into the X register bytes (E110) and the operand of
// an X-register instruction, the bit count of a constant (E53), the type
// code of an operand (E23), the const-data base symbol (E22) and the
// table-pointer texts of assembler-time conditions (E112-E115), the
// external-memory read pair (E98), the constant stored into a bit field
// (E63) and the rotate through carry on the software stack (E111).  The
// dispatcher that reads these values off the tree node calls them.
#pragma once
#include <cstdint>
#include <string>

// Whether extraspecial n has an action (codegen/tables/extraspecial_18.def);
// the dispatcher raises 679 for one without (extra18_unknown).
bool extra18_hasAction(uint32_t n);
void extra18_unknown(uint32_t n);

// The state the extraspecials keep between templates: the bank-selection
// hold (E5, E6), the widest node (E7, read by the program tail for
// structret), the lowest software-stack offset and the W-busy flag (E8,
// E50, E51) and the constant bit iterator (E72-E74).
struct extra18_state {
  bool hold;
  uint32_t widest;
  int32_t lowestStack;
  bool wBusy;
  uint64_t bits[2]; // the iterator's members still to come
};
extern extra18_state extra18;
void extra18_noteWidth(uint32_t size);            // E7
void extra18_noteStackOffset(int32_t offset);     // E8 (also clears W-busy)
const char *extra18_wregFree(void);               // E51: "\t;wreg free" or ""
void extra18_bitsStart(uint64_t lo, uint64_t hi); // E72
// E73: the next set bit's number (-1 when none is left).
int32_t extra18_bitsNext(void);

// The operand text of an instruction on byte offset of the X register:
// through the frame escapes for a compiled-stack temporary, in access RAM
// otherwise (the byte number only for a value of more than one byte).
std::string xRegOperand(const char *insn, bool xIsTemp, uint32_t size, uint32_t offset);

// The code that loads the n-byte constant v into the X register, top byte
// first; W is reused when it already holds a byte's value.  n must be 1,
// 2, 3, 4 or 8: another size writes the raw line "ERROR: cannot handle
// node size of <n>" and error 712, and *ok becomes false.
std::string extra18_loadConst(uint64_t v, uint32_t n, bool xIsTemp, bool *ok);

// The smallest k with 2^k >= v (0 below 2).
uint32_t extra18_log2ceil(uint64_t v);

// "0<hex>h": bits 0-2 the size less one (left out for bit and boolean
// types), 0x08 floating, 0x10 unsigned or pointer, 0x20 pointer.
std::string extra18_typeCode(uint32_t size, bool floating, bool isUnsigned, bool pointer,
                             bool bitOrBool);

// The const data's base symbol for its size s (never shrinking between
// calls; s 0 forgets the maximum) and lowest address a.
const char *extra18_constBase(uint32_t s, uint32_t a, uint32_t ramSize);
void extra18_reset(void);

// E112-E115: the digit an assembler-time condition tests, with its
// comment, from the table-pointer width and the last program-memory
// address (romTop).
std::string extra18_tblptrText(uint32_t number, bool minqcg, uint32_t activeTblptr,
                               uint32_t romTop);

// E98: with the external memory interface in word mode, the table read
// and write-back pair around an access, with the errata NOP between them
// when the errata mask holds the 4000 or the fetch erratum (0x4001);
// nothing otherwise.
std::string extra18_emiPair(bool emiWord, uint64_t errata);

// E63: the template that stores the constant value into a bit field of
// width bits, one bsf or bcf per bit from bit 0 (the field's own bit
// position is the template's "CL" escape).
std::string extra18_bitfieldConst(uint32_t width, uint64_t value);

// E111: the template that rotates an n-byte operand on the software stack
// by one bit through carry, left ("<<>=") or right (">><="), the bit
// shifted out coming back in at the other end.
std::string extra18_rotateOnStack(bool left, uint32_t n);
