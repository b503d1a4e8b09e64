// The number syntax of the options.
#include <gtest/gtest.h>

#include "number.h"

namespace {

struct Case {
  const char *text;
  bool ok;
  uint32_t value;
  unsigned used; // characters consumed
};

// A refused number leaves both the pointer and the value as they were, with one exception:
// 100000000h does not fit 32 bits and fails, yet all ten characters are consumed. Parsing stops at
// the first character that cannot belong, so "0X1f," uses 4 and leaves the comma.
TEST(Number, Table) {
  const Case cases[] = {
      {"0x400", true, 0x400, 5},   {"400h", true, 0x400, 4}, {"1024", true, 1024, 4},
      {"1FF", false, 0, 0},        {"17o", true, 15, 3},     {"17Q", true, 15, 3},
      {"12d", true, 12, 3},        {"19o", false, 0, 0},     {"FFFFFFFFh", true, 0xFFFFFFFF, 9},
      {"100000000h", true, 0, 10}, {"x", false, 0, 0},       {"0X1f,", true, 0x1F, 4},
      {"7-", true, 7, 1},          {"", false, 0, 0},
  };
  for (const Case &c : cases) {
    const char *p = c.text;
    // No row expects 12345, so finding it afterwards shows that a failed parse stored nothing.
    uint32_t v = 12345;
    EXPECT_EQ(parse_number(&p, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    } else {
      EXPECT_EQ(v, 12345u) << c.text;
    }
    EXPECT_EQ((unsigned)(p - c.text), c.used) << c.text;
  }
}

} // namespace
