// Whole qvgen runs of stage-M4 programs written as p-code:
// - programs the eeprom support refuses: the catalogue message, exit
//   status 1 and no assembly file left behind, on the four-page K14P4,
//   which has a data EEPROM (with the staged run-time library);
// - the context save of an interrupt function whose code and callees use
//   FSR, PCLATH and the temporaries btemp+0/+1: its entry saves W, STATUS,
//   FSR, PCLATH and the temporaries, in that order, and its exit restores
//   them in the reverse order (STATUS last before W). The interrupt
//   function's code is a golden per chip (select/m4/ctxsave.*.out,
//   rewritten with CG_REGEN=1 and reviewed as a diff).
#include "cgtest.h"
#include <fstream>
#include <gtest/gtest.h>

namespace {

// A block copy into or out of the EEPROM reached at main line and at
// interrupt level through the expression e (a call of the helper, or a
// structure copy the tree rewrite turns into one); the helper comes from
// the staged run-time library, as in a whole build. It would need a copy
// per level, each running the EEPROM registers.
std::string bothLevels(const char *helper, const char *params, const std::string &e) {
  return "[s S1 `uc 1 `uc 1 `uc 1 ]\n[n S1 S a b c ]\n[v _es `ES1 1 E ]\n[v _rs `S1 1 E ]\n[v " +
         std::string(helper) + " `(v 0 E" + params +
         " ]\n[v _buf `uc 4 E ]\n[v _isr `I(v 1 E ]\n{\n" + "[e :U _isr ]\n[e " + e +
         " ]\n[e :UE 8 ]\n}\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e " + e + " ]\n";
}

// The positions of the texts in s, in order; npos for one not found after
// the one before.
std::vector<size_t> inOrder(const std::string &s, size_t from,
                            const std::vector<std::string> &texts) {
  std::vector<size_t> at;
  for (const std::string &t : texts) {
    from = s.find(t, from);
    at.push_back(from);
    if (from == std::string::npos) break;
  }
  return at;
}

TEST(SelectM4Bad, RefusedEepromUseGivesItsMessageAndNoAssembly) {
  struct Row {
    std::string program;
    const char *message, *text;
  } rows[] = {
      // An eeprom object cannot live on the compiled stack.
      {"[v _main `(v 1 E ]\n{\n[e :U _main ]\n[v _e `Euc 1 A ]\n[e = _e -> 3 `uc ]\n", "(1406)",
       "auto eeprom variables are not supported"},
      // Nor can a bit.
      {"[v _eb `Eb 1 E ]\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e = _eb -> 1 `b ]\n", "(1407)",
       "bit eeprom variables are not supported"},
      // An absolute eeprom object with an initial value.
      {"[v _e `Ec 1 E@16 ]\n[i _e -> 5 `c ]\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n", "(2027)",
       "initialization of absolute variable \"e\" in EEPROM is not supported"},
      // A read through an eeprom pointer whose value has an effect.
      {"[v _tab `Euc 4 E ]\n[v _ep `*Euc 1 E ]\n[v _c `uc 1 E ]\n[v _main `(v 1 E ]\n{\n[e :U "
       "_main ]\n[e = _ep + &U _tab -> 0 `x ]\n[e = _c *U =+ _ep -> 2 `x ]\n",
       "(1137)",
       "#error - eeprom qualified pointers with side effects are not accepted for this "
       "expression"},
      // A structure copied between two eeprom objects (no helper copies
      // EEPROM to EEPROM; it was copied as if both were in RAM).
      {"[s S1 `uc 1 `uc 1 `uc 1 ]\n[n S1 S a b c ]\n[v _es `ES1 1 E ]\n[v _et `ES1 1 E ]\n[v "
       "_main `(v 1 E ]\n{\n[e :U _main ]\n[e = _et _es ]\n",
       "(1137)", "#error - structure copies between eeprom objects are not accepted"},
      // The block copies reached from both levels: called, and as the
      // structure copies into and out of eeprom.
      {bothLevels("___memcpyee", "`uc`*uc`uc",
                  "( ___memcpyee , (. -> 0 `uc , (. &U _buf (. -> 2 `uc"),
       "(1401)",
       "eeprom qualified variables cannot be accessed from both interrupt and mainline code"},
      {bothLevels("___eecpymem", "`*uc`uc`uc",
                  "( ___eecpymem , (. &U _buf , (. -> 0 `uc (. -> 2 `uc"),
       "(1401)",
       "eeprom qualified variables cannot be accessed from both interrupt and mainline code"},
      {bothLevels("___memcpyee", "`uc`*uc`uc", "= _es _rs"), "(1401)",
       "eeprom qualified variables cannot be accessed from both interrupt and mainline code"},
      {bothLevels("___eecpymem", "`*uc`uc`uc", "= _rs _es"), "(1401)",
       "eeprom qualified variables cannot be accessed from both interrupt and mainline code"},
  };
  for (const Row &row : rows) {
    CgDir d;
    std::string in =
        d.write("in.p1",
                std::string("Version 4.0 TAL-ZEN Software Intermediate Code\n[p k_qvcfe_2.40 ]\n") +
                    row.program + "[e :UE 1 ]\n}\n");
    std::vector<std::string> a = cg_chipWords("k14p4");
    a.insert(a.end(), {"-A" + d.path("out.as"), in,
                       cg_stage() + "/kor/lib/kor1x-intlib-qrx-d24-f24-sz.lpp"});
    RunResult r = d.qvgen(a, false);
    EXPECT_EQ(r.status, 1) << row.message << r.err;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(row.text), std::string::npos) << r.err;
    EXPECT_FALSE(cg_exists(d.path("out.as"))) << row.message;
  }
}

TEST(SelectM4Intr, ContextSaveOrderAndGolden) {
  const std::string dir = std::string(CG_SELECT) + "/m4";
  for (const char *chip : {"k14m1", "k14m4"}) {
    CgDir d;
    std::vector<std::string> a = cg_chipWords(chip);
    a.push_back(dir + "/ctxsave.p1");
    a.push_back(d.path("out.as"));
    RunResult r = d.qvgen(a, false);
    ASSERT_EQ(r.status, 0) << chip << "\n" << r.err;
    std::string as = qvtest_readFile(d.path("out.as"));
    size_t b = as.find("\n_isr:\n"), e = as.find("retfie", b);
    ASSERT_NE(b, std::string::npos) << chip;
    ASSERT_NE(e, std::string::npos) << chip;
    std::string isr = as.substr(b + 1, e + 7 - (b + 1));
    std::vector<size_t> saves = inOrder(isr, 0,
                                        {"movwf\tsaved_w", "swapf\tstatus,w", "movf\tfsr,w",
                                         "movf\tpclath,w", "movf\tbtemp+0,w", "ljmp\t_isr"});
    for (size_t p : saves)
      EXPECT_NE(p, std::string::npos) << chip << " saves\n" << isr;
    std::vector<size_t> restores = inOrder(isr, saves.back(),
                                           {"movwf\tbtemp+0", "movwf\tpclath", "movwf\tfsr",
                                            "movwf\tstatus", "swapf\tsaved_w,w", "retfie"});
    for (size_t p : restores)
      EXPECT_NE(p, std::string::npos) << chip << " restores\n" << isr;
    std::string golden = dir + "/ctxsave." + chip + ".out";
    if (getenv("CG_REGEN")) {
      qvtest_writeFile(golden, isr);
      continue;
    }
    EXPECT_EQ(isr, qvtest_readFile(golden)) << chip << " (CG_REGEN=1 rewrites)";
  }
}

} // namespace
