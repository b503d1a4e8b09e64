// The value-level parts of the 18-series extraspecials.
#include "extra18.h"
#include "alert.h"
#include "text18.h"

namespace {
// Only grows between resets, so a smaller size seen later cannot bring back a shorter base name; a
// size of 0 clears it.
uint32_t constMax; // the remembered const-data size of E22

// The numbers come from the .def table, so an action needs an entry there before eseq18_run will
// accept it.
constexpr uint32_t kWithAction[] = {
#define QV_ESEQ(n) n,
#include "tables/extraspecial_18.def"
#undef QV_ESEQ
};
} // namespace

extra18_state extra18;

bool extra18_hasAction(uint32_t n) {
  for (uint32_t a : kWithAction)
    if (a == n) return true;
  return false;
}

void extra18_unknown(uint32_t n) {
  alert_num(679, (int)n);
}

void extra18_noteWidth(uint32_t size) {
  if (size > extra18.widest) extra18.widest = size;
}

void extra18_noteStackOffset(int32_t offset) {
  if (offset < extra18.lowestStack) extra18.lowestStack = offset;
  // Noting a stack offset also ends the busy state of W that action 50 sets, so extra18_wregFree
  // reports W free again.
  extra18.wBusy = false;
}

const char *extra18_wregFree(void) {
  return extra18.wBusy ? "" : "\t;wreg free";
}

void extra18_bitsStart(uint64_t lo, uint64_t hi) {
  extra18.bits[0] = lo;
  extra18.bits[1] = hi;
}

int32_t extra18_bitsNext(void) {
  for (int w = 0; w < 2; w++)
    if (extra18.bits[w]) {
      int b = __builtin_ctzll(extra18.bits[w]);
      // Clears the lowest set bit just returned, so the set is used up by reading: 0xA gives 1,
      // then 3, then -1.
      extra18.bits[w] &= extra18.bits[w] - 1;
      return 64 * w + b;
    }
  return -1;
}

std::string xRegOperand(const char *insn, bool xIsTemp, uint32_t size, uint32_t offset) {
  std::string s;
  if (xIsTemp)
    text18_add(s, "E3N%s(XN+%u)E4N\n", insn, offset);
  else if (size > 1)
    text18_add(s, "%s(X%uN)&0ffh,c\n", insn, offset);
  else
    text18_add(s, "%s(XN)&0ffh,c\n", insn);
  return s;
}

std::string extra18_loadConst(uint64_t v, uint32_t n, bool xIsTemp, bool *ok) {
  std::string s;
  *ok = n == 1 || n == 2 || n == 3 || n == 4 || n == 8;
  if (!*ok) {
    alert_raw("ERROR: cannot handle node size of %u\n", n);
    alert_num(712);
    return s;
  }
  // The full 8-byte size is left out because a shift by 64 is undefined.
  if (n < 8) v &= (1ull << (8 * n)) - 1;
  text18_add(s, ";load constant 0x%llX\n", (unsigned long long)v);
  int w = -1; // the byte W holds, -1 unknown
  // Runs from the most significant byte down. clrf and setf leave W alone, so w stays true across
  // them: 0x12FF12 in 3 bytes needs one movlw, for byte 2, and byte 0 reuses it.
  for (uint32_t i = n; i-- > 0;) {
    uint32_t b = (uint32_t)(v >> (8 * i)) & 0xFF;
    const char *insn;
    if (b == 0) {
      insn = "\tclrf ";
    } else if (b == 0xFF) {
      insn = "\tsetf ";
    } else {
      // Bytes 3 and up reload W even when it already holds the value; only bytes 2 to 0 skip the
      // movlw.
      if (i > 2 || w != (int)b) text18_add(s, "\tmovlw 0%Xh\n", b);
      w = (int)b;
      insn = "\tmovwf ";
    }
    s += xRegOperand(insn, xIsTemp, n, i);
  }
  return s;
}

uint32_t extra18_log2ceil(uint64_t v) {
  uint32_t k = 0;
  // The bound on k keeps the shift defined and gives 64 for values above 2^63. 0 and 1 give 0, and
  // 5 gives 3.
  while (k < 64 && (1ull << k) < v)
    k++;
  return k;
}

