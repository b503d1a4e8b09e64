// Comparisons with constants and the byte switch of the 18-series writer.
#include "compare18.h"
#include "text18.h"
#include <cstdio>

namespace {

// Builds template text that compares an operand of a few bytes with a constant, an address or
// another operand, and the text of a byte switch. Equality tests bring the bytes down to the zero
// flag (status bit 2), branching out early where a byte already differs. Order tests subtract from
// the low byte upwards and read the final carry (status bit 0), which is set when nothing was
// borrowed. Nothing is kept between calls.
uint32_t byteOf(uint64_t v, uint32_t i) {
  return (uint32_t)(v >> (8 * i)) & 0xFF;
}

// A shift by 64 bits is undefined, so eight bytes or more pass unchanged; with n = 2 the mask is
// FFFFh.
uint64_t masked(uint64_t v, uint32_t n) {
  return n >= 8 ? v : v & ((1ull << (8 * n)) - 1);
}

// The test written just before this skips the first jump when the comparison is false. The sense
// of a comparison therefore lies wholly in the choice of btfss or btfsc, and the order of the two
// jumps must stay.
const char *const kJumps = "\tgoto E18NuNN1\ngoto E18NuNN0\n";

} // namespace

std::string compareEqConst(const cmp18_eq &c) {
  std::string s;
  const char k = c.k;
  const uint64_t v = masked(c.value, c.n);
  const bool zero = v == 0;
  // The label for a byte that differs: it settles "!=" as true (label 1) and "==" as false (label
  // 0).
  const int early = c.ne ? 1 : 0;
  // The table is indexed by mode, 1 to 4, and its rows take three, two, one and no letters; the
  // surplus arguments go unread.
  if (c.n == 1 && c.ne && zero) {
    // a skip over the true jump the branch writes next
    static const char *const skip[] = {"", "E1%ctstfsz (%c)E2%c\n", "movlw %c\ntstfsz plusw~G%c\n",
                                       "tstfsz indf~G%c\n", "tblrd *\ntstfsz tablat\n"};
    text18_add(s, skip[c.mode], k, k, k);
    return s;
  }
  // With the sign bit left out, -0.0, whose top byte is 80h, still compares equal to 0.0.
  const bool topAlone = c.floatZeroC99 && zero;
  uint32_t tests = 0;
  // A new test overwrites the zero flag, so the one before it must be branched on first. Before
  // the first test there is no result yet and nothing is written.
  auto bnz = [&] {
    if (tests) text18_add(s, "\tbnz E18NuNN%d\n", early);
  };
  if (c.mode == CMP18_DIRECT) {
    // Bytes with their own address can be tested in any order, so the zero bytes of the constant
    // wait until last. The test before them leaves W zero on a match, and ORing the waiting bytes
    // into W keeps it zero only if they are all zero, without a branch between them. For 0100h in
    // two bytes this gives decf of byte 1, iorwf of byte 0 and one final test.
    bool deferred[8] = {};
    for (uint32_t i = 0; i < c.n; i++) {
      uint32_t b = byteOf(v, i);
      if (topAlone && i == c.n - 1) {
        bnz();
        text18_add(s, "\tmovlw 07fh\nE1%candwf (~%u/%u%c)E2%c,w\n", k, i, c.n, k, k);
      } else if (b == 0) {
        deferred[i] = true;
        continue;
      } else if (b == 1 || b == 255) {
        bnz();
        // Decrementing gives zero only for 1 and incrementing only for 255, which wraps round;
        // either saves loading the constant into W.
        text18_add(s, "\tE1%c%s (~%u/%u%c)E2%c,w\n", k, b == 1 ? "decf" : "incf", i, c.n, k, k);
      } else {
        bnz();
        text18_add(s, "\tmovlw %u\nE1%cxorwf (~%u/%u%c)E2%c,w\n", b, k, i, c.n, k, k);
      }
      tests++;
    }
    for (uint32_t i = 0; i < c.n; i++) {
      if (!deferred[i]) continue;
      text18_add(s, "E1%c%s (~%u/%u%c)E2%c,w\n", k, tests ? "iorwf" : "movf", i, c.n, k, k);
      tests++;
    }
  } else {
    // Here the bytes are taken strictly from 0 upwards, because the post-increment and table
    // pointers move on with each read.
    for (uint32_t i = 0; i < c.n; i++) {
      uint32_t b = byteOf(v, i);
      bool top = topAlone && i == c.n - 1;
      // A zero byte read through a moving pointer needs no branch before it, as it is ORed into W,
      // which is still zero if the last test matched. The stack form loads W with an offset for
      // each byte, losing that result, so it branches every time.
      if (top || b != 0 || c.mode == CMP18_STACK) bnz();
      if (top || (b == 0 && c.mode == CMP18_STACK)) {
        if (c.mode == CMP18_STACK)
          text18_add(s, "movlw %c+%u\nmovf plusw~G%c,w\n", k, i, k);
        else if (c.mode == CMP18_POSTINC)
          text18_add(s, "movf postinc~G%c,w\n", k);
        else
          text18_add(s, "tblrd *+\nmovf tablat,w\n");
        if (top) text18_add(s, "\tandlw 07fh\n");
      } else if (b == 0) {
        const char *op = i ? "iorwf" : "movf";
        if (c.mode == CMP18_POSTINC)
          text18_add(s, "%s postinc~G%c,w\n", op, k);
        else
          text18_add(s, "tblrd *+\n%s tablat,w\n", op);
      } else if (b == 1 || b == 255) {
        const char *op = b == 1 ? "decf" : "incf";
        if (c.mode == CMP18_STACK)
          text18_add(s, "movlw %c+%u\n%s plusw~G%c,w\n", k, i, op, k);
        else if (c.mode == CMP18_POSTINC)
          text18_add(s, "%s postinc~G%c,w\n", op, k);
        else
          text18_add(s, "tblrd *+\n%s tablat,w\n", op);
      } else if (c.mode == CMP18_STACK) {
        // W is needed twice, first for the offset and then for the constant, so the byte is parked
        // in the scratch register in between.
        text18_add(s, "movlw %c+%u\nmovff plusw~G%c,X%c\n", k, i, k, k);
        text18_add(s, "movlw %u\nE3%cxorwf (X%c)E4%c,w\n", b, k, k, k);
      } else if (c.mode == CMP18_POSTINC) {
        text18_add(s, "movlw %u\nxorwf postinc~G%c,w\n", b, k);
      } else {
        text18_add(s, "tblrd *+\nmovlw %u\nxorwf tablat,w\n", b);
      }
      tests++;
    }
  }
  text18_add(s, "\tbtfs%s status,2\n", c.ne ? "s" : "c");
  return s + kJumps;
}

