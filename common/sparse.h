// SparseMatrix: maps a tuple of n 64-bit coordinates to a value and stores
// only the cells that were set.  Cells are ordered by the sum of their
// coordinates, then by the last coordinate back to the first.
#pragma once
#include <cstdint>

#include "skiplist.h"
#include "vector.h"

struct SparseMatrix;

struct MatrixCell {
  SparseMatrix *matrix;
  void *value;
  uint64_t *coords; // n coordinates, allocated with the cell
};

struct SparseMatrix {
  uint32_t n;          // dimensions, at least 1
  SkipList *cells;     // cell records as both key and value
  MatrixCell *scratch; // lookup key
};

SparseMatrix *matrix_new(uint32_t n);
// The coordinates follow as exactly n uint64_t arguments.
void *matrix_get(SparseMatrix *m, ...);
void *matrix_set(SparseMatrix *m, const void *value, ...); // the previous value
Vector *matrix_values(SparseMatrix *m);
void matrix_clear(SparseMatrix *m);
void matrix_destroy(SparseMatrix *m);
