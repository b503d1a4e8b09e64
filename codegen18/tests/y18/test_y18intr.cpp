// The interrupt module's chip answers and code pieces, as exact text: the
// interrupt-status register and the compiler's flag byte, the vector-table
// base set-up, the vector code and the software-stack moves.
#include "../capture18.h"
#include "../core/asmtext18.h"
#include "cfgdata.h"
#include "chipopt18.h"
#include "compat18.h"
#include "errata18.h"
#include "intr.h"
#include "intspec.h"
#include "optim/optim.h"
#include "y18intr.h"
#include "y18run.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace {
using namespace y18test;

// The flag location is the chip's INTSTAT register only when it lies in
// the access bank (K18V's at 4D7h does not): otherwise the compiler's
// int$flags byte.  The register's name is declared once.
TEST(Y18Intr, InterruptStatusRegisterOrFlagByte) {
  {
    Y18Run run("qrx", "K18V");
    EXPECT_FALSE(y18intr_hasIntStatReg());
    EXPECT_EQ(y18intr_intStatRegName(), nullptr);
    EXPECT_EQ(y18intr_intStatBit(4), 0u);
    EXPECT_STREQ(y18intr_intStatBitInsn(0, 1), "btfss int$flags,1,c");
  }
  Y18Run run("qrx", "K18V");
  static uint32_t accessStat[] = {0xFD7, 7, 6};
  uint32_t *keep = const_cast<chipinfo_t *>(writer_chip)->intstat;
  const_cast<chipinfo_t *>(writer_chip)->intstat = accessStat;
  EXPECT_TRUE(y18intr_hasIntStatReg());
  EXPECT_EQ(y18intr_intStatBit(4), 7u);
  EXPECT_EQ(y18intr_intStatBit(2), 6u);
  std::string text = asmText18([] {
    const char *a = y18intr_intStatRegName(), *b = y18intr_intStatRegName();
    EXPECT_STREQ(a, "INTSTAT_ADDR");
    EXPECT_STREQ(b, "INTSTAT_ADDR");
  });
  EXPECT_EQ(text, "global INTSTAT_ADDR\nINTSTAT_ADDR equ (0xfd7 & 0xff)\n");
  static const char *const want[] = {"btfss INTSTAT_ADDR,7,c", "btfsc INTSTAT_ADDR,7,c",
                                     "bcf INTSTAT_ADDR,7,c", "bsf INTSTAT_ADDR,7,c"};
  for (int k = 0; k < 4; k++)
    EXPECT_STREQ(y18intr_intStatBitInsn(k, 7), want[k]);
  const_cast<chipinfo_t *>(writer_chip)->intstat = keep;
}

// The base registers in the access bank take ",c" and no bank selection;
// in banked RAM one movlb per change of bank.
TEST(Y18Intr, VectorTableBaseSetUp) {
  struct {
    uint32_t regs[3];
    const char *stores;
  } rows[] = {
      {{0xF6D, 0xF6E, 0xF6F},
       "\tmovlw\t(ivt >> 0) & 0xff\n\tmovwf\t(IVTBASEL & 0xff),c\n"
       "\tmovlw\t(ivt >> 8) & 0xff\n\tmovwf\t(IVTBASEH & 0xff),c\n"
       "\tmovlw\t(ivt >> 16) & 0xff\n\tmovwf\t(IVTBASEU & 0xff),c\n"},
      {{0x45D, 0x55E, 0x55F},
       "\tmovlb\t4\n\tmovlw\t(ivt >> 0) & 0xff\n\tmovwf\t(IVTBASEL & 0xff)\n"
       "\tmovlb\t5\n\tmovlw\t(ivt >> 8) & 0xff\n\tmovwf\t(IVTBASEH & 0xff)\n"
       "\tmovlw\t(ivt >> 16) & 0xff\n\tmovwf\t(IVTBASEU & 0xff)\n"},
  };
  for (const auto &r : rows) {
    Y18Run run("qrx", "K18V");
    code_init();
    uint32_t regs[6] = {r.regs[0], r.regs[1], r.regs[2], 0, 0, 0};
    uint32_t *keep = const_cast<chipinfo_t *>(writer_chip)->ivtbase;
    const_cast<chipinfo_t *>(writer_chip)->ivtbase = regs;
    std::string text = asmText18([] { y18intr_emitIvtBaseSetup("ivt"); });
    char equ[160];
    snprintf(equ, sizeof equ,
             "global  IVTBASEL, IVTBASEH, IVTBASEU\nIVTBASEL equ 0x%X\nIVTBASEH equ "
             "0x%X\nIVTBASEU equ 0x%X\n",
             r.regs[0], r.regs[1], r.regs[2]);
    std::string head = ";\n; Setup IVTBASE\n;\n";
    ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
    size_t g = text.find("global  IVTBASEL");
    ASSERT_NE(g, std::string::npos) << text;
    EXPECT_NE(text.find("psect\tcinit"), std::string::npos) << text;
    EXPECT_EQ(text.substr(g), std::string(equ) + r.stores);
    const_cast<chipinfo_t *>(writer_chip)->ivtbase = keep;
  }
  // Without an IVTBASE record nothing is written.
  Y18Run run("qrx", "K18BIG");
  EXPECT_EQ(asmText18([] { y18intr_emitIvtBaseSetup("ivt"); }), "");
}