std::string compareRelConst(const cmp18_rel &c) {
  std::string s;
  const uint32_t n = c.n;
  const uint64_t v = masked(c.value, n);
  const bool isSigned = c.isSigned || c.isFloat;
  // The sign bit of the constant is bit 8n-1, bit 7 for one byte; n must be at least 1 for the
  // shift to be valid.
  const bool negative = isSigned && (v >> (8 * n - 1)) & 1;
  // A set carry means L is at or above the constant. For "<" btfss then skips the true jump, and
  // for ">=" btfsc skips it when the carry is clear.
  const char sc = c.lt ? 's' : 'c';
  const int mode = c.mode;
  // 1. one unsigned byte: a compare-and-skip against R (less one for "<")
  if (n == 1 && !isSigned && v != 0) {
    // The skip must happen when the comparison is false. For L < 5, W holds 4 and cpfsgt skips for
    // L = 5 but not for L = 4; for L >= 5, W holds 5 and cpfslt skips for L = 4. The constant 0 is
    // kept out because R-1 would wrap.
    const char *cmp = c.lt ? "gt" : "lt";
    if (mode == CMP18_STACK) text18_add(s, "\tmovlw L\nmovff plusw1,XL\n");
    text18_add(s, "\tmovlw R-%u\n", c.lt ? 1 : 0);
    if (mode == CMP18_DIRECT)
      text18_add(s, "\tE1Lcpfs%s (L)E2L\n", cmp);
    else if (mode == CMP18_STACK)
      text18_add(s, "\tE3Lcpfs%s (XL)E4L\n", cmp);
    else if (mode == CMP18_POSTINC)
      text18_add(s, "\tE1Lcpfs%s indf~GL\n", cmp);
    else
      text18_add(s, "\ttblrd *\nE99Ncpfs%s tablat\n", cmp);
    return s + kJumps;
  }
  // 2. one signed byte: biased by 80h, the carry of an add decides.  The
  // lowest value (-128 biased to 0) would add 0 and never carry: nothing is
  // below it and everything is at or above it.
  if (n == 1 && v == 0x80 && isSigned) {
    text18_add(s, "\tgoto E18NuNN%d\n", c.lt ? 0 : 1);
    return s;
  }
  // Unsigned bytes other than 0 have already returned, so this is a signed one. With R = 5 the
  // biased constant is 85h and the added value 7Bh: L = 5 gives 85h + 7Bh = 100h with a carry, L =
  // 4 gives FFh without one.
  if (n == 1 && v != 0) {
    static const char *const load[] = {"", "\tE1Lmovf (L)E2L,w\n", "\tmovlw L\nmovf plusw1,w\n",
                                       "\tmovf indf~GL,w\n", "\ttblrd *\nE99Nmovf tablat,w\n"};
    text18_add(s, "%s\txorlw 80h\n\taddlw -(80h^R)\n\tbtfs%c status,0\n", load[mode], sc);
    return s + kJumps;
  }
  // the label a sign test decides for
  const int signLabel = (!negative && c.lt) || (negative && !c.lt) ? 1 : 0;
  // 3. a signed byte from program memory against 0: its sign bit
  if (mode == CMP18_TABLE && isSigned && n == 1) {
    text18_add(s, "tblrd *\nE99Nbtfs%c tablat,7\n", negative ? 's' : 'c');
    text18_add(s, "\tgoto E18NuNN%d\n\tgoto E18NuNN%d\n", signLabel, 1 - signLabel);
    return s;
  }
  // 4. program memory: a subtraction chain into tablat
  if (mode == CMP18_TABLE) {
    for (uint32_t i = 0; i < n; i++) {
      text18_add(s, "\ttblrd *+\nE99N");
      // Flipping the sign bit of both top bytes turns signed order into unsigned order. The xorwf,
      // movlw and tblrd between two subtractions leave the carry alone, so the borrow reaches the
      // next byte.
      if (isSigned && i == n - 1)
        text18_add(s, "\tmovlw 080h\nxorwf tablat\nmovlw %u^080h\n", byteOf(v, i));
      else
        text18_add(s, "movlw %u\n", byteOf(v, i));
      text18_add(s, "\tsubwf%c tablat,f\n", i ? 'b' : ' ');
    }
    text18_add(s, "\tbtfs%c status,0\n", sc);
    return s + kJumps;
  }
  // 5. signed: the signs first; with equal signs the magnitudes decide
  if (isSigned) {
    const char t = negative ? 's' : 'c';
    if (mode == CMP18_DIRECT)
      text18_add(s, "E1Lbtfs%c (~%u/%uL)E2L,7\n", t, n - 1, n);
    else if (mode == CMP18_STACK)
      text18_add(s, "movlw L+%u\nbtfs%c plusw1,7\n", n - 1, t);
    else
      text18_add(s, "movlw %u\nbtfs%c plusw~GL,7\n", n - 1, t);
    text18_add(s, "\tgoto E18NuNN%d\n", signLabel);
    // With the sign bit of L clear, L is at or above 0 and no magnitude is needed: the opposite
    // label is the answer.
    if (v == 0) {
      text18_add(s, "\tgoto E18NuNN%d\n", 1 - signLabel);
      return s;
    }
  } else if (v == 0) {
    // 6. unsigned against 0: never below, always at or above
    text18_add(s, "\tgoto E18NuNN%d\n", c.lt ? 0 : 1);
    return s;
  }
  // 7. magnitudes: top zero bytes of the constant first
  const int early = c.lt ? 0 : 1;
  // The constant is not zero here, so the loop stops at its highest nonzero byte: 0100h in four
  // bytes leaves h = 1. A nonzero byte of L above that makes L the larger, which settles "<" as
  // false and ">=" as true.
  int h = (int)n - 1;
  bool run = false;
  for (; h >= 0 && byteOf(v, (uint32_t)h) == 0; h--) {
    if (mode == CMP18_STACK) {
      text18_add(s, "\tmovlw L+%d\nmovf plusw1,w\n\tbnz E18NuNN%d\n", h, early);
    } else if (mode == CMP18_POSTINC) {
      // An offset is used instead of post-increment because the pointer must still stand at byte 0
      // when the subtraction chain starts.
      text18_add(s, "\tmovlw %d\nmovf plusw~GL,w\n\tbnz E18NuNN%d\n", h, early);
    } else {
      // The direct form gathers these bytes in W and branches once after the loop. The other forms
      // need W for each offset and so branch byte by byte.
      text18_add(s, "\tE1L%s (~%d/%uL)E2L,w\n", run ? "iorwf" : "movf", h, n);
      run = true;
    }
  }
  if (run) text18_add(s, "\tbnz E18NuNN%d\n", early);
  // then a subtraction chain from byte 0 to h; the constant's low zero
  // bytes before the first subtraction are passed over (the pointer of
  // the post-increment form still steps past them)
  bool started = false;
  for (int i = 0; i <= h; i++) {
    uint32_t b = byteOf(v, (uint32_t)i);
    if (!started && b == 0) {
      if (mode == CMP18_POSTINC) text18_add(s, "\tmovf postinc~GL,w\n");
      continue;
    }
    // Both shortcuts also leave the carry a subtraction would: decf sets it when the byte is at
    // least 1, incf only when it is 255. Neither takes in a borrow, so they can serve only as the
    // first step of the chain.
    if (!started && (b == 1 || b == 255)) {
      const char *op = b == 1 ? "decf" : "incf";
      if (mode == CMP18_DIRECT)
        text18_add(s, "\tE1L%s (~%d/%uL)E2L,w\n", op, i, n);
      else if (mode == CMP18_STACK)
        text18_add(s, "\tmovlw L+%d\n%s plusw1,w\n", i, op);
      else
        text18_add(s, "\t%s postinc~GL,w\n", op);
      started = true;
      continue;
    }
    // Once the chain has started, zero bytes of the constant are subtracted too, since a borrow
    // from below must pass through them. Only the first step does without the borrow.
    const char letter = started ? 'b' : ' ';
    if (mode == CMP18_STACK) text18_add(s, "\tmovlw L+%d\nmovff plusw1,XL\n", i);
    text18_add(s, "\tmovlw %u\n", b);
    if (mode == CMP18_DIRECT)
      text18_add(s, "\tE1Lsubwf%c (~%d/%uL)E2L,w\n", letter, i, n);
    else if (mode == CMP18_STACK)
      text18_add(s, "\tE3Lsubwf%c (XL)E4L\n", letter);
    else
      text18_add(s, "\tsubwf%c postinc~GL,w\n", letter);
    started = true;
  }
  // 8. the carry is set when L is not below the constant
  text18_add(s, "\tbtfs%c status,0\n", sc);
  return s + kJumps;
}

