// Pointer conversions of the 18-series writer: kinds and templates.
#include "ptrconv18.h"
#include "text18.h"

// Sorts a pointer or integer source into a numeric kind and writes the text that stores it in a
// destination of one to three bytes. ptrconv18_kindCode gives the kind; ptrconv18_assign uses it
// to pick the directly addressed or the software-stack template, and ptrconv18_init to pick data
// lines. The small kind predicates decide whether an upper byte comes from the source or is zero.
// The other upper bytes of an assignment depend on whether the bytes stored before them are zero,
// so the templates must write from byte 0 upwards.
int ptrconv18_kindCode(const ptrconv18_source &s) {
  if (!s.pointer) {
    // Adding the size to 11 gives 12, 13 and 14 for one, two and three bytes.
    if (s.integer && s.size >= 1 && s.size <= 3) return 11 + (int)s.size;
    return 0;
  }
  // Must precede the size switch: a two-byte null pointer has neither codem nor far and would come
  // out as kind 5, a data word.
  if (s.hasRecord && s.onlyNull) return s.size == 2 ? 1 : s.size == 3 ? 2 : 0;
  if (s.function) return s.size == 2 ? 10 : s.size == 3 ? 11 : 0;
  // a code pointer: program memory only, nothing the table read cannot reach
  const bool code =
      !s.ramFlag && s.codem && !s.instrInVar && !s.stackVar && !s.secConst && !s.warned && !s.far;
  switch (s.size) {
  case 1:
    if (s.bank0Only) return 3;
    return code ? 4 : 0;
  case 2:
    // A two-byte pointer without a record has its flags false and ends here as a data word.
    if (!s.codem && !s.far) return 5;
    if (code) return 6;
    return s.codem && s.ramFlag ? 7 : 0;
  case 3:
    if (!s.hasRecord) return 9;
    if (!s.ramFlag && (s.codem || s.absConst || s.secConst)) return 8;
    return (s.codem || s.far || s.absConst || s.secConst) && s.ramFlag ? 9 : 0;
  default:
    return 0;
  }
}