std::string extra18_typeCode(uint32_t size, bool floating, bool isUnsigned, bool pointer,
                             bool bitOrBool) {
  // The low three bits hold size - 1, so a 2-byte unsigned value gives 011h and a 2-byte pointer
  // 031h.
  uint32_t code = bitOrBool ? 0 : (size ? (size - 1) & 7 : 0);
  if (floating) code |= 0x08;
  if (isUnsigned || pointer) code |= 0x10;
  if (pointer) code |= 0x20;
  // Bits and bools drop all but the pointer bit, whatever their size or sign.
  if (bitOrBool) code &= 0x20;
  std::string s;
  text18_add(s, "0%Xh", code);
  return s;
}

const char *extra18_constBase(uint32_t s, uint32_t a, uint32_t ramSize) {
  if (s == 0) {
    constMax = 0;
    return "__pconst";
  }
  if (s > constMax) constMax = s;
  // The limit applies to the largest size so far: 253 still gets the small base, 254 does not. An
  // address a of 0x10000 or more rules out both short bases.
  if (constMax < 254 && a < 0x10000) return "__smallconst";
  if (constMax < 65535u - ramSize && a < 0x10000) return "__mediumconst";
  return "__pconst";
}

void extra18_reset(void) {
  constMax = 0;
  extra18 = extra18_state();
}

std::string extra18_tblptrText(uint32_t number, bool minqcg, uint32_t act, uint32_t romTop) {
  switch (number) {
  case 112:
    return !minqcg && act < 2 ? "0\t;There is only one active tblptr byte"
                              : "1\t;There is more than 1 active tblptr byte";
  case 113:
    // With minqcg set, act is ignored and romTop alone decides; otherwise act must be above 2.
    // Case 114 is the same test for the larger memory, so at most one of the two answers 1.
    return romTop < 0x10000 && (minqcg || act > 2)
               ? "1\t;Program memory is < 0x10000, tblptru is always zero"
               : "0\t;tblptru may be non-zero";
  case 114:
    return romTop > 65535 && (minqcg || act > 2)
               ? "1\t;Program memory is > 0xFFFF, there are 3 active tblptr bytes"
               : "0\t;tblptru may be non-zero";
  case 115:
    return !minqcg && act < 3 ? "0\t;There are less than 3 active tblptr bytes"
                              : "1\t;There are 3 active tblptr bytes";
  default:
    return "";
  }
}

std::string extra18_emiPair(bool emiWord, uint64_t errata) {
  if (!emiWord) return "";
  std::string s = "\ttblrd+*\n";
  // The NOP word must sit directly after the table read, before the write; either errata bit, 0x1
  // or 0x4000, asks for it.
  if (errata & 0x4001) s += "\tdw\t0FFFFh; errata NOP\n";
  return s + "\ttblwt*-";
}

std::string extra18_bitfieldConst(uint32_t width, uint64_t value) {
  std::string s = "\tE1L\n";
  // One instruction per bit, lowest first: width 3 and value 5 give bsf, bcf, bsf. Bits from 64 up
  // are cleared without shifting, as that shift would be undefined.
  for (uint32_t i = 0; i < width; i++)
    text18_add(s, "\tb%cf (L)E2L, CL+%u\n", i < 64 && (value >> i & 1) ? 's' : 'c', i);
  return s;
}

std::string extra18_rotateOnStack(bool left, uint32_t n) {
  std::string s = "clrc\n";
  // The carry links the bytes, so a left rotate goes from byte 0 up and a right rotate from the
  // top byte down. It starts clear, which leaves the first bit shifted in at 0.
  for (uint32_t k = 0; k < n; k++)
    text18_add(s, "\tmovlw L+%u\nr%ccf plusw~GL,f\n", left ? k : n - 1 - k, left ? 'l' : 'r');
  // Points W back at the first byte rotated; with a single byte W still holds that offset.
  if (n > 1) text18_add(s, "\tmovlw L+%u\n", left ? 0 : n - 1);
  // The bit that fell out of the last byte is in carry and re-enters at the other end: bit 0 of
  // byte 0 for left, bit 7 of the top byte for right.
  text18_add(s, "\tskipnc\nbsf plusw~GL,%u\n", left ? 0 : 7);
  return s;
}
