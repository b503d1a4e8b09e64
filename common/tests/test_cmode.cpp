// Compatibility modes: every key selects its own bit, an unknown or
// wrongly cased key selects none, and cmode_mask keeps only the current
// bit of the low byte.
#include <gtest/gtest.h>

#include "cmode.h"

TEST(Cmode, KeysAndMask) {
  const struct {
    const char *key;
    uint32_t bit;
  } rows[] = {{"qrx", 1},     {"y18", 2},    {"y18e", 4}, {"vasmo", 8},
              {"vlinko", 16}, {"vlibo", 32}, {"jxi", 64}, {"iar", 128}};
  for (const auto &r : rows) {
    EXPECT_EQ(cmode_parse(r.key), r.bit) << r.key;
    EXPECT_EQ(cmode_get(), r.bit);
    EXPECT_NE(cmode_name(), nullptr);
    EXPECT_EQ(cmode_mask(0xff), r.bit);
    EXPECT_EQ(cmode_mask(0x300 | r.bit), 0x300 | r.bit);
    EXPECT_EQ(cmode_mask(0xff & ~r.bit), 0u);
  }
  cmode_parse("jxi");
  EXPECT_STREQ(cmode_name(), "JXI C Interface");
  for (const char *bad : {"QRX", "y1", "", "jxi "}) {
    EXPECT_EQ(cmode_parse(bad), 0u) << bad;
    EXPECT_EQ(cmode_name(), nullptr);
    EXPECT_EQ(cmode_mask(0x1ff), 0x100u);
  }
}
