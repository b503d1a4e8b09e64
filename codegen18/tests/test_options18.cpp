// The 18-series command line: condition words (-M, -O letters), -P target
// entries and the errata record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "capture18.h"
#include "chipinfo.h"
#include "chipopt18.h"
#include "errata18.h"
#include "mode18.h"
#include "vector.h"

namespace {

// Checks how command-line words become settings: -M words and -O letters into mode bits, -P
// entries into chipopt18 and the chip record, and errata names into a mask of those used. parseM
// hands over a writable copy of the word and starts from a mode of zero, so the result holds just
// the bits that word set. The -P tests split an argument first and then apply its entries.
// chipopt18 and the errata record are shared between tests, so they are reset before use.
uint32_t parseM(const char *word, std::string *msgs) {
  Capture18 cap;
  char buf[64];
  snprintf(buf, sizeof buf, "%s", word);
  uint32_t mode = 0;
  mode18_parseM(buf, &mode);
  *msgs = cap.take();
  return mode;
}

TEST(Mode18, WordsAndNumbersSetTheirBits) {
  struct {
    const char *word;
    // A number names its bit directly, so 9 gives 1 << 9 = 0x200, the same as IEEE_FLT. Words
    // match in either case.
    uint32_t bits;
  } rows[] = {
      {"IEEE_FLT", 0x200},
      {"ieee_flt", 0x200},
      {"9", 0x200},
      {"LFSROK", 0x800},
      {"lfsrok", 0x800},
      {"NOTREGPAR", 0x10},
      {"EMI_WORD", 0x100000},
      {"20", 0x100000},
      {"4", 0x10},
      {"ERRATA_4000_BOUNDARY", 0x4000},
      {"FORCEBANK", 0x10000},
      {"Speedopt", 0x20000},
  };
  for (auto &r : rows) {
    std::string msgs;
    EXPECT_EQ(parseM(r.word, &msgs), r.bits) << r.word;
    EXPECT_EQ(msgs, "") << r.word;
  }
}

TEST(Mode18, BadWordsAndNumbersAre716) {
  // Bits 0-3 name no word, as 21 and above do not.
  for (const char *w :
       {"SPEED", "21", "2", "0", "3", "32", "99999999999999999999", "", "4x", "KOR14"}) {
    // A rejected word must leave the mode at zero as well as raise the message.
    std::string msgs;
    EXPECT_EQ(parseM(w, &msgs), 0u) << w;
    EXPECT_NE(msgs.find("(716)"), std::string::npos) << w << ": " << msgs;
  }
  std::string msgs;
  parseM("speed", &msgs);
  // The message shows the word in capitals although it was given in lower case.
  EXPECT_NE(msgs.find("\"SPEED\""), std::string::npos) << msgs;
}

TEST(Mode18, OptimisationLettersAndTheTableNames) {
  EXPECT_EQ(mode18_optLetterBits('A'), MODE18_AUTOSTATIC);
  EXPECT_EQ(mode18_optLetterBits('f'), MODE18_SPEEDOPT);
  EXPECT_EQ(mode18_optLetterBits('S'), MODE18_SPACEOPT);
  EXPECT_EQ(mode18_optLetterBits('G'), MODE18_GLOBOPT);
  EXPECT_EQ(mode18_optLetterBits('U'), MODE18_GLOBOPT);
  EXPECT_EQ(mode18_optLetterBits('K'), 0u);
  // The sum of two bits, 0x20000 and 0x40000; the first is the one the word Speedopt sets.
  EXPECT_EQ(MODE18_QUIET_CLEARS, 0x60000u);
  // One word for each bit from 4 to 20, which makes 17.
  EXPECT_EQ(mode18_wordCount, 17u);
  EXPECT_STREQ(mode18_name(7), "AUTOSTATIC");
  EXPECT_EQ(mode18_name(3), nullptr);
  EXPECT_EQ(mode18_name(21), nullptr);
}

// Fixture for the -P entries. Each test starts with cleared settings and a chip whose romtop is
// romsize less one, so a changed size shows up against known values. apply runs both steps on one
// argument and returns the messages; without a chipName it passes a fresh null name, so a chip
// piece is not taken as a second one. Settings stay in place from one apply to the next within a
// test.
struct TargetEntries : ::testing::Test {
  chipinfo_t chip{};
  void SetUp() override {
    chipopt18_reset();
    chip.ramsize = 0x1000;
    chip.romsize = 0x20000;
    chip.romtop = 0x1FFFF;
  }
  // Splits and applies one -P argument; the messages raised.
  std::string apply(const char *arg, const char **chipName = nullptr) {
    Capture18 cap;
    Vector *entries = vec_newDefault();
    const char *name = nullptr;
    chipopt18_splitArg(arg, entries, chipName ? chipName : &name);
    applyChipOptions(&chip, (const char *const *)entries->data, vec_size(entries));
    vec_destroy(entries);
    return cap.take();
  }
};

TEST_F(TargetEntries, EachFormSetsItsSetting) {
  EXPECT_EQ(apply("cp=3,ptr"), "");
  EXPECT_EQ(chipopt18.cpSize, 3u);
  EXPECT_TRUE(chipopt18.fullPointers);
  EXPECT_EQ(apply("cp=4"), ""); // kept as given
  EXPECT_EQ(chipopt18.cpSize, 4u);
  EXPECT_EQ(apply("errata=0x40004"), "");
  // Two bits in one value: 0x40000 and 0x4.
  EXPECT_EQ(chipopt18.errata, ERRATA_LFSR | ERRATA_NVMREG);
  EXPECT_EQ(apply("errata=010"), ""); // leading zero: octal
  // A later errata entry replaces the earlier value instead of adding to it, so nothing of 0x40004
  // is left.
  EXPECT_EQ(chipopt18.errata, 8u);
  EXPECT_EQ(apply("KELVO=257"), "");
  EXPECT_TRUE(chipopt18.debuggerGiven);
  EXPECT_EQ(chipopt18.debugger, 257);
  EXPECT_EQ(apply("ramsize=0x800,romsize=65536"), "");
  EXPECT_EQ(chip.ramsize, 0x800u);
  EXPECT_EQ(chip.romsize, 0x10000u);
  // romtop follows romsize: 65536 bytes end at 0xFFFF.
  EXPECT_EQ(chip.romtop, 0xFFFFu);
}

TEST_F(TargetEntries, SectionPiecesTakeTheirClass) {
  // A sec= entry uses up the next comma piece as its class, and only then does ptr count as an
  // entry of its own.
  EXPECT_EQ(apply("sec=mysection,MYCLASS,ptr"), "");
  // ASSERT stops the test here if the section is missing, before element 0 is read.
  ASSERT_EQ(vec_size(chipopt18.sections), 1u);
  auto *s = (chipopt18_section *)vec_elementAt(chipopt18.sections, 0);
  EXPECT_STREQ(s->name, "mysection");
  EXPECT_STREQ(s->cls, "MYCLASS");
  EXPECT_TRUE(chipopt18.fullPointers); // the class piece is not an entry
}

TEST_F(TargetEntries, MalformedValuesAre680AndChangeNothing) {
  // Gives each setting a value that differs from its reset or fixture value, so a malformed entry
  // that cleared or changed one would be noticed.
  apply("cp=2,errata=0x1,KELVO=5,ramsize=0x800");
  const char *bad[] = {"foo",
                       "errata=zz",
                       "errata=0x",
                       "errata=1x",
                       "errata=-1",
                       "errata= 1",
                       "errata=0x10000000000000000",
                       "cp=",
                       "cp=0x2",
                       "cp=3a",
                       "cp=99999999999",
                       "KELVO=",
                       "KELVO=1e3",
                       "ramsize=0x100000000",
                       "romsize=0x",
                       "sec=x",
                       "sec=x,",
                       "sec=,CLS",
                       "ptrx",
                       "PTR",
                       "Cp=2"};
  for (const char *b : bad) {
    std::string msgs = apply(b);
    EXPECT_NE(msgs.find("(680)"), std::string::npos) << b << ": " << msgs;
    // The first and last positions being equal means that exactly one message was raised.
    EXPECT_EQ(msgs.find("(680)"), msgs.rfind("(680)")) << b;
  }
  EXPECT_EQ(chipopt18.cpSize, 2u);
  EXPECT_EQ(chipopt18.errata, 1u);
  EXPECT_EQ(chipopt18.debugger, 5);
  EXPECT_EQ(chip.ramsize, 0x800u);
  EXPECT_EQ(chip.romtop, 0x1FFFFu);
  EXPECT_EQ(vec_size(chipopt18.sections), 0u);
  EXPECT_FALSE(chipopt18.fullPointers);
}

TEST_F(TargetEntries, TheChipPieceAndItsRedefinition) {
  const char *name = nullptr;
  EXPECT_EQ(apply("KOR18T4520,ptr", &name), "");
  // The KOR prefix is cut off and the rest becomes the chip name.
  EXPECT_STREQ(name, "18T4520");
  EXPECT_TRUE(chipopt18.fullPointers);
  // first already holds a name, so a second chip piece ends the program with status 1, even before
  // any entries are applied.
  EXPECT_EXIT(
      {
        const char *first = "18T4520";
        Vector *e = vec_newDefault();
        chipopt18_splitArg("KOR18T2727", e, &first);
      },
      ::testing::ExitedWithCode(1), "chip \\(18T4520\\) redefined by KOR18T2727");
}

TEST(Errata18, TableAndRecord) {
  // ASSERT guards the fixed indexes 0 and 19 used below, which need 20 rows.
  ASSERT_EQ(errata18_count, 20u);
  EXPECT_STREQ(errata18_table[0].macro, "ERRATA_4000");
  EXPECT_EQ(errata18_table[19].mask, 0x10000u); // the last rows are not ascending
  EXPECT_EQ(errata18_lookup("LFSR")->mask, ERRATA_LFSR);
  // Names are matched without regard to case.
  EXPECT_EQ(errata18_lookup("Bsr63")->mask, ERRATA_BSR63);
  EXPECT_EQ(errata18_lookup("eedat"), nullptr); // the driver's spelling
  errata18_reset();
  // Text without the errata= prefix records nothing and is not an error.
  recordErrataUse("nothing-yet");
  EXPECT_EQ(errata18_used(), 0u);
  recordErrataUse("errata=LFSR");
  EXPECT_EQ(errata18_used(), ERRATA_LFSR);
  recordErrataUse("errata=nosuch");
  recordErrataUse("errata=fetch");
  // Uses add up: the unknown name between the two known ones changes nothing, and the bit from
  // LFSR is still there.
  EXPECT_EQ(errata18_used(), ERRATA_LFSR | ERRATA_FETCH);
  errata18_reset();
  EXPECT_EQ(errata18_used(), 0u);
}

} // namespace
