// Pointer sets, hybrid sets and number sets.
//
// PtrSet: set of untyped pointers kept in a SkipList by pointer identity; an
// optional compare function (of two member slots, as vec_sort passes them)
// only orders listings and iterations.  A null pointer is never reported as
// a member.
//
// Set: numbers below the bit-set member count M live in a BitSet, every
// other value (large numbers and pointers) in a PtrSet.
//
// NumSet: set of unsigned 64-bit numbers other than -1, each number n held
// in a PtrSet as the pointer value n + 1.
//
// None of them owns its members.  Iteration follows the vector protocol
// (reset; while done(has-next): next).
#pragma once
#include <cstdint>

#include "bitset.h"
#include "skiplist.h"
#include "vector.h"

struct PtrSetIter {
  Vector *listing; // the members in set order when the iteration began
  PtrSetIter *next;
};

struct PtrSet {
  SkipList *table;      // null until the first add and after ptrset_empty
  PtrSetIter *iterator; // top of the iterator stack
  uint32_t id;          // serial number; the first pointer set gets 0
  VecCompare compare;   // orders listings; may be null
};

PtrSet *ptrset_new(VecCompare compare);
void ptrset_destroy(PtrSet *s);
PtrSet *ptrset_clone(PtrSet *so);
void ptrset_copy(PtrSet *dest, PtrSet *src);
// The element when it was already a member, 1 when this call added it
// (a null element: 1 when first added, 0 afterwards).
uintptr_t ptrset_add(PtrSet *s, const void *e);
int ptrset_remove(PtrSet *s, const void *e);
void ptrset_union(PtrSet *sd, PtrSet *ss);
void ptrset_intersect(PtrSet *sd, PtrSet *ss);
void ptrset_complement(PtrSet *sd, PtrSet *ss);
void ptrset_difference(PtrSet *sd, PtrSet *ss);
PtrSet *ptrset_newUnion(PtrSet *so, PtrSet *ss);
PtrSet *ptrset_newIntersect(PtrSet *so, PtrSet *ss);
PtrSet *ptrset_newComplement(PtrSet *so, PtrSet *ss);
int ptrset_queryComplement(PtrSet *s1, PtrSet *s2);
int ptrset_queryIntersect(PtrSet *sp1, PtrSet *sp2);
int ptrset_querySubset(PtrSet *sp1, PtrSet *sp2);
int ptrset_queryEqual(PtrSet *s1, PtrSet *s2);
int ptrset_queryEmpty(PtrSet *s);
uint32_t ptrset_size(PtrSet *s);
int ptrset_contains(PtrSet *s, const void *e);
void *ptrset_anyMember(PtrSet *s);
Vector *ptrset_vector(PtrSet *s);
uint32_t ptrset_hash(PtrSet *s);
void ptrset_empty(PtrSet *s);
VecCompare ptrset_getCmpFunc(PtrSet *s);
uint32_t ptrset_id(PtrSet *s);
void ptrset_iterReset(PtrSet *s);
void *ptrset_iterFirst(PtrSet *s);
void *ptrset_iterNext(PtrSet *s);
void *ptrset_iterLook(PtrSet *s);
int ptrset_iterHasNext(PtrSet *s);
int ptrset_iterDone(PtrSet *s, int more);

struct Set {
  BitSet *bits; // the members below M
  PtrSet *ptrs; // every other value
  uint32_t id;  // serial number; the first set gets 0
};

Set *set_new(VecCompare compare);
void set_destroy(Set *s);
Set *set_clone(Set *so);
void set_copy(Set *dest, Set *src);
void set_add(Set *sp, const void *v);
void set_remove(Set *sp, const void *v);
int set_contains(Set *sp, const void *v);
void set_union(Set *sd, Set *ss);
void set_intersect(Set *sd, Set *ss);
void set_complement(Set *sd, Set *ss);
void set_difference(Set *s1, Set *s2);
Set *set_newUnion(Set *so, Set *ss);
Set *set_newIntersect(Set *so, Set *ss);
Set *set_newComplement(Set *so, Set *ss);
int set_queryComplement(Set *s1, Set *s2);
int set_queryIntersect(Set *sp1, Set *sp2);
int set_querySubset(Set *sp1, Set *sp2);
int set_queryEqual(Set *s1, Set *s2);
int set_queryEmpty(Set *s);
uint32_t set_size(Set *sp);
uint32_t set_hash(Set *s);
Vector *set_vector(Set *sp);
void set_empty(Set *sp);
void *set_anyMember(Set *sp);
void set_iterReset(Set *sp);
void *set_iterFirst(Set *sp);
void *set_iterNext(Set *sp);
void *set_iterLook(Set *sp);
int set_iterHasNext(Set *sp);
int set_iterDone(Set *sp, int more);
uint32_t set_id(Set *sp);

typedef PtrSet NumSet;

NumSet *numset_new(void);
void numset_destroy(NumSet *s);
void numset_empty(NumSet *s);
int numset_queryEmpty(NumSet *s);
uint32_t numset_size(NumSet *s);
int numset_queryEqual(NumSet *s1, NumSet *s2);
int numset_queryIntersect(NumSet *sp1, NumSet *sp2);
int numset_querySubset(NumSet *sp1, NumSet *sp2);
void numset_union(NumSet *sd, NumSet *ss);
NumSet *numset_clone(NumSet *so);
int numset_canContain(uint64_t n);
void numset_add(NumSet *s, uint64_t n);
int numset_contains(NumSet *s, uint64_t n);
uint64_t numset_anyMember(NumSet *s); // -1 when empty
void numset_iterReset(NumSet *s);
int numset_iterHasNext(NumSet *s);
uint64_t numset_iterNext(NumSet *s); // -1 when there is none
int numset_iterDone(NumSet *s, int more);
