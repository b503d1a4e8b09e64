// The table-pointer width of an 18-series program.
#include <gtest/gtest.h>

#include <string>

#include "capture18.h"
#include "tblptr18.h"

namespace {

const tblptr18_chip kSmallChip = {0xFFFF, 0x2000, false, 2}; // 64 KB: K18X
const tblptr18_chip kBigChip = {0x1FFFF, 0x1000, false, 2};  // 128 KB: K18BIG

TEST(Tblptr18, WidthFromTheEvidence) {
  tblptr18_reset(kSmallChip);
  EXPECT_EQ(activeTblptrBytes(), 0u); // no const data, no reads
  tblptr18_noteConstData(200, 0x1000);
  EXPECT_TRUE(constFitsSmall());
  EXPECT_EQ(activeTblptrBytes(), 1u);
  tblptr18_noteConstData(100, 0x0800); // the size never shrinks
  EXPECT_EQ(activeTblptrBytes(), 1u);
  tblptr18_noteProgramRead();
  EXPECT_EQ(activeTblptrBytes(), 2u); // 64 KB: two bytes vary
  EXPECT_EQ(activeTblptrBytesForPredicates(true), 3u);
  EXPECT_EQ(activeTblptrBytesForPredicates(false), 2u);

  tblptr18_reset(kBigChip);
  tblptr18_noteProgramRead();
  EXPECT_EQ(activeTblptrBytes(), 3u); // above 64 KB
  tblptr18_reset(kBigChip);
  tblptr18_noteConstData(300, 0x1000);
  EXPECT_FALSE(constFitsSmall());
  EXPECT_TRUE(constFitsMedium());
  EXPECT_EQ(activeTblptrBytes(), 2u);
  tblptr18_reset(kBigChip);
  tblptr18_noteConstData(300, 0x12000); // const data above 0xFFFF
  EXPECT_FALSE(constFitsMedium());
  EXPECT_EQ(activeTblptrBytes(), 3u);
}

TEST(Tblptr18, FarAndAbsoluteConstObjectsAndTheLegacyModes) {
  struct {
    const char *what;
    void (*note)(void);
    uint32_t width;
  } rows[] = {
      {"far object", [] { tblptr18_noteFarObject(); }, 3},
      {"switch above 64 KB", [] { tblptr18_noteThreeBytes(); }, 3},
      {"two bytes", [] { tblptr18_noteTwoBytes(); }, 2},
      {"absolute const below 64 KB", [] { tblptr18_noteAbsConst(0x8000); }, 2},
      {"absolute const above 64 KB", [] { tblptr18_noteAbsConst(0x10010); }, 3},
  };
  for (auto &r : rows) {
    tblptr18_reset(kBigChip);
    r.note();
    EXPECT_EQ(activeTblptrBytes(), r.width) << r.what;
  }
  // an absolute const with const data: 2 when the last program-memory
  // address is below 0xFFFF
  tblptr18_reset({0x7FFF, 0x800, false, 2});
  tblptr18_noteAbsConst(0x100);
  tblptr18_noteConstData(10, 0x100);
  EXPECT_EQ(activeTblptrBytes(), 2u);
  // legacy modes: the code-pointer size, or 3 with a far code pointer
  tblptr18_reset({0x1FFFF, 0x1000, true, 2});
  tblptr18_noteProgramRead();
  EXPECT_EQ(activeTblptrBytes(), 2u);
  tblptr18_noteFarCodePointer();
  EXPECT_EQ(activeTblptrBytes(), 3u);
  tblptr18_reset({0x1FFFF, 0x1000, true, 3});
  tblptr18_noteProgramRead();
  EXPECT_EQ(activeTblptrBytes(), 3u);
}

TEST(Tblptr18, FrozenForTheFinalOutput) {
  Capture18 cap;
  tblptr18_reset(kSmallChip);
  tblptr18_noteConstData(20, 0x100);
  tblptr18_freeze();
  EXPECT_TRUE(tblptr18_frozen());
  EXPECT_EQ(activeTblptrBytes(), 1u);
  tblptr18_noteConstData(30, 0x100); // still one byte: no message
  EXPECT_EQ(cap.take(), "");
  tblptr18_noteProgramRead(); // would need two
  EXPECT_EQ(activeTblptrBytes(), 1u);
  std::string msgs = cap.take();
  EXPECT_NE(msgs.find("(1283) illegal table pointer address size 2 (__activetblptr)"),
            std::string::npos)
      << msgs;
  tblptr18_noteTwoBytes(); // no new width: once
  EXPECT_EQ(cap.take(), "");
  tblptr18_noteFarObject();
  EXPECT_NE(cap.take().find("size 3"), std::string::npos);
}

} // namespace
