// Vector: growable array of untyped pointers.  The array is allocated at the
// first store and doubles when full; a stack of iterators lets nested loops
// walk one vector.  A vector never owns its elements.
//
// Iteration protocol (the same for bit sets, pointer sets and sets):
//   vec_iterReset(v);
//   while (vec_iterDone(v, vec_iterHasNext(v))) { e = vec_iterNext(v); ... }
// A loop left early calls vec_iterDone(v, 0) itself.
#pragma once
#include <cstdint>

struct VecIterator {
  uint32_t index;    // number of elements handed out
  VecIterator *next; // the iterator below on the stack
};

struct VecDebug;

struct Vector {
  uint32_t count;
  uint32_t capacity;     // 0 while there is no array
  uint32_t initCapacity; // slots of the first array
  VecIterator *iterator; // top of the iterator stack
  void **data;           // null until the first store
  VecDebug *debug;       // master-list entry, or null
};

// Compare of two element slots, as the standard qsort passes them.
typedef int (*VecCompare)(const void *, const void *);

Vector *vec_new_func(uint32_t initCapacity, const char *file, int line);
Vector *vec_newDefault_func(const char *file, int line); // initial capacity 10
Vector *vec_copy_func(Vector *v, const char *file, int line);
#define vec_new(n) vec_new_func((n), __FILE__, __LINE__)
#define vec_newDefault() vec_newDefault_func(__FILE__, __LINE__)
#define vec_copy(v) vec_copy_func((v), __FILE__, __LINE__)

void vec_destroy(Vector *v);
uint32_t vec_add(Vector *v, const void *e);
uint32_t vec_addNotPresent(Vector *v, const void *e);
uint32_t vec_addAll(Vector *v, Vector *n);
uint32_t vec_addAllNotPresent(Vector *v, Vector *n);
void vec_insert(Vector *v, const void *e, uint32_t index);
void vec_move(Vector *v, uint32_t from, uint32_t to);
void vec_setAt(Vector *v, const void *e, uint32_t index);
int vec_remove(Vector *v, const void *e);
int vec_removeAt(Vector *v, uint32_t index);
void vec_removeAll(Vector *v);
void *vec_pop(Vector *v);
void *vec_top(Vector *v);
void *vec_elementAt(Vector *v, uint32_t index);
int32_t vec_indexOf(Vector *v, const void *e);
uint32_t vec_size(const Vector *v);
void vec_sort(Vector *v, VecCompare compare);

void vec_iterReset(Vector *v);
void *vec_iterFirst(Vector *v);
void *vec_iterNext(Vector *v);
void *vec_iterLook(Vector *v);
int vec_iterHasNext(Vector *v);
int vec_iterDone(Vector *v, int more);

// Master list of live vectors, for the usage report at exit.
void vec_debugEnable(int on);
void vec_debugDump(void);
