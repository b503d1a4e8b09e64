// BitSet: the set of the numbers 0 to M - 1, held as the bits of M/64
// 64-bit words; member n is bit n % 64 of word n / 64.  M is a build
// parameter of the library (QV_BITSET_M): 128 in the code generators, 64 in
// every other program.
//
// A null bit-set pointer is a valid empty set for every query.  Operations
// that change a set take a handle (the address of the caller's pointer) and
// create the record when a member must be stored.  The member queries
// return M when there is no such member.
#pragma once
#include <cstdint>

#include "vector.h"

#ifndef QV_BITSET_M
#error "QV_BITSET_M must be defined (64 or 128)"
#endif
#if QV_BITSET_M != 64 && QV_BITSET_M != 128
#error "QV_BITSET_M must be 64 or 128"
#endif

enum : uint32_t { BITSET_M = QV_BITSET_M, BITSET_WORDS = QV_BITSET_M / 64 };

struct BitSetIter {
  uint64_t position; // next member number to examine; M when exhausted
  BitSetIter *next;
};

struct BitSet {
  uint64_t words[BITSET_WORDS];
  uint32_t id;          // serial number; the first record made gets 1
  BitSetIter *iterator; // top of the iterator stack
};

BitSet *bitset_new(void);
void bitset_destroy(BitSet *s);
BitSet *bitset_clone(const BitSet *s);
void bitset_copy(BitSet **dest, const BitSet *src);
void bitset_add(BitSet **sp, uint64_t n);
void bitset_addMask(BitSet **sp, uint64_t mask);
int bitset_remove(BitSet **sp, uint64_t n);
void bitset_union(BitSet **sd, const BitSet *src);
void bitset_intersect(BitSet **sd, const BitSet *src);
void bitset_complement(BitSet **sd, const BitSet *src); // removes src's members
void bitset_difference(BitSet **s1, const BitSet *src); // symmetric difference
BitSet *bitset_newUnion(const BitSet *a, const BitSet *b);
BitSet *bitset_newIntersect(const BitSet *a, const BitSet *b);
BitSet *bitset_newComplement(const BitSet *a, const BitSet *b);
int bitset_queryComplement(const BitSet *a, const BitSet *b);
int bitset_queryIntersect(const BitSet *a, const BitSet *b);
int bitset_containsAll(const BitSet *a, const BitSet *b);
int bitset_queryEqual(const BitSet *a, const BitSet *b);
int bitset_queryEmpty(const BitSet *s);
uint32_t bitset_size(const BitSet *s);
int bitset_contains(const BitSet *s, uint64_t n);
int bitset_canContain(uint64_t n);
uint64_t bitset_anyMember(const BitSet *s);
uint32_t bitset_hash(const BitSet *s);
Vector *bitset_vector(const BitSet *s);
void bitset_empty(BitSet **sp);
uint32_t bitset_id(const BitSet *s);
const char *bitset_toString(const BitSet *s);

void bitset_iterReset(BitSet *s);
uint64_t bitset_iterFirst(BitSet *s);
uint64_t bitset_iterNext(BitSet *s);
uint64_t bitset_iterLook(BitSet *s);
int bitset_iterHasNext(BitSet *s);
int bitset_iterDone(BitSet *s, int more);
