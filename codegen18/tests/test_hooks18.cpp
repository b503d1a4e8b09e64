// The 18-series interrupt answers that do not depend on the program, and
// the legacy dialect's queries as they answer before section records are
// read.
#include "cmode.h"
#include "compat18.h"
#include "intr18.h"
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Intr18, TwoPriorityLevelsAndTheirNames) {
  EXPECT_EQ(intr18_numIntLevels(), 2u);
  EXPECT_TRUE(intr18_intFlagsSupported());
  EXPECT_EQ(intr18_undefVectorFlags(), 16u);
  for (const char *insn : {"movff", "lfsr", "sleep", "reset"})
    EXPECT_TRUE(insnAllowed(insn)) << insn;
  struct {
    uint32_t level;
    const char *name;
  } rows[] = {{0, "main"},
              {1, "low-priority"},
              {2, "high-priority"},
              {3, "interrupt-level 3"},
              {7, "interrupt-level 7"}};
  for (const auto &r : rows)
    EXPECT_EQ(std::string(intr18_levelName(r.level)), r.name) << r.level;
}

TEST(Compat18, TheLegacyModesAndTheQueriesOutsideTheDialect) {
  struct {
    const char *mode;
    bool legacy;
  } rows[] = {{"y18", true}, {"y18e", true}, {"qrx", false}, {"jxi", false}, {"iar", false}};
  for (const auto &r : rows) {
    cmode_parse(r.mode);
    EXPECT_EQ(compat18_legacyMode(), r.legacy) << r.mode;
    // No record is taken yet, so the reader reports 715 for them.
    for (int letter : {'S', 'I', 'Q'})
      EXPECT_FALSE(compat_parseRecord(letter, nullptr)) << r.mode << " " << (char)letter;
    EXPECT_EQ(compat_cmpSections(nullptr, nullptr), 0);
    EXPECT_EQ(compat_absSectionSymbols(), nullptr);
    EXPECT_EQ(compat_symSectionSpace(nullptr), nullptr);
    EXPECT_FALSE(compat_isSectionClass("UDATA"));
  }
  cmode_parse("qrx");
}

} // namespace
