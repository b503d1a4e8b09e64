// Pointer kinds: sizes of the table rows, the class check and both bank
// maps at their range edges.
#include "pointers.h"
#include <gtest/gtest.h>

TEST(Pointers, TableRowsAndSizes) {
  // Ids start at 1 and the table at 0, so the row of an id is at id - 1. A row added out of order
  // would shift the lookup of those behind it.
  for (uint32_t id = PTR_START; id <= PTR_END; id++)
    EXPECT_EQ(qv8_pointers[id - 1].ptr_id, id);
  struct {
    uint32_t id, size;
  } const cases[] = {{1, 1},  {2, 2},  {3, 3},  {4, 1},  {24, 1}, {25, 2}, {26, 2},
                     {27, 1}, {31, 1}, {32, 2}, {33, 3}, {34, 2}, {35, 2}, {36, 3},
                     {37, 2}, {38, 3}, {39, 2}, {40, 1}, {55, 1}};
  for (const auto &c : cases)
    EXPECT_EQ(ptr_getSize(c.id), c.size) << c.id;
}

// Only 1 to 3 are classes and are returned as they are; 0 stands for anything else.
TEST(Pointers, ClassCheck) {
  EXPECT_EQ(ptr_checkClass(1), 1u);
  EXPECT_EQ(ptr_checkClass(2), 2u);
  EXPECT_EQ(ptr_checkClass(3), 3u);
  EXPECT_EQ(ptr_checkClass(0), 0u);
  EXPECT_EQ(ptr_checkClass(4), 0u);
}

TEST(Pointers, BankMaps) {
  struct {
    // Two banks share a pair: bank / 2 + 4 up to 31, so 7 gives 7, and bank / 2 + 24 from 32 to
    // 63, so 63 gives 55. Eight banks share an octet, bank / 8 + 20, but only up to 31. Beyond the
    // ranges the answer is 0.
    uint32_t bank, pair, octet;
  } const cases[] = {{0, 4, 20},   {1, 4, 20},   {2, 5, 20},   {7, 7, 20},         {8, 8, 21},
                     {30, 19, 23}, {31, 19, 23}, {32, 40, 0},  {33, 40, 0},        {62, 55, 0},
                     {63, 55, 0},  {64, 0, 0},   {1000, 0, 0}, {0xffffffffu, 0, 0}};
  for (const auto &c : cases) {
    EXPECT_EQ(ptr_bankPairId(c.bank), c.pair) << c.bank;
    EXPECT_EQ(ptr_bankOctetId(c.bank), c.octet) << c.bank;
    EXPECT_EQ(ptr_kindForBank(c.bank), c.pair);
    EXPECT_EQ(ptr_kindForBank12(c.bank), c.octet);
  }
}
