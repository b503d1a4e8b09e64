// Pointer target classification: the flags and sizes of data pointers by
// what they may point to, and the EEPROM-and-RAM pointer.
#include "alert.h"
#include "cg.h"
#include "optim/optest.h"
#include "optim/ptrflags.h"
#include "psect.h"
#include "ptrclass.h"
#include "ptrgraph.h"
#include "reader.h"
#include "space.h"
#include "storage.h"
#include "strcache.h"
#include "support/writer_driver.h"
#include "sym.h"
#include "types.h"
#include <gtest/gtest.h>

namespace {
cg_symbol *sym(const char *n) {
  return symLookup(cache_string(n));
}

// Objects in banks 0 and 2 and in common memory, and pointers assigned
// their addresses in main; the graph completed.
void program(const std::string &chip, const std::string &body) {
  wd_setup(wd_chip(chip), nullptr);
  alert_setWarnLevel(-9);
  ptrflags_reset();
  ptrflags_init(writer_chip);
  std::string p = "\"1 t.c\n[v _x0 `Puc 1 E ]\n[v _x2 `Yuc 1 E ]\n[v _c `uc 1 E ]\n"
                  "[v _p `*uc 1 E ]\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n" +
                  body + "[e :UE 1 ]\n}\n";
  wd_read(p);
  wd_place();
  sym("_c")->s_space = spaceByName("COMMON");
  cg_symbol *m = sym("_main");
  for (uint32_t i = 0; i < vec_size(m->s_func->f_seqs); i++)
    treeFromSeq((Vector *)vec_elementAt(m->s_func->f_seqs, i));
  for (int round = 0; pointGraphComplete() && round < 99; round++) {
  }
  pointGraphCompleted = true;
}
} // namespace

TEST(WriterPtrClass, SizesByTargets) {
  struct Case {
    const char *chip, *body;
    uint32_t size;
    uint32_t flag;
  } cases[] = {
      {"K14M4", "[e = _p &U _x0 ]\n", 1, PF_BANK0},
      {"K14M4", "[e = _p &U _x0 ]\n[e = _p &U _c ]\n", 1, PF_COMMON},
      {"K14M4", "[e = _p &U _x0 ]\n[e = _p &U _x2 ]\n", 2, PF_BANK0 + 2},
      {"K12E4", "[e = _p &U _x0 ]\n[e = _p &U _x2 ]\n", 1, PF_BANK0 + 2},
      {"K14M4", "[e = _p -> 0 `*uc ]\n", 1, PF_NULL},
  };
  for (const Case &c : cases) {
    program(c.chip, c.body);
    ptr_target *rec = symTarget(sym("_p"));
    EXPECT_EQ(ptrClassify(rec), c.size) << c.chip << " " << c.body;
    EXPECT_TRUE(ptr_hasFlag(rec, c.flag)) << c.chip << " " << c.body;
  }
}

// Pseudo-targets are recognised by identity: the default value reaches
// everything (2 bytes), the null pointer alone stays NULL; an object of a
// struct type reached linearly makes the pointer linear.
TEST(WriterPtrClass, PseudoTargetsAndLinearStructs) {
  program("K14M4", "[e = _p &U _x0 ]\n");
  ptr_target *rec = symTarget(sym("_p"));
  cg_type *ptr = sym("_p")->s_type, *ui = typeBasic("ui");
  ptrset_add(rec->p_pointees, symTarget(addrTargetSym(ptr, ui, 0xFFFF, true)));
  EXPECT_EQ(ptrClassify(rec), 2u);
  EXPECT_TRUE(ptr_hasFlag(rec, PF_CODEM));
  EXPECT_TRUE(ptr_hasFlag(rec, PF_BANK0 + 3));
  program("K14M4", "[e = _p -> 0 `*uc ]\n");
  rec = symTarget(sym("_p"));
  ptrset_add(rec->p_pointees, symTarget(nullSym()));
  EXPECT_EQ(ptrClassify(rec), 1u);
  EXPECT_TRUE(ptr_isOnlyFlag(rec, PF_NULL));
  program("K14M4", "[e = _p &U _x0 ]\n");
  cg_symbol *x0 = sym("_x0");
  cg_type st{};
  st.t_item = T_STRUCT;
  x0->s_type = &st;
  structLinearMark(x0, STRUCT_LINEAR);
  rec = symTarget(sym("_p"));
  EXPECT_EQ(ptrClassify(rec), 2u);
  EXPECT_TRUE(ptr_hasFlag(rec, PF_LINEAR));
}

TEST(WriterPtrClassDeathTest, EepromAndRam) {
  EXPECT_EXIT(
      {
        program("K14M4", "[e = _p &U _x0 ]\n[e = _p &U _c ]\n");
        // The common object stands for an EEPROM one here.
        varspace ee{};
        ee.v_name = "EEDATA";
        ee.v_space = 3;
        ee.v_bank = -3;
        sym("_c")->s_space = &ee;
        ptrClassify(symTarget(sym("_p")));
      },
      ::testing::ExitedWithCode(1), "1402");
}

// A first pointer parameter narrowed to one byte arrives in W. The calls
// built before the pointers took their widths are built again once they
// have: the pointer is passed in W alone, not also stored in the slot the
// callee keeps it in (the store of the two-byte parameter the call was
// first built for).
TEST(WriterPtrClass, CallsRebuiltForTheNarrowedParameter) {
  OptDir d;
  OptRun r = d.c("unsigned char buf[2], r;\n"
                 "unsigned char get(unsigned char *s) { return s[1]; }\n"
                 "void main(void) { buf[1] = 5; r = get(buf); }\n",
                 {}, false, "K14M4");
  ASSERT_EQ(r.status, 0) << r.err;
  size_t call = r.as.find("\tfcall\t_get\n");
  ASSERT_NE(call, std::string::npos) << r.as;
  size_t from = r.as.rfind("\n_main:\n", call);
  ASSERT_NE(from, std::string::npos) << r.as;
  const std::string mainCall = r.as.substr(from, call - from);
  EXPECT_NE(mainCall.find("\tmovlw\tlow(_buf)\n"), std::string::npos) << mainCall;
  EXPECT_EQ(mainCall.find("get@s"), std::string::npos) << mainCall;
  EXPECT_NE(r.as.find(";;  s               1    wreg     *uc"), std::string::npos) << r.as;
}