// The bytes of the address are not known while the text is built, so there are no shortcuts for 0,
// 1 or 255: each byte is XORed with its part of the address.
std::string compareEqAddr(bool ne, uint32_t n, int mode, char m, char c) {
  std::string s;
  for (uint32_t i = 0; i < n; i++) {
    if (mode == CMP18_DIRECT)
      text18_add(s, "\tmovlw (~%u/%u%c)\nE1%cxorwf (~%u/%u%c)E2%c,w\n", i, n, c, m, i, n, m, m);
    else if (mode == CMP18_STACK)
      text18_add(s, "movlw %c+%u\nmovff plusw~G%c,X%c\nmovlw (~%u/%u%c)\nE3%cxorwf (X%c)E4%c,w\n",
                 m, i, m, m, i, n, c, m, m, m);
    else if (mode == CMP18_POSTINC)
      text18_add(s, "movlw (~%u/%u%c)\nxorwf postinc~G%c,w\n", i, n, c, m);
    else
      text18_add(s, "tblrd *+\nmovlw (~%u/%u%c)\nxorwf tablat,w\n", i, n, c);
    // The last byte gets no branch, as the final status test reads its zero flag.
    if (i + 1 < n) text18_add(s, "\tbnz E18NuNN%d\n", ne ? 1 : 0);
  }
  text18_add(s, "\tbtfs%s status,2\n", ne ? "s" : "c");
  return s + kJumps;
}

