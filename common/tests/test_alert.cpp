#include <gtest/gtest.h>

#include "alert.h"

TEST(Xmalloc, ReturnsZeroedBlocks) {
  auto *p = static_cast<unsigned char *>(xmalloc(64));
  for (int i = 0; i < 64; i++) EXPECT_EQ(p[i], 0);
  free(p);
}
