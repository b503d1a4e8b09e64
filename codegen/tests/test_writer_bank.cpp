// Bank selection per core: the lines each selector writes for a request,
// given what the select-register tracking knows, and the tracking that
// leaves repeated selections out.
#include "alert.h"
#include "bank.h"
#include "cg.h"
#include "chipinfo.h"
#include "func.h"
#include "match.h"
#include "node.h"
#include "optim/optim.h"
#include "psect.h"
#include "strcache.h"
#include "support/writer_driver.h"
#include "sym.h"
#include "types.h"
#include <gtest/gtest.h>

namespace {
chipinfo_t *setup(const std::string &chip, const std::vector<std::string> &extra = {}) {
  wd_messages().clear();
  chipinfo_t *c = wd_setup(wd_chip(chip, extra), nullptr);
  wd_listen();
  wd_read("\"1 t.c\n[v _v `uc 1 E ]\n[v _f `(v 1 E ]\n{\n[e :U _f ]\n[e :UE 1 ]\n}\n");
  bankTrackForget(~0ull);
  bank_reset();
  cg_curFunction = nullptr;
  return c;
}

std::string select(int32_t request, cg_node *node = nullptr) {
  return wd_capture([&] { selectBank(node, 0, request); });
}

cg_symbol *sym(const char *n) {
  return symLookup(cache_string(n));
}
} // namespace

// Mid-range with four banks below level 2: a bank bit already right is
// left out only when the whole bank is the one selected.
TEST(WriterBank, MidrangeBitsByWhatIsKnown) {
  setup("K14M4");
  bankTrackSet(TRK_RP0, TRK_RP0); // RP0 known 1, RP1 unknown
  EXPECT_EQ(select(1), "\tbcf\tstatus, 6\t;RP1=0, select bank1\n");
  bankTrackForget(TRK_RP1);
  EXPECT_EQ(select(3), "\tbsf\tstatus, 5\t;RP0=1, select bank3\n"
                       "\tbsf\tstatus, 6\t;RP1=1, select bank3\n");
  EXPECT_EQ(select(3), "");
  EXPECT_EQ(currentBank(), 3);
  EXPECT_EQ(select(BANK_COMMON), "");
}

// Baseline with two banks: only FSR bit 5 is a bank bit.
TEST(WriterBank, BaselineTwoBanksWriteOnlyFsr5) {
  setup("K12B2");
  EXPECT_EQ(select(1), "\tbsf\tfsr,5\t;FSR5=1, select bank1\n");
  EXPECT_EQ(select(0), "\tbcf\tfsr,5\t;FSR5=0, select bank0\n");
  EXPECT_EQ(select(0), "");
  setup("K12B1");
  EXPECT_EQ(select(0), "");
}

// A variable of unknown bank is selected with banksel once.
TEST(WriterBank, UnknownBankUsesBankselOnce) {
  setup("K14M4");
  cg_symbol *v = sym("_v");
  v->s_space = nullptr;
  cg_node *n = nodeId(v);
  EXPECT_EQ(select(BANK_REQ_OPERAND, n), "\tbanksel\t_v\n");
  EXPECT_EQ(select(BANK_REQ_OPERAND, n), "");
  EXPECT_EQ(currentBank(), BANK_UNKNOWN); // the bank bits are forgotten
}

// Enhanced baseline: common memory needs the remembered common bank only
// when some bank has no common RAM; -5 re-selects that bank.
TEST(WriterBank, EnhancedBaselineCommonBank) {
  setup("K12E4"); // common RAM in bank 0 only
  EXPECT_EQ(select(BANK_COMMON), "\tmovlb 0\t; select bank0\n");
  EXPECT_EQ(select(2), "\tmovlb 2\t; select bank2\n");
  EXPECT_EQ(select(BANK_REQ_COMMONBANK), "\tmovlb 0\t; select bank0\n");
  chipinfo_t *c = setup("K12E4");
  // Common RAM at the top of every bank: nothing to select for it.
  static chip_range top = {0x6F, 0x6F};
  vec_add(c->common, &top);
  EXPECT_EQ(select(BANK_COMMON), "");
  EXPECT_EQ(select(3), "\tmovlb 3\t; select bank3\n");
  EXPECT_EQ(select(BANK_REQ_COMMONBANK), ""); // selected already
  bankTrackForget(~0ull);
  EXPECT_EQ(select(BANK_REQ_COMMONBANK), "\tmovlb 3\t; select bank3\n");
}

// Enhanced mid-range in a __minqcg function: the save area's bank is
// selected forced once; the oldbanking switch turns the tracking off.
TEST(WriterBank, MinqcgFunctionForcesTheSelectionOnce) {
  for (bool old : {false, true}) {
    setup("K14E", old ? std::vector<std::string>{"--test=oldbanking"} : std::vector<std::string>{});
    cg_symbol *f = sym("_f");
    f->s_type = typeQualify(f->s_type, Q_MINQCG);
    cg_curFunction = f;
    func_saveBank = 0;
    std::string t = select(BANK_REQ_SAVEAREA) + select(BANK_REQ_SAVEAREA);
    if (old)
      EXPECT_EQ(t, "\tmovlb 0\t; select bank0\n");
    else
      EXPECT_EQ(t, "asmopt push\nasmopt off\n\tmovlb 0\t; force select bank0\nasmopt pop\n");
    cg_curFunction = nullptr;
    func_saveBank = BANK_UNKNOWN;
  }
}

// Enhanced mid-range helpers: the FSR high byte and the bank-pair page.
TEST(WriterBank, EnhancedFsrHighAndBankPair) {
  setup("K14E");
  EXPECT_EQ(wd_capture([] { loadFsrHigh(nullptr, 0, 2); }), "\tmovwf fsr1h\t\n");
  EXPECT_EQ(wd_capture([] { loadFsrHigh(nullptr, 0, 1); }), "\tclrf fsr1h\t\n");
  EXPECT_EQ(wd_capture([] { loadBankPair(3); }), "\tmovlw 1\t; select bank3/4\n");
  EXPECT_EQ(wd_capture([] { loadBankPair(1); }), "");
  EXPECT_EQ(wd_capture([] { loadBankPair(BANK_COMMON); }), "");
  EXPECT_EQ(select(2), "\tmovlb 2\t; select bank2\n");
  EXPECT_EQ(select(2), "");
  EXPECT_EQ(currentBank(), 2);
}

// Mid-range indirect bank: IRP follows bit 1 of the bank, written once.
TEST(WriterBank, MidrangeIndirectBank) {
  setup("K14M4");
  EXPECT_EQ(wd_capture([] { selectIndirectBank(2); }), "\tbsf\tstatus, 7\t;select IRP bank2\n");
  EXPECT_EQ(wd_capture([] { selectIndirectBank(3); }), "");
  EXPECT_EQ(wd_capture([] { selectIndirectBank(1); }), "\tbcf\tstatus, 7\t;select IRP bank1\n");
  EXPECT_EQ(wd_capture([] { selectIndirectBank(BANK_UNKNOWN); }), "");
}