std::string compareEqMem(bool ne, uint32_t n, int lmode, int rmode) {
  std::string s;
  for (uint32_t i = 0; i < n; i++) {
    // A stack operand needs W for its offset, so L is read before W takes the byte of R. With both
    // on the stack, L's byte waits in XL while W is loaded with the second offset. In the other
    // modes R goes to W and L is XORed from where it lies.
    if (lmode == CMP18_STACK) {
      // L's byte goes to W first, then R's is combined with it
      if (rmode == CMP18_STACK) {
        text18_add(
            s, "movlw L+%u\nmovff plusw~GL,XL\nmovlw R+%u\nmovf plusw~GR,w\nE3Lxorwf (XL)E4L,w\n",
            i, i);
      } else {
        text18_add(s, "movlw L+%u\nE1Lmovf plusw~GL,w\n", i);
        if (rmode == CMP18_DIRECT)
          text18_add(s, "E1Rxorwf (~%u/%uR)E2R,w\n", i, n);
        else if (rmode == CMP18_POSTINC)
          text18_add(s, "xorwf postinc~GR,w\n");
        else
          text18_add(s, "tblrd *+\nE99Nxorwf tablat,w\n");
      }
    } else {
      if (rmode == CMP18_DIRECT)
        text18_add(s, "E1Rmovf (~%u/%uR)E2R,w\n", i, n);
      else if (rmode == CMP18_STACK)
        text18_add(s, "movlw R+%u\nE1Lmovf plusw~GR,w\n", i);
      else if (rmode == CMP18_POSTINC)
        text18_add(s, "movf postinc~GR,w\n");
      else
        text18_add(s, "tblrd *+\nE99Nmovf tablat,w\n");
      if (lmode == CMP18_DIRECT)
        text18_add(s, "E1Lxorwf (~%u/%uL)E2L,w\n", i, n);
      else if (lmode == CMP18_POSTINC)
        text18_add(s, "xorwf postinc~GL,w\n");
      else
        text18_add(s, "tblrd *+\nE99Nxorwf tablat,w\n");
    }
    if (i + 1 < n) text18_add(s, "\tbnz E18NuNN%d\n", ne ? 1 : 0);
  }
  text18_add(s, "\tbtfs%s status,2\n", ne ? "s" : "c");
  return s + kJumps;
}

