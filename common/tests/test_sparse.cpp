#include <gtest/gtest.h>

#include "sparse.h"

static void *P(uintptr_t n) {
  return reinterpret_cast<void *>(n);
}

TEST(SparseMatrix, CellsAreKeyedByAllCoordinates) {
  SparseMatrix *m = matrix_new(2);
  EXPECT_EQ(matrix_set(m, P(1), uint64_t(3), uint64_t(5)), nullptr);
  EXPECT_EQ(matrix_get(m, uint64_t(3), uint64_t(5)), P(1));
  EXPECT_EQ(matrix_get(m, uint64_t(5), uint64_t(3)), nullptr); // same coordinate sum
  EXPECT_EQ(matrix_set(m, P(2), uint64_t(3), uint64_t(5)), P(1));
  // Coordinates whose difference is a multiple of 2^32 are other cells.
  uint64_t far = uint64_t(1) << 32;
  EXPECT_EQ(matrix_set(m, P(3), far, uint64_t(0)), nullptr);
  EXPECT_EQ(matrix_set(m, P(4), uint64_t(0), far), nullptr);
  EXPECT_EQ(matrix_get(m, far, uint64_t(0)), P(3));
  EXPECT_EQ(matrix_get(m, uint64_t(0), uint64_t(0)), nullptr);
  // A cell set to null stays a cell but reads as null.
  matrix_set(m, nullptr, uint64_t(1), uint64_t(1));
  matrix_set(m, P(5), uint64_t(0), uint64_t(1));
  matrix_set(m, P(6), uint64_t(1), uint64_t(0));
  // Order: coordinate sum, then the last coordinate back to the first.
  Vector *v = matrix_values(m);
  void *expect[] = {P(3), P(4), P(6), P(5), nullptr, P(2)};
  ASSERT_EQ(vec_size(v), 6u);
  for (uint32_t i = 0; i < 6; i++)
    EXPECT_EQ(vec_elementAt(v, i), expect[i]) << i;
  vec_destroy(v);
  matrix_clear(m);
  EXPECT_EQ(matrix_get(m, uint64_t(3), uint64_t(5)), nullptr);
  matrix_set(m, P(7), uint64_t(3), uint64_t(5));
  EXPECT_EQ(matrix_get(m, uint64_t(3), uint64_t(5)), P(7));
  matrix_destroy(m);
}
