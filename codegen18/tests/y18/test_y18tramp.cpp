// The trampolines of an address-taken function that runs at the main line
// and at an interrupt priority: the copy for the lowest level starts with
// a test of each higher level's flag (int$flags on a chip without an
// interrupt-status register in the access bank) that jumps on to that
// level's copy, and only the lowest level's copy has them.
#include "../core/asmtext18.h"
#include "cg.h"
#include "func.h"
#include "intr.h"
#include "optim/optim.h"
#include "psect.h"
#include "strcache.h"
#include "sym.h"
#include "vector.h"
#include "y18run.h"
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {
using namespace y18test;

std::string prolog(cg_symbol *f, uint32_t level) {
  int_setLevelMask(level);
  std::string text = asmText18([f] { emitFunctionProlog(f); });
  int_setLevelMask(1);
  return text;
}

TEST(Y18Intr, TrampolinesOfAFunctionCalledFromTwoLevels) {
  Y18Run run("qrx", "K18BIG");
  code_init();
  cg_symbol *f = object("_f", "(v", 2);
  f->s_track |= T_ADDR;
  f->s_dupgroup = vec_newDefault();
  vec_add(f->s_dupgroup, f);
  struct row {
    uint32_t levels, at;
    const char *text;
  } rows[] = {
      // The main line and the high priority: one test of bit 1 (level 2).
      {0x5, 1,
       ";Skip over the trampoline to the duplicate function for level 2\n"
       "\tbtfss int$flags,1,c\n"
       "global _f$intlevel0\n\tgoto _f$intlevel0\n\tljmp i2_f\n_f$intlevel0:\n"},
      // All three levels: the high priority's test first, then the low's.
      {0x7, 1,
       ";Skip over the trampoline to the duplicate function for level 2\n"
       "\tbtfss int$flags,1,c\n"
       "global _f$intlevel1\n\tgoto _f$intlevel1\n\tljmp i2_f\n_f$intlevel1:\n"
       ";Skip over the trampoline to the duplicate function for level 1\n"
       "\tbtfss int$flags,0,c\n"
       "global _f$intlevel0\n\tgoto _f$intlevel0\n\tljmp i1_f\n_f$intlevel0:\n"},
      // The copy of a higher level has none.
      {0x5, 4, ""},
      // One level only: none.
      {0x1, 1, ""},
  };
  for (const row &r : rows) {
    f->s_ointlevel = (uint16_t)r.levels;
    std::string text = prolog(f, r.at);
    if (*r.text) {
      EXPECT_EQ(text.substr(0, strlen(r.text)), r.text) << r.levels << "\n" << text;
    }
    EXPECT_EQ(text.find("Skip over") != std::string::npos, *r.text != 0) << text;
  }
  f->s_ointlevel = 0;
  f->s_track &= ~(uint64_t)T_ADDR;
}

} // namespace