std::string compareRelMem(bool lt, uint32_t n, int lmode, int rmode, bool isSigned) {
  std::string s;
  // The top byte of a signed compare is left out of the chain and handled after it; testing n
  // keeps 0 from wrapping round.
  uint32_t chain = isSigned && n ? n - 1 : n;
  auto rByte = [&](uint32_t i) {
    if (rmode == CMP18_DIRECT)
      text18_add(s, "\tE1Rmovf (~%u/%uR)E2R,w\n", i, n);
    else if (rmode == CMP18_STACK)
      text18_add(s, "\tmovlw R+%u\nmovf plusw1,w\n", i);
    else if (rmode == CMP18_POSTINC)
      text18_add(s, "\tmovf postinc~GR,w\n");
    else
      text18_add(s, "\ttblrd *+\nE99Nmovf tablat,w\n");
  };
  for (uint32_t i = 0; i < chain; i++) {
    const char *b = i ? "b" : "";
    // L's byte is copied to its scratch register before R is fetched, because fetching R
    // overwrites W. None of the moves changes the carry, so the borrow of the previous byte
    // survives.
    if (lmode == CMP18_STACK) text18_add(s, "\tmovlw L+%u\nmovff plusw1,XL\n", i);
    rByte(i);
    if (lmode == CMP18_DIRECT)
      text18_add(s, "\tE1Lsubwf%s (~%u/%uL)E2L,w\n", b, i, n);
    else if (lmode == CMP18_STACK)
      text18_add(s, "\tE3Lsubwf%s (XL)E4L,w\n", b);
    else if (lmode == CMP18_POSTINC)
      text18_add(s, "\tsubwf%s postinc~GL,w\n", b);
    else
      text18_add(s, "\ttblrd *+\nE99Nsubwf%s tablat,w\n", b);
  }
  // With the sign bits flipped, an unsigned subtraction gives the signed order. For L = -1 and R =
  // 1, FFh becomes 7Fh and 01h becomes 81h; 7Fh - 81h borrows, so the carry is clear and L is
  // below. A one-byte operand has no chain before it and takes the form without borrow.
  if (isSigned && n) {
    uint32_t t = n - 1;
    const char *b = t ? "b" : "";
    if (lmode == CMP18_DIRECT)
      text18_add(s, "\tE1Lmovf (~%u/%uL)E2L,w\n", t, n);
    else if (lmode == CMP18_STACK)
      text18_add(s, "\tmovlw L+%u\nmovf plusw1,w\n", t);
    else if (lmode == CMP18_POSTINC)
      text18_add(s, "\tmovf postinc~GL,w\n");
    else
      text18_add(s, "\ttblrd *+\nE99Nmovf tablat,w\n");
    s += "xorlw 80h\nE3Nmovwf (XN)E4N\n";
    if (rmode == CMP18_DIRECT)
      text18_add(s, "\tE1Rmovf (~%u/%uR)E2R,w\n", t, n);
    else if (rmode == CMP18_STACK)
      text18_add(s, "\tmovlw R+%u\nmovf plusw1,w\n", t);
    else if (rmode == CMP18_POSTINC)
      text18_add(s, "\tmovf postinc~GR,w\n");
    else
      text18_add(s, "\ttblrd *+\nE99Nmovf tablat,w\n");
    text18_add(s, "xorlw 80h\nE3Nsubwf%s (XN)E4N,w\n", b);
  }
  text18_add(s, "\tbtfs%c status,0\n", lt ? 's' : 'c');
  return s + kJumps;
}