// A high-priority vector jumps, or under the shadow-register erratum
// calls with the fast flag; a low-priority one always jumps.
TEST(Y18Intr, VectorCode) {
  struct {
    uint64_t errata;
    bool high;
    const char *text;
  } rows[] = {
      {0, true, "\tglobal\t_isr\n\tgoto\t_isr\n"},
      {ERRATA_FASTINTS, true, "\tglobal\t_isr\n\tcall\t_isr,f\t;refresh shadow registers\n"},
      {ERRATA_FASTINTS, false, "\tglobal\t_isr\n\tgoto\t_isr\n"},
      {0, false, "\tglobal\t_isr\n\tgoto\t_isr\n"},
  };
  for (const auto &r : rows) {
    Y18Run run("qrx", "K18BIG");
    chipopt18.errata = r.errata;
    cg_symbol *fn = object("_isr", r.high ? "I(v" : "IL(v", 3);
    fn->s_intspec = isp_new();
    fn->s_intspec->isp_hiPriority = r.high;
    fn->s_intspec->isp_loPriority = !r.high;
    EXPECT_EQ(asmText18([fn] { y18intr_emitVectorJump(fn); }), r.text);
    isp_free(fn->s_intspec);
    fn->s_intspec = nullptr;
    chipopt18.errata = 0;
  }
}

// Up to four bytes move FSR1 by post-increments or -decrements, more by
// adding the count; a pop of 128 bytes is taken, a push of 128 is fatal.
TEST(Y18Intr, SoftwareStackMoves) {
  Y18Run run("qrx", "K18BIG");
  struct {
    int32_t n;
    const char *text;
  } rows[] = {
      {0, ""},
      {4, "movf postinc1,f\nmovf postinc1,f\nmovf postinc1,f\nmovf postinc1,f\n"},
      {-2, "movf postdec1,f\nmovf postdec1,f\n"},
      {5, "movlw low(5)\naddwf fsr1l,f\nmovlw high(5)\naddwfc fsr1h,f\n"},
      {-128, "movlw low(-128)\naddwf fsr1l,f\nmovlw high(-128)\naddwfc fsr1h,f\n"},
  };
  for (const auto &r : rows)
    EXPECT_EQ(asmText18([&r] { adjustSoftStack(r.n); }), r.text) << r.n;
  EXPECT_EXIT(adjustSoftStack(128), testing::ExitedWithCode(1), "1465");
}

// An interrupt function for the table tests: its requests (source
// numbers), the default mark and the table's base.
cg_symbol *isr(const char *name, bool low, std::initializer_list<uint32_t> irqs, bool dflt,
               uint32_t line) {
  cg_symbol *fn = object(name, low ? "IL(v" : "I(v", line);
  fn->s_intspec = isp_new();
  fn->s_intspec->isp_loPriority = low;
  fn->s_intspec->isp_hiPriority = !low;
  fn->s_intspec->isp_default = dflt;
  for (uint32_t r : irqs)
    numset_add(fn->s_intspec->isp_irqs, r);
  numset_add(fn->s_intspec->isp_baseAddrs, 8);
  return fn;
}

