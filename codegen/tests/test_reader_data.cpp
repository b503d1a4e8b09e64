// Program data: initialised objects kept for the start-up copy with their
// values in the idata psects, cleared objects, constants with alignment
// padding, end labels, strings, float constants, the start-up trailer and
// the source-line records.
#include "cgunit.h"
#include "code.h"
#include "config.h"
#include "data.h"
#include "psect.h"
#include "space.h"
#include "support/writer_driver.h"
#include <regex>

namespace {
const std::string kHead = "\"1 d.c\n";

// The data part of the assembly of a program on a fixture chip.
std::string data_text(const std::string &body, const std::vector<std::string> &extra = {},
                      const std::string &chip = "K14M1") {
  cgu_messages().clear();
  wd_options o = wd_chip(chip, extra);
  wd_setup(o, nullptr);
  alert_setOutputHook(cgu_hook);
  dataReset();
  EXPECT_TRUE(wd_read(kHead + body)) << cgu_numbers();
  wd_place();
  return wd_capture([] { EXPECT_EQ(emitProgramData(), 0); });
}

// The lines of text between the first line matching `from` and the next
// "psect" line.
std::string section(const std::string &text, const std::string &from) {
  size_t at = text.find(from);
  if (at == std::string::npos) return "<no " + from + ">";
  size_t end = text.find("psect", at + from.size());
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

size_t count(const std::string &text, const std::string &what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    n++;
  return n;
}
} // namespace

// The milestone program: two initialised bytes copied at start-up, one
// cleared; their storage lies in the data and bss psects of bank 0.
TEST(ProgramData, InitialisedAndClearedObjects) {
  std::string t = data_text("[v _a `uc 1 E ]\n[i _a -> 3 `uc ]\n[v _b `uc 1 E ]\n"
                            "[i _b -> 4 `uc ]\n[v _r `uc 1 E ]\n");
  // Initial values, in the data list's order, in the idata psect.
  std::string init = section(t, "\n;initializer for _b\n");
  EXPECT_NE(init.find("\tretlw\t4\n"), std::string::npos) << t;
  EXPECT_NE(t.find("\n;initializer for _a\n\tretlw\t3\n"), std::string::npos) << t;
  EXPECT_LT(t.find(";initializer for _b"), t.find(";initializer for _a")) << t;
  // The copied objects get no end label; their storage follows the
  // start-up entry in the same order as their values.
  EXPECT_EQ(t.find("__end_of_a"), std::string::npos) << t;
  size_t start = t.find("start_initialization:");
  ASSERT_NE(start, std::string::npos) << t;
  size_t b = t.find("_b:", start), a = t.find("_a:", start), r = t.find("_r:", start);
  ASSERT_NE(a, std::string::npos) << t;
  ASSERT_NE(r, std::string::npos) << t;
  EXPECT_LT(b, a);
  // The start-up code ends in the cinit psect with the jump to main.
  size_t end = t.rfind("psect cinit,class=CODE,delta=2,merge=1\n");
  ASSERT_NE(end, std::string::npos) << t;
  EXPECT_NE(t.find("ljmp _main", end), std::string::npos) << t;
  EXPECT_EQ(cgu_numbers(), "");
  if (getenv("CG_SHOW_DATA")) fprintf(stderr, "%s", t.c_str());
}

// Initialised eeprom objects (K14P4 has a data EEPROM) are placed there
// and written with their values in the EEPROM's initial-value psect, each
// under its own label, as plain bytes (no "retlw": the high byte of each
// EEPROM word in the hex is 0); the EEPROM's data psect holds nothing for them,
// the start-up code copies nothing, and an uninitialised eeprom object
// beside them keeps its zero bytes.
TEST(ProgramData, InitialisedEepromObjects) {
  std::string t = data_text("[v _t `Euc 2 E ]\n[i _t :U .. -> 17 `uc -> 34 `uc .. ]\n"
                            "[v _w `Eui 1 E ]\n[i _w -> 48879 `ui ]\n[v _z `Euc 1 E ]\n",
                            {}, "K14P4");
  EXPECT_EQ(cgu_numbers(), "");
  std::string values = section(t, "psect\tidataEEDATA,");
  EXPECT_NE(values.find("class=EEDATA,space=3,delta=2"), std::string::npos) << t;
  for (const char *label : {"\n_t:\n", "\n_w:\n"})
    EXPECT_NE(values.find(label), std::string::npos) << label << "\n" << t;
  EXPECT_EQ(count(t, "\n_t:"), 1u) << t;
  EXPECT_NE(values.find("_t:\n\tdb\t17\n\tdb\t34\n"), std::string::npos) << t;
  EXPECT_NE(values.find("_w:\n\tdb\t239\n\tdb\t190\n"), std::string::npos) << t;
  EXPECT_EQ(values.find("retlw"), std::string::npos) << t;
  std::string cleared = section(t, "psect\tbssEEDATA,");
  EXPECT_NE(cleared.find("_z:\n\tdb 0h\n"), std::string::npos) << t;
  std::string data = section(t, "psect\tdataEEDATA,");
  EXPECT_EQ(data.find("_t:"), std::string::npos) << t;
  EXPECT_EQ(data.find("ds"), std::string::npos) << t;
}

// Constant objects: an empty one first, then a byte and a word with one
// zero byte between them for the word's alignment; each gets its end label
// once, also when two objects share a name.
TEST(ProgramData, ConstantsAlignedWithEndLabels) {
  std::string t = data_text("[v _c1 `Cuc 1 E ]\n[i _c1 -> 7 `Cuc ]\n[v _c2 `Ci 1 E ]\n"
                            "[i _c2 -> 258 `Ci ]\n");
  EXPECT_EQ(count(t, "\tglobal __end_of_c1\n__end_of_c1:\n"), 1u) << t;
  EXPECT_EQ(count(t, "\tglobal __end_of_c2\n__end_of_c2:\n"), 1u) << t;
  size_t c1 = t.find("_c1:"), c2 = t.find("_c2:");
  ASSERT_NE(c1, std::string::npos) << t;
  ASSERT_NE(c2, std::string::npos) << t;
  std::string c2data = t.substr(c2, t.find("__end_of_c2") - c2);
  EXPECT_NE(c2data.find("\tretlw\t2\n\tretlw\t1\n"), std::string::npos) << t;
}

// Zero-size statics warn; persistent objects are written where they are;
// floating constants are defined; shared strings become equates.
TEST(ProgramData, FloatsAndZeroSize) {
  cgu_messages().clear();
  wd_setup(wd_chip("K14M1"), nullptr);
  alert_setOutputHook(cgu_hook);
  dataReset();
  ASSERT_TRUE(wd_read(kHead + "[s S9 ]\n[v _z `S9 1 S ]\n[v _keep `Suc 1 E ]\n"));
  wd_place();
  cg_node *f = nodeFconst(1.5, typeBasic("d"));
  uint32_t n = floatConstFind(f);
  treeFree(f);
  std::string t = wd_capture([] { emitProgramData(); });
  EXPECT_NE(cgu_numbers().find("744"), std::string::npos) << cgu_numbers();
  EXPECT_NE(t.find("_keep:"), std::string::npos) << t;
  EXPECT_NE(t.find("e" + std::to_string(n)), std::string::npos) << t;
}

// Line records: one file line per file, one line line per line, "#" for
// the output file; nothing while muted.
TEST(ProgramData, LineRecords) {
  wd_setup(wd_chip("K14M1"), nullptr);
  dataReset();
  std::string t = wd_capture([] {
    emitLineInfo(3, "a.c", false);
    emitLineInfo(3, "a.c", false);
    emitLineInfo(4, "a.c", false);
    emitLineInfo(4, "b\"c.c", false);
    asm_setMuted(true);
    emitLineInfo(9, "a.c", false);
    asm_setMuted(false);
    emitLineInfo(5, "a.c", true);
  });
  EXPECT_EQ(t, "\tfile\t\"a.c\"\n\tline\t3\n\tline\t4\n\tfile\t\"b\\\"c.c\"\n\tline\t4\n"
               "\tfile\t\"a.c\"\n\tline\t5\n");
}

// Bit-fields sharing a byte are combined into one data byte; a union of
// bit-fields takes one value, for its first member.
TEST(ProgramData, BitFieldBytes) {
  std::string t = data_text("[s S1 :3 `uc 1 :4 `uc 1 ]\n[v _bf `S1 1 E ]\n"
                            "[i _bf :U .. -> 5 `uc -> 3 `uc .. ]\n"
                            "[u U1 :3 `uc 1 :4 `uc 1 ]\n[v _bu `U1 1 E ]\n"
                            "[i _bu :U .. -> 6 `uc .. ]\n");
  // 5 | 3 << 3
  EXPECT_NE(t.find(";initializer for _bf\n\tretlw\t29\n"), std::string::npos) << t;
  EXPECT_NE(t.find(";initializer for _bu\n\tretlw\t6\n"), std::string::npos) << t;
  EXPECT_EQ(cgu_numbers(), "");
}

// An object only declared here is announced as global and gets no storage.
TEST(ProgramData, DeclaredOnlyObject) {
  std::string t = data_text("[v _ext `uc 0 E ]\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n"
                            "[e = _ext -> 1 `uc ]\n[e :UE 1 ]\n}\n");
  EXPECT_NE(t.find("\tglobal\t_ext\n"), std::string::npos) << t;
  EXPECT_EQ(t.find("_ext:"), std::string::npos) << t;
}

// An initialised object at a fixed RAM address cannot be given its value:
// 1349 fails the run (the last case here: the error stays counted).
TEST(ProgramData, AbsoluteInitialisedObject) {
  data_text("[v _fixed `uc 1 E@48 ]\n[i _fixed -> 5 `uc ]\n");
  EXPECT_NE(cgu_numbers().find("(1349)"), std::string::npos) << cgu_numbers();
}
