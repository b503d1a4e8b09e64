// Special sequences of code selection run in-process on a fixture chip:
// while the output is muted (a cover tried or measured, not written) they
// write nothing.
#include "cg.h"
#include "code.h"
#include "node.h"
#include "seq.h"
#include "support/writer_driver.h"
#include "sym.h"
#include <gtest/gtest.h>

namespace {

// The "global" line of an undefined symbol: written once when the cover
// is written, never while output is muted.
TEST(SelectSeq, UndefinedGlobalOnlyWhenWritten) {
  wd_setup(wd_chip("K14M1"), nullptr);
  ASSERT_TRUE(wd_read("\"1 t.c\n[v _ext `uc 1 e ]\n"));
  cg_symbol *s = symLookup("_ext");
  ASSERT_NE(s, nullptr);
  s->s_flags |= SF_UNDEFINED;
  cg_node *id = nodeId(s);
  std::string muted = wd_capture([&] {
    asm_setMuted(true);
    doExtraSpecial(id, 301, 0, 0);
    asm_setMuted(false);
  });
  EXPECT_EQ(muted, "");
  std::string written = wd_capture([&] { doExtraSpecial(id, 301, 0, 0); });
  EXPECT_EQ(written, "\tglobal\t_ext\n");
  nodeFree(id);
}

} // namespace