namespace {

// The kinds whose byte 1 (byte 2) is the source's own: two-byte sources
// and three-byte ones.
bool wordSource(int c) {
  return c == 1 || c == 5 || c == 6 || c == 7 || c == 10 || c == 13;
}
bool triSource(int c) {
  return c == 2 || c == 8 || c == 9 || c == 11 || c == 14;
}
// The kinds whose upper bytes are zero (byte 1: 3, 12; byte 2: 1, 10, 12,
// 13 -- a two-byte function address has no upper byte).
bool zeroByte(int c, uint32_t i) {
  return i == 1 ? c == 3 || c == 12 : c == 1 || c == 10 || c == 12 || c == 13;
}

// The upper byte set from the bytes already stored: a non-zero value
// gets the given text's value, zero stays zero.  Directly addressed.
std::string testedDirect(const char *test, const char *value, uint32_t i, uint32_t d) {
  // btfss skips the movlw when the zero flag is set. The test must therefore leave the tested
  // value in W too: on zero, that zero is what movwf stores.
  std::string s;
  text18_add(s, "\t%sbtfss status,2\nmovlw %s\nmovwf (~%u/%uL)E2L\n", test, value, i, d);
  return s;
}

bool direct(int code, uint32_t srcSize, uint32_t d, ptrconv18_from from, std::string &s) {
  const bool k = from == PTRCONV18_CONSTANT, reg = from == PTRCONV18_FRAMEREG;
  if (k)
    s += "\tmovlw low(R)\nE1Lmovwf (L)E2L\n";
  else if (reg)
    text18_add(s, "\tmovff GR,~0/%uL\n", d);
  else
    text18_add(s, "\tmovff ~0/%uR,~0/%uL\n", srcSize, d);
  // A narrow destination ends the template early, so the upper bytes of a wider source are
  // dropped.
  if (d < 2) return true;
  if (wordSource(code) || triSource(code)) {
    if (k)
      text18_add(s, "\tmovlw high(R)\nE1Lmovwf (~1/%uL)E2L\n", d);
    else if (reg)
      text18_add(s, "\tmovff G1R,~1/%uL\n", d);
    else
      text18_add(s, "\tmovff ~1/%uR,~1/%uL\n", triSource(code) ? 3u : 2u, d);
  } else if (zeroByte(code, 1)) {
    text18_add(s, "\tE1Lclrf (~1/%uL)E2L\n", d);
  } else if (code == 4) {
    std::string t;
    text18_add(t, "E1Lmovf (~0/%uL)E2L,w\n", d);
    // Tests the destination's byte 0, which the lines above have just stored.
    s += testedDirect(t.c_str(), "high(__smallconst)", 1, d);
  }
  if (d < 3) return true;
  if (triSource(code)) {
    if (k)
      s += "\tmovlw low highword(R)\nE1Lmovwf (~2/3L)E2L\n";
    else if (reg)
      s += "\tmovff G2R,~2/3L\n";
    else
      s += "\tmovff ~2/3R,~2/3L\n";
  } else if (zeroByte(code, 2)) {
    s += "\tE1Lclrf (~2/3L)E2L\n";
  } else if (code == 3) {
    // Byte 1 was cleared for this kind, so byte 0 alone tells null from non-null.
    s += testedDirect("E1Lmovf (~0/3L)E2L,w\n", "020h", 2, 3);
  } else if (code == 4) {
    // Byte 1 already went through the zero test: a null source left zero there, and byte 2 then
    // stays zero too.
    s += testedDirect("E1Lmovf (~1/3L)E2L,w\n", "low highword(__smallconst)", 2, 3);
  } else if (code == 5 || code == 6) {
    // Both bytes are ORed because an address such as 0x0100 has a zero low byte without being
    // null.
    s += testedDirect("E1Lmovf (~0/3L)E2L,w\niorwf (~1/3L)E2L,w\n",
                      code == 5 ? "020h" : "low highword(__mediumconst)", 2, 3);
  } else if (code == 7) {
    // a data address (high byte not above that of __ramtop-1) gets bit 5
    s += "\tE1Lclrf (~2/3L)E2L\n\tmovf (~0/3L)E2L,w\niorwf (~1/3L)E2L,w\n\tbtfsc status,2\n"
         "\tgoto E18NuNN1\n\tmovlw high __ramtop-1\n";
    // cpfsgt skips the next instruction when the source's high byte is above W. Such an address
    // takes the second goto and keeps a zero top byte; one equal or below reaches E18NuNN11, where
    // bit 5 makes the top byte 0x20.
    s += reg ? "\tE1Rcpfsgt (G1R)E2R\n" : "\tE1Rcpfsgt (~1/2R)E2R\n";
    s += "\tgoto E18NuNN11\n\tgoto E18NuNN1\nE18NuNN11:\n\tE34Lbsf (~2/3L)E2L,5\nE18NuNN1:";
  }
  return true;
}

// Byte i of a software-stack destination: stored through the X temporary
// (a value in W) or moved from the source.
void stackFromW(std::string &s, uint32_t i) {
  // The offset for plusw also has to go through W, so the value is parked in XNE4N first.
  text18_add(s, "movwf XNE4N\nmovlw L+%u\nmovff XN,plusw~GL\n", i);
}
void stackTested(std::string &s, const char *test, const char *value, uint32_t i) {
  text18_add(s, "\t%sbtfss status,2\nmovlw %s\n", test, value);
  stackFromW(s, i);
}

bool onStack(int code, uint32_t srcSize, uint32_t d, ptrconv18_from from, std::string &s) {
  if (code == 7) return false;
  const bool k = from == PTRCONV18_CONSTANT;
  static const char *const kPart[] = {"low(R)", "high(R)", "low highword(R)"};
  for (uint32_t i = 0; i < d; i++) {
    bool own = i == 0 || (wordSource(code) && i == 1) || triSource(code);
    if (own && k) {
      text18_add(s, "\tmovlw %s\n", kPart[i]);
      stackFromW(s, i);
    } else if (own) {
      // Byte 0 is read with the real source size, the upper ones with the width the kind implies.
      uint32_t n = i == 0 ? srcSize : triSource(code) ? 3 : 2;
      text18_add(s, "\tmovlw L+%u\nmovff ~%u/%uR,plusw~GL\n", i, i, n);
    } else if (zeroByte(code, i)) {
      text18_add(s, "\tmovlw L+%u\nclrf plusw~GLE9N\n", i);
    } else if (code == 4) {
      std::string t;
      // Looks at the byte just below: byte 1 is decided by byte 0, and byte 2 by byte 1.
      text18_add(t, "movlw L+%u\nmovf plusw~GL,w\n", i - 1);
      stackTested(s, t.c_str(), i == 1 ? "high(__smallconst)" : "low highword(__smallconst)", i);
    } else if (code == 3 && i == 2) {
      stackTested(s, "movlw L+0\nmovf plusw~GL,w\n", "020h", 2);
    } else if ((code == 5 || code == 6) && i == 2) {
      // XNE4N holds the low byte until the iorwf; stackFromW reuses it only after that test is
      // done.
      stackTested(s,
                  "movlw L+0\nmovf plusw~GL,w\nmovwf XNE4N\nmovlw L+1\nmovf plusw~GL,w\n"
                  "iorwf XNE4N,w\n",
                  code == 5 ? "020h" : "low highword(__mediumconst)", 2);
    }
  }
  return true;
}

} // namespace

bool ptrconv18_assign(int code, uint32_t srcSize, uint32_t d, ptrconv18_from from, bool stack,
                      std::string *text) {
  // Cleared before the checks, so a refused pair leaves an empty text.
  text->clear();
  if (code <= 0 || code > 14 || d < 1 || d > 3) return false;
  return stack ? onStack(code, srcSize, d, from, *text) : direct(code, srcSize, d, from, *text);
}

std::string ptrconv18_init(int code, uint32_t d) {
  std::string s;
  // No zero test is written here; the kind alone picks the upper bytes. Kind 5 with d = 3 gives
  // low(L), high(L), 0x20. A d above 3 still yields three lines.
  for (uint32_t i = 0; i < d && i < 3; i++) {
    const char *b = "0";
    if (i == 0)
      b = "low(L)";
    else if (i == 1)
      b = code == 4 ? "high(__smallconst)" : code < 1 || zeroByte(code, 1) ? "0" : "high(L)";
    else if (triSource(code))
      b = "low highword(L)";
    else if (code == 3 || code == 5)
      b = "0x20";
    else if (code == 4)
      b = "low highword(__smallconst)";
    else if (code == 6)
      b = "low highword(__mediumconst)";
    text18_add(s, "\tdb\t%s\n", b);
  }
  return s;
}
