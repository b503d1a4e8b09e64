/*
 * Tests three layers of sets: sets of pointers, a general set that keeps small numbers in a bit
 * set and the rest in a pointer set, and a set of numbers built on the pointer set. Most tests
 * fill small sets, apply an operation and compare a listing with the expected order. Iteration
 * follows one pattern throughout: reset, then ask for a next element and pass the answer to the
 * done call, which ends the iteration on 0. Every set made by a test is also destroyed by it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sets.h"

// The limit of the bit-set part: M - 1 is the largest number stored there.
static const uint64_t M = QV_BITSET_M;

static void *P(uintptr_t n) {
  return reinterpret_cast<void *>(n);
}

// Records to put in pointer sets, in address order.
static char records[8][16];
static void *R(int i) {
  return records[i];
}

// Copies the elements out and destroys the vector, so it can be called directly on a freshly made
// listing.
static std::vector<void *> listing(Vector *v) {
  std::vector<void *> out;
  for (uint32_t i = 0; i < vec_size(v); i++)
    out.push_back(vec_elementAt(v, i));
  vec_destroy(v);
  return out;
}

static PtrSet *ptrs(std::initializer_list<int> ids, VecCompare cmp = nullptr) {
  PtrSet *s = ptrset_new(cmp);
  for (int i : ids)
    ptrset_add(s, R(i));
  return s;
}

// Descending by address, to tell set order from table order.
static int descending(const void *a, const void *b) {
  // The arguments point at the elements, not at the records, so the address is read through them.
  // The addresses are compared and not subtracted, as a 64-bit difference need not fit in an int.
  uintptr_t x = *static_cast<const uintptr_t *>(a), y = *static_cast<const uintptr_t *>(b);
  return x > y ? -1 : x < y;
}

TEST(PtrSet, MembershipIsPointerIdentity) {
  PtrSet *s = ptrset_new(nullptr);
  EXPECT_EQ(ptrset_add(s, R(1)), 1u);
  // Adding a new member returns 1, adding a present one returns the pointer itself. For null that
  // second value is 0, and null still never counts as contained or removable.
  EXPECT_EQ(ptrset_add(s, R(1)), reinterpret_cast<uintptr_t>(R(1)));
  EXPECT_EQ(ptrset_add(s, nullptr), 1u);
  EXPECT_EQ(ptrset_add(s, nullptr), 0u);
  EXPECT_FALSE(ptrset_contains(s, nullptr));
  EXPECT_EQ(ptrset_remove(s, nullptr), 0);
  // Distinct pointers with equal low 32 bits are distinct members.
  uintptr_t low = reinterpret_cast<uintptr_t>(R(2)) & 0xFFFFFFFFu;
  // The two values differ only in bits 44 and 45; a comparison cut down to 32 bits would take them
  // for the same member.
  ptrset_add(s, P(low | (uintptr_t(1) << 44)));
  EXPECT_FALSE(ptrset_contains(s, P(low | (uintptr_t(1) << 45))));
  EXPECT_EQ(ptrset_remove(s, R(1)), 1);
  EXPECT_EQ(ptrset_remove(s, R(1)), 0);
  ptrset_destroy(s);
}

TEST(PtrSet, ListingsFollowTheCompareFunction) {
  PtrSet *plain = ptrs({3, 1, 2}), *sorted = ptrs({3, 1, 2}, descending);
  EXPECT_EQ(listing(ptrset_vector(plain)), (std::vector<void *>{R(1), R(2), R(3)}));
  EXPECT_EQ(listing(ptrset_vector(sorted)), (std::vector<void *>{R(3), R(2), R(1)}));
  EXPECT_EQ(ptrset_anyMember(sorted), R(1)); // table order, not set order
  EXPECT_EQ(ptrset_iterFirst(sorted), R(3));
  // iterFirst leaves an iteration open; passing 0 ends it before the set is used further.
  ptrset_iterDone(sorted, 0);
  PtrSet *c = ptrset_clone(sorted);
  EXPECT_EQ(ptrset_getCmpFunc(c), descending);
  EXPECT_TRUE(ptrset_queryEqual(c, sorted));
  EXPECT_FALSE(ptrset_queryEqual(c, plain)); // same members, other set order
  for (PtrSet *s : {plain, sorted, c})
    ptrset_destroy(s);
}

TEST(PtrSet, OperationsIncludingASetWithItself) {
  // The results are for a = {1, 2} and b = {2, 3}. Complement removes the members of b from a,
  // while difference keeps what is in exactly one of the two.
  struct Case {
    void (*op)(PtrSet *, PtrSet *);
    std::vector<int> result, withSelf;
  } cases[] = {
      {ptrset_union, {1, 2, 3}, {1, 2}},
      {ptrset_intersect, {2}, {1, 2}},
      {ptrset_complement, {1}, {}},
      {ptrset_difference, {1, 3}, {}},
  };
  for (const Case &c : cases) {
    PtrSet *a = ptrs({1, 2}), *b = ptrs({2, 3});
    c.op(a, b);
    std::vector<void *> expect;
    for (int i : c.result)
      expect.push_back(R(i));
    EXPECT_EQ(listing(ptrset_vector(a)), expect);
    ptrset_destroy(a);
    a = ptrs({1, 2});
    // Both operands are the same set, so it changes while it is being read. Union and intersection
    // must leave it as it was, the other two must empty it.
    c.op(a, a);
    expect.clear();
    for (int i : c.withSelf)
      expect.push_back(R(i));
    EXPECT_EQ(listing(ptrset_vector(a)), expect);
    ptrset_destroy(a);
    ptrset_destroy(b);
  }
}

TEST(PtrSet, Queries) {
  // One set never had a member and one has lost its only one; the queries must treat both simply
  // as empty.
  PtrSet *a = ptrs({1}), *ab = ptrs({1, 2}), *never = ptrset_new(nullptr), *emptied = ptrs({4});
  ptrset_empty(emptied);
  // Subset asks whether y lies within x, not the other way round: {1, 2} with {1} gives 1.
  // Complement of {1} with an empty set gives 0, although {1} has a member outside it.
  struct Case {
    int (*q)(PtrSet *, PtrSet *);
    PtrSet *x, *y;
    int result;
  } cases[] = {
      {ptrset_queryEqual, a, ab, 0},           {ptrset_queryEqual, ab, a, 0},
      {ptrset_queryEqual, never, emptied, 1},  {ptrset_queryComplement, a, never, 0},
      {ptrset_queryComplement, ab, a, 1},      {ptrset_queryComplement, a, ab, 0},
      {ptrset_queryIntersect, a, ab, 1},       {ptrset_queryIntersect, a, never, 0},
      {ptrset_querySubset, ab, a, 1},          {ptrset_querySubset, a, ab, 0},
      {ptrset_querySubset, never, emptied, 1}, {ptrset_querySubset, never, a, 0},
  };
  // The row index is printed on failure, since a function pointer would not tell which case it
  // was.
  for (const Case &c : cases)
    EXPECT_EQ(c.q(c.x, c.y), c.result) << &c - cases;
  EXPECT_TRUE(ptrset_queryEmpty(nullptr));
  // The hash is the sum of the low 32 bits of the addresses, so it does not depend on the order of
  // insertion.
  EXPECT_EQ(ptrset_hash(ab), uint32_t(reinterpret_cast<uintptr_t>(R(1))) +
                                 uint32_t(reinterpret_cast<uintptr_t>(R(2))));
  // Ids are handed out in order of creation, and ab was made directly after a.
  EXPECT_EQ(ptrset_id(ab), ptrset_id(a) + 1);
  for (PtrSet *s : {a, ab, never, emptied})
    ptrset_destroy(s);
}

TEST(PtrSet, IterationUsesTheListingTakenAtReset) {
  PtrSet *s = ptrs({1, 2, 3});
  std::vector<void *> seen;
  ptrset_iterReset(s);
  while (ptrset_iterDone(s, ptrset_iterHasNext(s))) {
    void *e = ptrset_iterNext(s);
    seen.push_back(e);
    // Removes 3 during the first round. It is still delivered last, because the loop walks the
    // listing and not the set, and removing it again later is harmless.
    ptrset_remove(s, R(3));
    ptrset_remove(s, e);
  }
  EXPECT_EQ(seen, (std::vector<void *>{R(1), R(2), R(3)}));
  // The done call that received 0 has dropped the listing.
  EXPECT_EQ(s->iterator, nullptr);
  EXPECT_TRUE(ptrset_queryEmpty(s));
  ptrset_destroy(s);
}

static std::vector<void *> setMembers(Set *s) {
  std::vector<void *> out;
  set_iterReset(s);
  while (set_iterDone(s, set_iterHasNext(s)))
    out.push_back(set_iterNext(s));
  return out;
}

TEST(Set, SmallNumbersFirstThenThePointerPart) {
  Set *s = set_new(nullptr);
  set_add(s, R(5));
  set_add(s, P(M + 6)); // too large for the bit-set part
  set_add(s, P(3));
  set_add(s, P(M - 1));
  EXPECT_EQ(set_size(s), 4u);
  // Numbers come first in rising order. The rest is taken from the pointer part's own listing,
  // since whether M + 6 or R(5) comes first depends on where the records lie in memory.
  std::vector<void *> expect = {P(3), P(M - 1)};
  for (void *p : listing(ptrset_vector(s->ptrs)))
    expect.push_back(p);
  EXPECT_EQ(setMembers(s), expect);
  EXPECT_EQ(listing(set_vector(s)), expect);
  EXPECT_TRUE(bitset_contains(s->bits, M - 1));
  EXPECT_TRUE(ptrset_contains(s->ptrs, P(M + 6)));
  EXPECT_EQ(set_anyMember(s), P(3));
  set_remove(s, P(3));
  set_remove(s, P(M - 1));
  // With the bit-set part empty, the choice falls to the pointer part.
  EXPECT_EQ(set_anyMember(s), ptrset_anyMember(s->ptrs));
  set_destroy(s);
}

TEST(Set, OperationsAcrossBothParts) {
  // Builds a set with members in both parts, so each operation below has to combine the two.
  auto make = [](std::initializer_list<uintptr_t> small, std::initializer_list<int> recs) {
    Set *s = set_new(nullptr);
    for (uintptr_t n : small)
      set_add(s, P(n));
    for (int i : recs)
      set_add(s, R(i));
    return s;
  };
  Set *a = make({1, 2}, {1, 2}), *b = make({2, M - 1}, {2, 3});
  Set *u = set_newUnion(a, b), *i = set_newIntersect(a, b), *c = set_newComplement(a, b);
  // set_difference() changes its first argument, unlike the set_new... calls above, so it works on
  // a clone and a stays usable.
  Set *d = set_clone(a);
  set_difference(d, b);
  EXPECT_EQ(setMembers(u), (std::vector<void *>{P(1), P(2), P(M - 1), R(1), R(2), R(3)}));
  EXPECT_EQ(setMembers(i), (std::vector<void *>{P(2), R(2)}));
  EXPECT_EQ(setMembers(c), (std::vector<void *>{P(1), R(1)}));
  // The members in exactly one of the two sets: 2 and R(2) are in both and drop out.
  EXPECT_EQ(setMembers(d), (std::vector<void *>{P(1), P(M - 1), R(1), R(3)}));
  EXPECT_TRUE(set_querySubset(u, a));
  EXPECT_FALSE(set_querySubset(a, u));
  EXPECT_TRUE(set_queryIntersect(a, b));
  EXPECT_TRUE(set_queryComplement(a, b));
  Set *only = make({}, {2});
  EXPECT_TRUE(set_queryIntersect(only, b)); // through the pointer part alone
  // Its only member, R(2), is also in b, so nothing is left over.
  EXPECT_FALSE(set_queryComplement(only, b));
  Set *copy = set_new(nullptr);
  set_copy(copy, u);
  EXPECT_TRUE(set_queryEqual(copy, u));
  EXPECT_EQ(set_hash(copy), set_hash(u));
  set_empty(copy);
  EXPECT_TRUE(set_queryEmpty(copy));
  EXPECT_TRUE(set_queryEmpty(nullptr));
  for (Set *s : {a, b, u, i, c, d, only, copy})
    set_destroy(s);
}

TEST(NumSet, NumbersAreStoredPlusOne) {
  NumSet *s = numset_new();
  numset_add(s, 0);
  // Without the offset 0 would be stored as a null pointer, which cannot be a member. The price is
  // UINT64_MAX: plus one it wraps to 0, so it is refused, and it is free to mean "no member" in
  // the results below.
  EXPECT_TRUE(ptrset_contains(s, P(1)));
  EXPECT_TRUE(numset_contains(s, 0));
  EXPECT_FALSE(numset_contains(s, UINT64_MAX));
  EXPECT_FALSE(numset_canContain(UINT64_MAX));
  numset_add(s, 7);
  numset_add(s, 3);
  std::vector<uint64_t> seen;
  numset_iterReset(s);
  while (numset_iterDone(s, numset_iterHasNext(s)))
    seen.push_back(numset_iterNext(s));
  EXPECT_EQ(seen, (std::vector<uint64_t>{0, 3, 7}));
  EXPECT_EQ(numset_anyMember(s), 0u);
  numset_empty(s);
  EXPECT_EQ(numset_anyMember(s), UINT64_MAX);
  EXPECT_EQ(numset_iterNext(s), UINT64_MAX);
  numset_destroy(s);
}

TEST(NumSetDeath, RefusesMinusOne) {
  NumSet *s = numset_new();
  // The call aborts in a child process, so the set here is untouched and still has to be
  // destroyed. The pattern is a regular expression, hence the escaped parentheses.
  EXPECT_DEATH(numset_add(s, uint64_t(-1)), "numset_canContain\\(n\\)");
  numset_destroy(s);
}
