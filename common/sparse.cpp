// SparseMatrix: cells keyed by n 64-bit coordinates, kept in a skip list.
#include "sparse.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "adt.h"

static MatrixCell *matrix_newCell(SparseMatrix *m) {
  MatrixCell *c = static_cast<MatrixCell *>(
      xmalloc(static_cast<uint32_t>(sizeof(MatrixCell) + m->n * sizeof(uint64_t))));
  c->matrix = m;
  c->coords = reinterpret_cast<uint64_t *>(c + 1);
  return c;
}

// Cells hash to the sum of their coordinates' low 32 bits.
static uint32_t matrix_cellHash(const void *key) {
  const MatrixCell *c = static_cast<const MatrixCell *>(key);
  uint32_t h = 0;
  for (uint32_t i = 0; i < c->matrix->n; i++)
    h += static_cast<uint32_t>(c->coords[i]);
  return h;
}

// Coordinates compare from the last back to the first; the first pair that
// differs decides by the low 32 bits of its difference.  Coordinates whose
// difference has zero low bits are still different cells: they are told
// apart by their full values.
static int matrix_cellCompare(const void *key, const void *stored) {
  const MatrixCell *a = static_cast<const MatrixCell *>(key);
  const MatrixCell *b = static_cast<const MatrixCell *>(stored);
  for (uint32_t i = a->matrix->n; i-- > 0;) {
    if (a->coords[i] == b->coords[i]) continue;
    int32_t d = static_cast<int32_t>(static_cast<uint32_t>(a->coords[i] - b->coords[i]));
    if (d) return d;
    return a->coords[i] < b->coords[i] ? -1 : 1;
  }
  return 0;
}

SparseMatrix *matrix_new(uint32_t n) {
  ADT_ASSERT(n >= 1);
  SparseMatrix *m = static_cast<SparseMatrix *>(xmalloc(sizeof(SparseMatrix)));
  m->n = n;
  m->cells = skiplist_new(matrix_cellHash, matrix_cellCompare, nullptr);
  m->scratch = matrix_newCell(m);
  return m;
}

static void matrix_readCoords(SparseMatrix *m, va_list ap) {
  for (uint32_t i = 0; i < m->n; i++)
    m->scratch->coords[i] = va_arg(ap, uint64_t);
}

void *matrix_get(SparseMatrix *m, ...) {
  va_list ap;
  va_start(ap, m);
  matrix_readCoords(m, ap);
  va_end(ap);
  MatrixCell *c = static_cast<MatrixCell *>(skiplist_get(m->cells, m->scratch));
  return c ? c->value : nullptr;
}

void *matrix_set(SparseMatrix *m, const void *value, ...) {
  va_list ap;
  va_start(ap, value);
  matrix_readCoords(m, ap);
  va_end(ap);
  MatrixCell *c = static_cast<MatrixCell *>(skiplist_get(m->cells, m->scratch));
  if (c) {
    void *old = c->value;
    c->value = const_cast<void *>(value);
    return old;
  }
  c = matrix_newCell(m);
  memcpy(c->coords, m->scratch->coords, m->n * sizeof(uint64_t));
  c->value = const_cast<void *>(value);
  skiplist_insert(m->cells, c, c);
  return nullptr;
}

Vector *matrix_values(SparseMatrix *m) {
  Vector *cells = skiplist_values(m->cells);
  Vector *v = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(cells); i++)
    vec_add(v, static_cast<MatrixCell *>(vec_elementAt(cells, i))->value);
  vec_destroy(cells);
  return v;
}

void matrix_clear(SparseMatrix *m) {
  Vector *cells = skiplist_values(m->cells);
  for (uint32_t i = 0; i < vec_size(cells); i++)
    free(vec_elementAt(cells, i));
  vec_destroy(cells);
  skiplist_removeAll(m->cells);
}

void matrix_destroy(SparseMatrix *m) {
  if (!m) return;
  matrix_clear(m);
  free(m->scratch);
  skiplist_destroy(m->cells);
  free(m);
}
