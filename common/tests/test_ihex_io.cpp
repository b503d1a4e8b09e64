// Intel HEX reading and writing: record rules, address bases, errors by
// line, and the writer's record boundaries in every format.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ihex/hexerr.h"
#include "ihex/ihexio.h"

namespace {

FILE *textStream(const std::string &s) {
  FILE *f = tmpfile();
  fputs(s.c_str(), f);
  rewind(f);
  return f;
}

std::string written(hex_data *d, uint32_t mode, bool *ok = nullptr) {
  FILE *f = tmpfile();
  bool r = ihex_write(d, f, mode);
  if (ok) *ok = r;
  rewind(f);
  std::string s;
  int c;
  while ((c = fgetc(f)) != EOF)
    s += (char)c;
  fclose(f);
  return s;
}

struct ReadCase {
  const char *text;
  bool ok;
  std::vector<uint32_t> codes; // recorded, in order
  std::vector<uint32_t> lines; // line argument of each
};

} // namespace

TEST(IhexRead, ErrorsByLine) {
  const ReadCase cases[] = {
      {":020010001234A8\n:00000001FF\n", true, {}, {}},
      {":020010001234A8\n\n:00000001FF\n", false, {HEX_EREADHEX}, {2}},
      // qvimage's output ends with an empty line after the end record.
      {":020010001234A8\n:00000001FF\n\n", true, {}, {}},
      {":020010001234A8\n:00000001FF\n\n:01000100\n", false, {HEX_EREADHEX}, {4}},
      {":000000 1FF\n:00000001FF\n", false, {HEX_EBADCHAR}, {1}},
      {":02001000123GA8\n:00000001FF\n", false, {HEX_EBADCHAR}, {1}},
      {":030010001234A8\n:00000001FF\n", false, {HEX_EREADHEX}, {1}},
      {":020010001234A9\n:00000001FF\n", false, {HEX_ECHECKSUM}, {1}},
      {":00000006FA\n:00000001FF\n", false, {HEX_EUNKNOWNREC}, {1}},
      {":020010001234A8\n", false, {HEX_ENOEOF}, {0}},
      {":0100000004FB\n:00000001FF\n:01000100\n", false, {HEX_EREADHEX}, {3}},
      {":0400000300001234B3\n:0400000300011234B2\n:00000001FF\n", false, {HEX_ECSCONFLICT}, {2}},
  };
  hex_data *d = hex_new();
  for (const ReadCase &c : cases) {
    hex_clearErrors();
    FILE *f = textStream(c.text);
    EXPECT_EQ(ihex_read(d, f), c.ok) << c.text;
    std::vector<uint32_t> codes, lines;
    for (uint32_t i = 0; i < hex_errorCount(); i++) {
      codes.push_back(hex_getError(i).code);
      lines.push_back(hex_getError(i).arg1);
    }
    EXPECT_EQ(codes, c.codes) << c.text;
    EXPECT_EQ(lines, c.lines) << c.text;
    fclose(f);
  }
  hex_free(d);
}

TEST(IhexRead, BasesWrapAndOffsets) {
  hex_data *d = hex_new();
  // After a type-02 record the segment wraps; after a type-04 it carries on.
  FILE *f = textStream(
      ":020000021000EC\n:02FFFF00AABB9B\n:020000040001F9\n:02FFFF00CCDD57\n:00000001FF\n");
  hex_clearErrors();
  ASSERT_TRUE(ihex_read(d, f));
  fclose(f);
  hex_mem *m = hexdata_getMem(d);
  EXPECT_EQ(hex_getByte(m, 0x1FFFF), 0xAA);
  EXPECT_EQ(hex_getByte(m, 0x10000), 0xBB);
  EXPECT_EQ(hex_getByte(m, 0x1FFFF + 0x10000 - 0x10000), 0xAA);
  EXPECT_EQ(hex_getByte(m, 0x20000), 0xDD);

  // A negative offset is tested on every byte: here the second one wraps
  // lower in its segment and would fall below 0.
  ihex_readspec *rs = ihex_readspec_new();
  ihex_readspec_setOffset(rs, -0x11);
  f = textStream(":020000020001FB\n:02FFFF00AABB9B\n:00000001FF\n");
  hex_clearErrors();
  EXPECT_FALSE(ihex_readSpecd(d, f, rs));
  EXPECT_EQ(hex_errno(), (uint32_t)HEX_EBELOWZERO);
  fclose(f);
  ihex_readspec_free(rs);
  hex_free(d);
}

TEST(IhexWrite, FormatsAndBoundaries) {
  hex_data *d = hex_new();
  hex_mem *m = hexdata_getMem(d);
  for (int i = 0; i < 20; i++)
    hex_putByte(m, 0xFFF8 + i, (uint8_t)i);
  struct Case {
    uint32_t mode;
    bool ok;
    const char *middle;
  } cases[] = {{0, false, nullptr}, {1, true, ":020000021000EC"}, {2, true, ":020000040001F9"}};
  for (const Case &c : cases) {
    hex_clearErrors();
    bool ok;
    std::string s = written(d, c.mode, &ok);
    EXPECT_EQ(ok, c.ok);
    if (!c.ok) {
      EXPECT_EQ(s, "");
      EXPECT_EQ(hex_getError(0).code, (uint32_t)HEX_EHEX);
      continue;
    }
    EXPECT_EQ(s.substr(0, 9), ":08FFF800");
    EXPECT_NE(s.find(std::string("\n") + c.middle + "\n:0C000000"), std::string::npos) << s;
  }

  // Breaks start records; an empty image is its start record and the end.
  hex_data *e = hex_new();
  hex_setStartLinear(e, 0x8000);
  hex_clearErrors();
  EXPECT_EQ(written(e, 3), ":040000050000800077\n:00000001FF\n");
  hex_setStartSegment(e, 0x1234, 0x5678);
  EXPECT_EQ(written(e, 1), ":0400000312345678E5\n:00000001FF\n");
  EXPECT_EQ(hex_getError(hex_errorCount() - 1).arg1, 4u); // EIP dropped under INHX16
  hex_mem *em = hexdata_getMem(e);
  for (int i = 0; i < 12; i++)
    hex_putByte(em, i, 0x11);
  hex_addBreak(e, 5);
  hex_clearStartLinear(e);
  hex_clearStartSegment(e);
  EXPECT_EQ(written(e, 2), ":050000001111111111A6\n:07000500111111111111117D\n:00000001FF\n");
  hex_free(e);
  hex_free(d);
}
