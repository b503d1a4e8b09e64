// Pointer conversions of the 18-series writer: the kind of a source and
// the templates of assignments and initialisations into 1 to 3 bytes.
#include <gtest/gtest.h>

#include <string>

#include "ptrconv18.h"

namespace {

// Pins the exact assembly templates and kind codes that the pointer conversions produce, so a
// changed space or label in a template fails here. A description of a source is first reduced to
// one integer kind code, and that code together with the sizes selects the text of an assignment
// or of a static initialisation. The code is the only link between the two halves: the template
// tests pass it as a plain number, so a renumbering must be carried through all the tables. Code 0
// stands for a source of no known kind.
ptrconv18_source ptr(uint32_t size) {
  ptrconv18_source s{};
  s.size = size;
  s.pointer = s.hasRecord = true;
  return s;
}

TEST(PtrConv18, KindsOfSources) {
  struct Row {
    const char *what;
    ptrconv18_source s;
    int code;
  };
  // Works on a by-value copy, so each row starts from a fresh pointer source and sets just the
  // flags it needs; the lambdas capture nothing, which lets them convert to the plain function
  // pointer.
  auto with = [](ptrconv18_source s, void (*f)(ptrconv18_source &)) {
    f(s);
    return s;
  };
  Row rows[] = {
      {"null word", with(ptr(2), [](ptrconv18_source &s) { s.onlyNull = true; }), 1},
      {"null tri", with(ptr(3), [](ptrconv18_source &s) { s.onlyNull = true; }), 2},
      {"bank-0 byte", with(ptr(1), [](ptrconv18_source &s) { s.bank0Only = s.ramFlag = true; }), 3},
      {"code byte", with(ptr(1), [](ptrconv18_source &s) { s.codem = true; }), 4},
      {"code byte, stack var",
       with(ptr(1), [](ptrconv18_source &s) { s.codem = s.stackVar = true; }), 0},
      {"data word", with(ptr(2), [](ptrconv18_source &s) { s.ramFlag = true; }), 5},
      {"code word", with(ptr(2), [](ptrconv18_source &s) { s.codem = true; }), 6},
      {"mixed word", with(ptr(2), [](ptrconv18_source &s) { s.codem = s.ramFlag = true; }), 7},
      {"far word", with(ptr(2), [](ptrconv18_source &s) { s.far = true; }), 0},
      {"code tri", with(ptr(3), [](ptrconv18_source &s) { s.absConst = true; }), 8},
      {"mixed tri", with(ptr(3), [](ptrconv18_source &s) { s.far = s.ramFlag = true; }), 9},
      {"tri without record", with(ptr(3), [](ptrconv18_source &s) { s.hasRecord = false; }), 9},
      {"function word", with(ptr(2), [](ptrconv18_source &s) { s.function = true; }), 10},
      {"function tri", with(ptr(3), [](ptrconv18_source &s) { s.function = s.codem = true; }), 11},
  };
  for (const Row &r : rows)
    EXPECT_EQ(ptrconv18_kindCode(r.s), r.code) << r.what;
  // Integers of 1 to 3 bytes take the codes after the pointer kinds, 11 + size: a 2-byte integer
  // gives 13. A size of 4 falls back to 0.
  for (uint32_t size : {1u, 2u, 3u, 4u}) {
    ptrconv18_source i{};
    i.size = size;
    i.integer = true;
    EXPECT_EQ(ptrconv18_kindCode(i), size <= 3 ? 11 + (int)size : 0) << size;
  }
  ptrconv18_source f{};
  f.size = 4;
  EXPECT_EQ(ptrconv18_kindCode(f), 0);
}

// The expectation is not fatal, so after a refusal the caller still compares the returned text and
// reports both failures.
std::string assign(int code, uint32_t srcSize, uint32_t d, ptrconv18_from from, bool stack) {
  std::string t;
  EXPECT_TRUE(ptrconv18_assign(code, srcSize, d, from, stack, &t)) << code << " " << d;
  return t;
}

// Assignment into a directly addressed destination, each byte by the
// source's kind: its own bytes, zeros, or the upper bytes a non-zero
// value gets.
TEST(PtrConv18, AssignmentsAddressedDirectly) {
  const ptrconv18_from M = PTRCONV18_MEMORY, K = PTRCONV18_CONSTANT;
  // In the templates ~n/mR and ~n/mL are byte n of an m-byte source and destination. Widening code
  // 5 from 2 to 3 bytes must keep null as null: movf and iorwf leave the OR of the two low bytes
  // in w, and btfss skips the movlw when it is zero. So 0x0000 stores 0 on top, while 0x0120
  // stores 020h and becomes 0x200120. The low bytes are copied first because the test reads them
  // back from the destination.
  struct {
    int code;
    uint32_t srcSize, d;
    ptrconv18_from from;
    const char *text;
  } rows[] = {
      {5, 2, 1, M, "\tmovff ~0/2R,~0/1L\n"},
      {5, 2, 2, M, "\tmovff ~0/2R,~0/2L\n\tmovff ~1/2R,~1/2L\n"},
      {5, 2, 3, M,
       "\tmovff ~0/2R,~0/3L\n\tmovff ~1/2R,~1/3L\n"
       "\tE1Lmovf (~0/3L)E2L,w\niorwf (~1/3L)E2L,w\nbtfss status,2\nmovlw 020h\nmovwf "
       "(~2/3L)E2L\n"},
      {6, 2, 3, M,
       "\tmovff ~0/2R,~0/3L\n\tmovff ~1/2R,~1/3L\n"
       "\tE1Lmovf (~0/3L)E2L,w\niorwf (~1/3L)E2L,w\nbtfss status,2\nmovlw low "
       "highword(__mediumconst)\nmovwf (~2/3L)E2L\n"},
      {3, 1, 3, M,
       "\tmovff ~0/1R,~0/3L\n\tE1Lclrf (~1/3L)E2L\n"
       "\tE1Lmovf (~0/3L)E2L,w\nbtfss status,2\nmovlw 020h\nmovwf (~2/3L)E2L\n"},
      {4, 1, 2, M,
       "\tmovff ~0/1R,~0/2L\n"
       "\tE1Lmovf (~0/2L)E2L,w\nbtfss status,2\nmovlw high(__smallconst)\nmovwf (~1/2L)E2L\n"},
      {4, 1, 3, M,
       "\tmovff ~0/1R,~0/3L\n"
       "\tE1Lmovf (~0/3L)E2L,w\nbtfss status,2\nmovlw high(__smallconst)\nmovwf (~1/3L)E2L\n"
       "\tE1Lmovf (~1/3L)E2L,w\nbtfss status,2\nmovlw low highword(__smallconst)\nmovwf "
       "(~2/3L)E2L\n"},
      {9, 3, 3, M, "\tmovff ~0/3R,~0/3L\n\tmovff ~1/3R,~1/3L\n\tmovff ~2/3R,~2/3L\n"},
      {9, 3, 2, M, "\tmovff ~0/3R,~0/2L\n\tmovff ~1/3R,~1/2L\n"},
      {1, 2, 3, M, "\tmovff ~0/2R,~0/3L\n\tmovff ~1/2R,~1/3L\n\tE1Lclrf (~2/3L)E2L\n"},
      {12, 1, 3, M, "\tmovff ~0/1R,~0/3L\n\tE1Lclrf (~1/3L)E2L\n\tE1Lclrf (~2/3L)E2L\n"},
      // a two-byte function address has no upper byte
      {10, 2, 3, M, "\tmovff ~0/2R,~0/3L\n\tmovff ~1/2R,~1/3L\n\tE1Lclrf (~2/3L)E2L\n"},
      {7, 2, 3, M,
       "\tmovff ~0/2R,~0/3L\n\tmovff ~1/2R,~1/3L\n"
       "\tE1Lclrf (~2/3L)E2L\n\tmovf (~0/3L)E2L,w\niorwf (~1/3L)E2L,w\n\tbtfsc status,2\n"
       "\tgoto E18NuNN1\n\tmovlw high __ramtop-1\n\tE1Rcpfsgt (~1/2R)E2R\n\tgoto E18NuNN11\n"
       "\tgoto E18NuNN1\nE18NuNN11:\n\tE34Lbsf (~2/3L)E2L,5\nE18NuNN1:"},
      {14, 3, 3, K,
       "\tmovlw low(R)\nE1Lmovwf (L)E2L\n\tmovlw high(R)\nE1Lmovwf (~1/3L)E2L\n"
       "\tmovlw low highword(R)\nE1Lmovwf (~2/3L)E2L\n"},
      {13, 2, 3, K,
       "\tmovlw low(R)\nE1Lmovwf (L)E2L\n\tmovlw high(R)\nE1Lmovwf (~1/3L)E2L\n"
       "\tE1Lclrf (~2/3L)E2L\n"},
  };
  // The code 7 row decides at run time. The upper byte is cleared first, and a zero value jumps to
  // the end with it still 0. Otherwise cpfsgt compares the source's high byte with the __ramtop
  // limit in w: if greater, it skips to the goto that leaves the 0; if not, bit 5 is set, giving
  // the same 020h as a code 5 source.
  for (const auto &r : rows)
    EXPECT_EQ(assign(r.code, r.srcSize, r.d, r.from, false), r.text) << r.code << " " << r.d;
  // A source in the frame register has no ~n/m form; its bytes are read as GR and G1R.
  EXPECT_EQ(assign(5, 2, 2, PTRCONV18_FRAMEREG, false), "\tmovff GR,~0/2L\n\tmovff G1R,~1/2L\n");
}

TEST(PtrConv18, AssignmentsOntoTheSoftwareStack) {
  // plusw addresses by the offset in w, so each byte loads its own L+n before the access.
  EXPECT_EQ(assign(9, 3, 3, PTRCONV18_MEMORY, true),
            "\tmovlw L+0\nmovff ~0/3R,plusw~GL\n\tmovlw L+1\nmovff ~1/3R,plusw~GL\n"
            "\tmovlw L+2\nmovff ~2/3R,plusw~GL\n");
  EXPECT_EQ(assign(12, 1, 3, PTRCONV18_MEMORY, true),
            "\tmovlw L+0\nmovff ~0/1R,plusw~GL\n\tmovlw L+1\nclrf plusw~GLE9N\n"
            "\tmovlw L+2\nclrf plusw~GLE9N\n");
  // Both the constant and the offset have to pass through w. The constant is therefore parked in
  // XN before the offset is loaded, and movff then copies it without going through w.
  EXPECT_EQ(assign(14, 3, 3, PTRCONV18_CONSTANT, true),
            "\tmovlw low(R)\nmovwf XNE4N\nmovlw L+0\nmovff XN,plusw~GL\n"
            "\tmovlw high(R)\nmovwf XNE4N\nmovlw L+1\nmovff XN,plusw~GL\n"
            "\tmovlw low highword(R)\nmovwf XNE4N\nmovlw L+2\nmovff XN,plusw~GL\n");
  // The null test reads byte 0 back from the stack, which overwrites the offset in w. The chosen
  // upper byte, 0 or 020h, must be saved in XN before L+2 is loaded.
  EXPECT_EQ(assign(3, 1, 3, PTRCONV18_MEMORY, true),
            "\tmovlw L+0\nmovff ~0/1R,plusw~GL\n\tmovlw L+1\nclrf plusw~GLE9N\n"
            "\tmovlw L+0\nmovf plusw~GL,w\nbtfss status,2\nmovlw 020h\n"
            "movwf XNE4N\nmovlw L+2\nmovff XN,plusw~GL\n");
}

// Forms without a correct text are refused: a source of no known kind, a
// mixed word onto the software stack, a destination of 4 bytes.
TEST(PtrConv18, FormsWithoutATextAreRefused) {
  // Starts non-empty so that the next check proves a refusal clears the text rather than leaving
  // it untouched.
  std::string t = "x";
  EXPECT_FALSE(ptrconv18_assign(0, 2, 2, PTRCONV18_MEMORY, false, &t));
  EXPECT_EQ(t, "");
  // The same code and sizes succeed for a directly addressed destination; the stack flag alone
  // makes the difference.
  EXPECT_FALSE(ptrconv18_assign(7, 2, 3, PTRCONV18_MEMORY, true, &t));
  EXPECT_FALSE(ptrconv18_assign(5, 2, 4, PTRCONV18_MEMORY, false, &t));
}

// A static initialisation writes data bytes only.
TEST(PtrConv18, Initialisations) {
  // No null test appears here: code 5 always gets 0x20 on top, where the assignment chooses
  // between 0 and 020h at run time. Code 0 is accepted as well, although an assignment refuses it,
  // and gives the low byte followed by a zero.
  struct {
    int code;
    uint32_t d;
    const char *text;
  } rows[] = {
      {5, 3, "\tdb\tlow(L)\n\tdb\thigh(L)\n\tdb\t0x20\n"},
      {3, 3, "\tdb\tlow(L)\n\tdb\t0\n\tdb\t0x20\n"},
      {4, 3, "\tdb\tlow(L)\n\tdb\thigh(__smallconst)\n\tdb\tlow highword(__smallconst)\n"},
      {6, 3, "\tdb\tlow(L)\n\tdb\thigh(L)\n\tdb\tlow highword(__mediumconst)\n"},
      {9, 3, "\tdb\tlow(L)\n\tdb\thigh(L)\n\tdb\tlow highword(L)\n"},
      {13, 3, "\tdb\tlow(L)\n\tdb\thigh(L)\n\tdb\t0\n"},
      {12, 2, "\tdb\tlow(L)\n\tdb\t0\n"},
      {10, 3, "\tdb\tlow(L)\n\tdb\thigh(L)\n\tdb\t0\n"},
      {0, 2, "\tdb\tlow(L)\n\tdb\t0\n"},
      {7, 1, "\tdb\tlow(L)\n"},
  };
  for (const auto &r : rows)
    EXPECT_EQ(ptrconv18_init(r.code, r.d), r.text) << r.code << " " << r.d;
}

} // namespace