// The assignment of interrupt functions to the table at 8 and the table
// written: while the table is in use an entry per source (the default
// function where no function names it), otherwise the two priorities'
// vector code; a request taken twice, a function serving nothing and a
// second function of one priority are errors.
TEST(Y18Intr, VectorTableAssignment) {
  std::string dir = __FILE__;
  dir.resize(dir.rfind('/') + 1);
  struct {
    bool inUse;
    std::vector<cg_symbol *> (*funcs)();
    const char *table, *messages;
  } rows[] = {
      {true,
       [] {
         return std::vector<cg_symbol *>{isr("_a", false, {0}, false, 3),
                                         isr("_b", true, {}, true, 4)};
       },
       "; Vector 0 : SWINT\n\tdw _a >> 2\n; Vector 1 : TMR0\n\tdw _b >> 2\n", ""},
      {true,
       [] {
         return std::vector<cg_symbol *>{isr("_a", false, {1}, false, 3),
                                         isr("_b", true, {1}, false, 4),
                                         isr("_c", true, {}, false, 5)};
       },
       "; Vector 0 : SWINT\n\tdw ivt0x8_undefint >> 2\n; Vector 1 : TMR0\n\tdw _a >> 2\n",
       "(2015)|(2016)|(2020)"},
      {false,
       [] {
         return std::vector<cg_symbol *>{isr("_a", false, {1}, false, 3),
                                         isr("_b", false, {}, false, 4)};
       },
       "\tglobal\t_a\n\tgoto\t_a\n", "(2017)|(2018)"},
  };
  for (const auto &r : rows) {
    Y18Run run("qrx", "K18V");
    code_init();
    cfg_init(cache_string((dir + (r.inUse ? "k18v_ivton" : "k18v_ivtoff") + ".cfgdata").c_str()));
    Capture18 cap;
    Vector *keep = definedFuncs;
    definedFuncs = vec_newDefault();
    for (cg_symbol *fn : r.funcs())
      vec_add(definedFuncs, fn);
    std::string text = asmText18([] { y18intr_writeTables(); });
    std::string said = cap.take();
    EXPECT_NE(text.find(r.table), std::string::npos) << text;
    std::string want = r.messages;
    for (size_t at = 0; !want.empty();) {
      size_t bar = want.find('|', at);
      std::string one = want.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
      EXPECT_NE(said.find(one), std::string::npos) << one << " in " << said;
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    if (want.empty()) EXPECT_EQ(said, "");
    vec_destroy(definedFuncs);
    definedFuncs = keep;
  }
}

// The start-up code selects the lowest table, the one --ivtinit= names
// (2024 for a base without a table), or none.
TEST(Y18Intr, VectorTableBaseChoice) {
  std::string dir = __FILE__;
  dir.resize(dir.rfind('/') + 1);
  struct {
    const char *choice;
    bool setUp;
    const char *message;
  } rows[] = {{nullptr, true, ""}, {"8", true, ""}, {"none", false, ""}, {"10", false, "(2024)"}};
  for (const auto &r : rows) {
    Y18Run run("qrx", "K18V");
    code_init();
    cfg_init(cache_string((dir + "k18v_ivtoff.cfgdata").c_str()));
    if (r.choice) int_setIvtBase(r.choice);
    Capture18 cap;
    Vector *keep = definedFuncs;
    definedFuncs = vec_newDefault();
    vec_add(definedFuncs, isr("_a", false, {}, false, 3));
    std::string text = asmText18([] { y18intr_emitIvtBase(); });
    EXPECT_EQ(text.find("(ivt0x8_base >> 0)") != std::string::npos, r.setUp) << text;
    std::string said = cap.take();
    if (*r.message)
      EXPECT_NE(said.find(r.message), std::string::npos) << said;
    else
      EXPECT_EQ(said, "");
    vec_destroy(definedFuncs);
    definedFuncs = keep;
    int_reset();
  }
}

// The vector table is in use only on a chip that has one and whose
// enabling setting is known to have its value: without configuration
// data it is not.
TEST(Y18Intr, VectorTableInUse) {
  std::string dir = __FILE__;
  dir.resize(dir.rfind('/') + 1);
  for (const char *on : {"on", "off"}) {
    Y18Run run("qrx", "K18V");
    cfg_init(cache_string((dir + "k18v_ivt" + on + ".cfgdata").c_str()));
    EXPECT_EQ(y18intr_ivtInUse(), on[1] == 'n') << on;
    // The answer is worked out once.
    cfg_set_setting_value(cfg_find_setting("MVECEN"), on[1] == 'n' ? 0 : 1);
    EXPECT_EQ(y18intr_ivtInUse(), on[1] == 'n') << on;
  }
  cfg_disable();
  for (const char *chip : {"K18BIG", "K18V"}) {
    Y18Run run("qrx", chip);
    EXPECT_FALSE(y18intr_ivtInUse()) << chip;
  }
}

} // namespace

namespace {
using namespace y18test;

// The high-priority body is split for RAM code coverage exactly when the
// entry splits it: coverage on, no section of its own, and a low-priority
// function or the shadow-register erratum.
TEST(Y18Intr, CoverageSplitsTheHighPriorityBody) {
  struct {
    bool coverage, low;
    uint64_t errata;
    bool split;
  } rows[] = {
      {false, true, 0, false},
      {true, true, 0, true},
      {true, false, 0, false},
      {true, false, ERRATA_FASTINTS, true},
  };
  for (const auto &r : rows) {
    Y18Run run("qrx", "K18BIG");
    Capture18 cap;
    chipopt18.errata = r.errata;
    cg_opt.codecovRam = r.coverage;
    cg_symbol *hi = object("_hi", "I(v", 3);
    checkVarAttrs(hi);
    cg_symbol *lo = object("_lo", "IL(v", 4);
    if (r.low) checkVarAttrs(lo);
    EXPECT_EQ(y18intr_ccovSplitIsrBody(hi), r.split) << r.coverage << r.low << r.errata;
    EXPECT_FALSE(y18intr_ccovSplitIsrBody(lo));
    cg_opt.codecovRam = false;
    chipopt18.errata = 0;
  }
}

} // namespace
