// Code selection of the stage-M4 rules through cgtest, as covers and text
// on both test chips (select/m4, regenerated with CG_REGEN=1 and reviewed
// as diffs):
// - calls.p: the call shapes of the eeprom helpers (a word; a byte and a
//   word; three arguments with and without a two-byte RAM pointer) and a
//   function address with a call through the function-pointer table;
// - iptr.p: direct calls of address-taken functions, whose byte argument
//   travels in the parameter area (not in W, where a call through a
//   pointer carries the pointer's value). Calls through pointers with
//   arguments need the completed pointer graph (the area is their
//   targets'), which only a whole compile has: the e2e cases m4/fptr*;
// - iptrlevel.p: a function called through a pointer from main and from
//   an interrupt function: the interrupt level's call goes through its
//   own table (i1fptable, the level prefix of E92), main's through
//   fptable;
// - floats.p, with the tree rewrites (--rewrite): + - * / as helper calls,
//   negation in line, compares through ___ftge / ___fleq (also with the
//   constants 0.0 and 1.5, passed as their patterns), conversions from
//   and to long, a compound, constants (-0.0 keeps its sign), at 3 bytes
//   and at 4 (-MIEEE_FLT, golden floats.ieee.*);
// - floateqk.p, with the rewrites: branches on == and != of a float and
//   the constants 0.0, 1.5 and -0.0, and a compare with 0.0 whose value is
//   used, under the C90 and the C99 library;
// - eeprom.p, with the rewrites: eeprom objects of 1, 2 and 4 bytes and a
//   float read and written through the helpers, and a compound;
// - eestruct.p, with the rewrites: a structure copied into and out of an
//   eeprom object and through an eeprom pointer, as calls of the block
//   helpers ___memcpyee and ___eecpymem with the EEPROM address, the RAM
//   address and the size.
#include "support/cgtest.h"
#include <gtest/gtest.h>

namespace {
struct M4Case {
  const char *stem;
  const char *golden; // the golden's name before the chip
  std::vector<std::string> extra;
  std::vector<const char *> must; // texts every chip's output holds
  std::vector<const char *> mustNot;
};
const M4Case kCases[] = {
    {"calls", "calls", {}, {"fcall\tfptable"}, {}},
    {"iptr", "iptr", {}, {"acall_1 ", "movwf\t(?_setb+0)"}, {"movlw\t02h\n\tfcall\t_setb"}},
    {"iptrlevel", "iptrlevel", {}, {"fcall\ti1fptable", "fcall\tfptable"}, {}},
    {"floats",
     "floats",
     {"--rewrite"},
     {"___ftadd", "___ftge", "xorlw\t80h", "movlw\t0x80\n\tmovwf\t(_r+2)"},
     {}},
    // A branch on == / != of a float and a constant compares the bytes in
    // line, the sign of 0.0 masked under either library (07fh); -0.0 and
    // a compare whose value is used still call ___ftge.
    {"floateqk",
     "floateqk",
     {"--rewrite"},
     {"movlw\t07fh\n\tandwf\t((_a+2)", "xorwf\t((_a+2)", "___ftge"},
     {}},
    {"floateqk",
     "floateqk.c99",
     {"--rewrite", "--stdlib=c99"},
     {"movlw\t07fh\n\tandwf\t((_a+2)", "___ftge"},
     {}},
    {"floats",
     "floats.ieee",
     {"--rewrite", "-MIEEE_FLT"},
     {"___fladd", "___fleq", "___xxtofl", "movlw\t0x80\n\tmovwf\t(_r+3)"},
     {"___ft"}},
    {"eeprom",
     "eeprom",
     {"--rewrite"},
     {"___eetoc", "___itoee", "___eetol", "___fttoee", "___eetoft"},
     {}},
    {"eestruct",
     "eestruct",
     {"--rewrite"},
     {"fcall\t___memcpyee", "fcall\t___eecpymem", "movlw\t05h", "movlw\tlow(_es)"},
     {"movwf\t(_es", "movf\t(_es"}},
};
} // namespace

TEST(SelectM4Golden, CallShapesAndCallsThroughPointers) {
  const std::string dir = std::string(CG_SELECT) + "/m4";
  for (const M4Case &c : kCases)
    for (const char *chip : {"K14M1", "K14M4"}) {
      RunResult r = cgt_run(dir + "/" + c.stem + ".p", chip, c.extra);
      EXPECT_EQ(r.status, 0) << c.stem << " " << chip << "\n" << r.err;
      EXPECT_EQ(r.out.find("; no cover"), std::string::npos) << c.stem << " " << chip;
      for (const char *m : c.must)
        EXPECT_NE(r.out.find(m), std::string::npos) << c.golden << " " << chip << ": " << m;
      for (const char *m : c.mustNot)
        EXPECT_EQ(r.out.find(m), std::string::npos) << c.stem << " " << chip << ": " << m;
      std::string golden = dir + "/" + c.golden + "." + cgt_lower(chip) + ".out";
      if (getenv("CG_REGEN")) {
        qvtest_writeFile(golden, r.out);
        continue;
      }
      EXPECT_EQ(r.out, qvtest_readFile(golden))
          << c.stem << " " << chip << " (CG_REGEN=1 rewrites)";
    }
}