// The modes go in exchanged and the letters are exchanged in the finished text, so L > R is tested
// as R < L and L <= R as R >= L.
std::string compareRelMemSwapped(bool lt, uint32_t n, int lmode, int rmode, bool isSigned) {
  // The builder's only upper-case L and R are the operand letters.
  std::string s = compareRelMem(lt, n, rmode, lmode, isSigned);
  // The exchange also reaches escapes and scratch registers, E1L becoming E1R and XL becoming XR,
  // while XN and E99N stay as they are.
  for (char &c : s)
    c = c == 'L' ? 'R' : c == 'R' ? 'L' : c;
  return s;
}

// Only the low byte of each case value is compared, so these bytes must differ from one another.
// With no cases at all the text is just the default jump, without a load of the selector.
std::string simpleByteSwitch(const cmp18_case *cases, uint32_t ncases, uint32_t defaultLabel,
                             uint32_t selByte, uint32_t selSize, const char *levelPrefix) {
  std::string s;
  const char *pfx = levelPrefix ? levelPrefix : "";
  if (ncases && selSize > 1) text18_add(s, " E1Lmovf ~%u/%uLE2L,w\n", selByte, selSize);
  uint32_t prev = 0, written = 0;
  for (uint32_t i = 0; i < ncases; i++) {
    uint32_t low = (uint32_t)(cases[i].value & 0xFF);
    // XORing with the previous value as well cancels the earlier step. For cases 3 and 5, W is
    // XORed with 3 and then with 5^3 = 6, which leaves the selector XORed with 5. After 255
    // distinct values have failed only one is left, so its jump needs no test.
    if (written < 255) {
      text18_add(s, "\txorlw\t%u^%u\t; case %llu\n\tskipnz\n", low, prev,
                 (unsigned long long)cases[i].value);
    }
    text18_add(s, "\tgoto\t%sl%u\n", pfx, cases[i].label);
    prev = low;
    written++;
  }
  if (written != 256) text18_add(s, "\tgoto\t%sl%u\n", pfx, defaultLabel);
  return s;
}

// Each tested case counts 3 (xorlw, skip, goto) and one more jump is added, so 4 cases cost 13 in
// space and 13 / 2 + 1 = 7 in time. Loading a wide selector is not counted.
void simpleByteCost(uint32_t ncases, uint32_t *space, uint32_t *time) {
  *space = 3 * (ncases < 255 ? ncases : 255) + 1;
  *time = *space / 2 + 1;
}
