// The program tail written from the writer's state: each function whose
// address was taken gets its fp_ label in the text psect (once, the list
// is emptied), before the parameter psect; the structure-return area only
// when a function's code used its register; the temporaries and "end"
// close the file.
#include "../../../codegen/tests/cgunit.h"
#include "asmtext18.h"
#include "cg.h"
#include "hooks18.h"
#include "psect.h"
#include "reader.h"
#include "regtab18.h"
#include "strcache.h"
#include "sym.h"
#include "vector.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::string tail(void) {
  return asmText18([] { tail18_writeProgramTail(); });
}

TEST(Tail18Core, AddressTakenFunctionsGetTheirLabelsOnce) {
  if (!rd.asmNames) rd.asmNames = vec_newDefault();
  code_init();
  cg_symbol f{}, g{};
  f.s_basename = "_f";
  g.s_basename = "_g";
  f.s_track = g.s_track = T_ADDR;
  noteAddressTaken(&f);
  noteAddressTaken(&g);
  std::string text = tail();
  size_t pf = text.find("fp__f:\n"), pg = text.find("fp__g:\n"), pp = text.find("\tPSECT\trparam");
  ASSERT_NE(pf, std::string::npos) << text;
  ASSERT_NE(pg, std::string::npos) << text;
  EXPECT_LT(pf, pg);
  EXPECT_LT(pg, pp) << text;
  EXPECT_NE(text.find("\tfile \"\"\n\tline\t0\n"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 5), "\tend\n");
  // The list was emptied.
  EXPECT_EQ(tail().find("fp_"), std::string::npos);
}

TEST(Tail18Core, TheStructureReturnAreaOnlyWhenItsRegisterWasUsed) {
  if (!rd.asmNames) rd.asmNames = vec_newDefault();
  code_init();
  const char *area = "       psect   struct,common,ovrld,class=COMRAM,space=1,noexec\nstructret:\n";
  EXPECT_EQ(tail().find(area), std::string::npos);
  cgu_decls("[v _f `(v 1 E ]\n");
  cg_symbol *f = symLookup(cache_string("_f"));
  ASSERT_NE(f, nullptr);
  bitset_add(&f->s_regs, REG18_STRUCTRET);
  std::string text = tail();
  EXPECT_NE(text.find(area), std::string::npos) << text;
  bitset_empty(&f->s_regs);
  EXPECT_EQ(tail().find(area), std::string::npos);
}

} // namespace
