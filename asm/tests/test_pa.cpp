// The CRC-32 of procedural abstraction's keys.
#include "pa.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>
#include <zlib.h>

TEST(ProceduralAbstraction, Crc32) {
  EXPECT_EQ(pa_crc32(0xFFFFFFFFu, "123456789", 9), 0x340BC6D9u);
  EXPECT_EQ(pa_crc32(0xFFFFFFFFu, "", 0), 0xFFFFFFFFu);
  // Without the final inversion: zlib's CRC-32 inverted, for any bytes,
  // also when computed in pieces.
  srand(7);
  for (int round = 0; round < 50; round++) {
    std::vector<unsigned char> buf((size_t)(rand() % 300));
    for (auto &b : buf)
      b = (unsigned char)rand();
    uint32_t want = (uint32_t)crc32(0, buf.data(), (uInt)buf.size()) ^ 0xFFFFFFFFu;
    EXPECT_EQ(pa_crc32(0xFFFFFFFFu, buf.data(), buf.size()), want);
    size_t half = buf.size() / 2;
    uint32_t part = pa_crc32(0xFFFFFFFFu, buf.data(), half);
    EXPECT_EQ(pa_crc32(part, buf.data() + half, buf.size() - half), want);
  }
}
