// The program tail written from the writer's state: each function whose
// address was taken gets its fp_ label in the text psect (once, the list
// is emptied), before the parameter psect; the temporaries and "end" close
// the file.
#include "asmtext18.h"
#include "cg.h"
#include "hooks18.h"
#include "psect.h"
#include "reader.h"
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

} // namespace
