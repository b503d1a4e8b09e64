/*
 * Exercises a bit set holding members from 0 to M - 1, reached through a pointer whose null value
 * stands for an empty set. Operations that may change a set take the address of the handle, so
 * they can create its record on demand, while queries take the pointer itself. One helper builds a
 * set from a list and the other turns a set back into text, and many cases compare that text. The
 * iterator lives inside the set, so a traversal is reset first and ended through the done call.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "bitset.h"

static const uint64_t M = QV_BITSET_M;

// The first insertion creates the record through &s, so an empty list returns a null handle. The
// caller destroys the result.
static BitSet *of(std::initializer_list<uint64_t> members) {
  BitSet *s = nullptr;
  for (uint64_t n : members)
    bitset_add(&s, n);
  return s;
}

// Members in iteration order, through the standard loop.
static std::string members(BitSet *s) {
  std::string out;
  bitset_iterReset(s);
  // A zero from the has-next call, passed on to the done call, also clears the set's iterator; a
  // later test checks this field after a full traversal.
  while (bitset_iterDone(s, bitset_iterHasNext(s)))
    out += std::to_string(bitset_iterNext(s)) + " ";
  return out;
}

TEST(BitSet, MemberCountIsTheBuildParameter) {
  EXPECT_EQ(uint64_t(BITSET_M), M);
  BitSet *s = nullptr;
  // The larger member goes in first, so the text compared below also shows that iteration follows
  // numeric order.
  bitset_add(&s, M - 1);
  bitset_add(&s, 0);
  EXPECT_TRUE(bitset_contains(s, M - 1));
  EXPECT_FALSE(bitset_contains(s, M));
  EXPECT_TRUE(bitset_canContain(M - 1));
  EXPECT_FALSE(bitset_canContain(M));
  // Removal returns 1 only if the member was present. M is out of range and simply counts as
  // absent, whereas adding it aborts.
  EXPECT_EQ(bitset_remove(&s, M), 0);
  EXPECT_EQ(members(s), "0 " + std::to_string(M - 1) + " ");
  EXPECT_EQ(bitset_remove(&s, M - 1), 1);
  EXPECT_EQ(bitset_remove(&s, M - 1), 0);
  bitset_destroy(s);
}

TEST(BitSetDeath, AddingMemberMFails) {
  BitSet *s = nullptr;
  EXPECT_DEATH(bitset_add(&s, M), "bitset_canContain\\(mp\\)");
}

TEST(BitSet, WordBoundariesInVectorAndIteration) {
  BitSet *s = of({0, 31, 32, 63});
  Vector *v = bitset_vector(s);
  ASSERT_EQ(vec_size(v), 4u);
  // The vector slots carry the member numbers themselves, cast to pointer size, so there are no
  // elements to free.
  uintptr_t expect[] = {0, 31, 32, 63};
  for (uint32_t i = 0; i < 4; i++)
    EXPECT_EQ(reinterpret_cast<uintptr_t>(vec_elementAt(v, i)), expect[i]);
  vec_destroy(v);
  // With M equal to 64, member 64 is out of range and adding it would abort.
  if (M > 64) bitset_add(&s, 64);
  EXPECT_EQ(bitset_size(s), M > 64 ? 5u : 4u);
  EXPECT_EQ(members(s), M > 64 ? "0 31 32 63 64 " : "0 31 32 63 ");
  EXPECT_EQ(s->iterator, nullptr);
  bitset_destroy(s);
}

TEST(BitSet, OperationsOnHandles) {
  // With {1, 2} and {2, 3}, complement removes the source's members and leaves 1, while difference
  // is symmetric and leaves 1 and 3.
  struct Case {
    void (*op)(BitSet **, const BitSet *);
    const char *result;
  } cases[] = {
      {bitset_union, "1 2 3 "},
      {bitset_intersect, "2 "},
      {bitset_complement, "1 "},
      {bitset_difference, "1 3 "},
  };
  for (const Case &c : cases) {
    BitSet *a = of({1, 2}), *b = of({2, 3});
    c.op(&a, b);
    EXPECT_EQ(members(a), c.result);
    bitset_destroy(a);
    bitset_destroy(b);
  }
  // Handles without a record gain one only when a member must be stored.
  BitSet *none = nullptr, *one = of({5});
  bitset_intersect(&none, one);
  bitset_complement(&none, one);
  EXPECT_EQ(none, nullptr);
  bitset_difference(&none, one);
  EXPECT_EQ(members(none), "5 ");
  bitset_intersect(&none, nullptr); // an empty source empties the set
  EXPECT_NE(none, nullptr);
  EXPECT_TRUE(bitset_queryEmpty(none));
  // Bit n of the mask stands for member n, so 0x9 adds 0 and 3.
  bitset_addMask(&none, 0x9);
  EXPECT_EQ(members(none), "0 3 ");
  bitset_copy(&none, nullptr);
  EXPECT_TRUE(bitset_queryEmpty(none));
  bitset_copy(&none, one);
  EXPECT_TRUE(bitset_queryEqual(none, one));
  bitset_empty(&none);
  EXPECT_EQ(bitset_anyMember(none), M);
  bitset_destroy(none);
  bitset_destroy(one);
}

TEST(BitSet, NewSetsAndQueries) {
  BitSet *a = of({1}), *b = of({2}), *empty = bitset_new();
  // The operands decide between null and an empty record: {1} and {2} both have members and yield
  // a record, while an empty operand yields null.
  BitSet *meet = bitset_newIntersect(a, b);
  ASSERT_NE(meet, nullptr); // a record even when the result is empty
  EXPECT_TRUE(bitset_queryEmpty(meet));
  EXPECT_EQ(bitset_newIntersect(empty, b), nullptr);
  EXPECT_EQ(bitset_newComplement(nullptr, b), nullptr);
  EXPECT_EQ(bitset_newUnion(nullptr, empty), nullptr);
  EXPECT_EQ(bitset_clone(empty), nullptr);
  BitSet *u = bitset_newUnion(a, b);
  EXPECT_EQ(members(u), "1 2 ");
  BitSet *c = bitset_newComplement(u, a);
  EXPECT_EQ(members(c), "2 ");

  struct Query {
    int (*q)(const BitSet *, const BitSet *);
    const BitSet *x, *y;
    int result;
  } queries[] = {
      {bitset_queryComplement, a, nullptr, 1},
      {bitset_queryComplement, a, u, 0},
      {bitset_queryComplement, empty, a, 0},
      {bitset_queryIntersect, a, u, 1},
      {bitset_queryIntersect, a, b, 0},
      {bitset_queryIntersect, nullptr, a, 0},
      {bitset_containsAll, u, a, 1},
      {bitset_containsAll, a, u, 0},
      {bitset_containsAll, nullptr, empty, 1},
      {bitset_containsAll, empty, a, 0},
      {bitset_queryEqual, nullptr, empty, 1},
      {bitset_queryEqual, c, b, 1},
      {bitset_queryEqual, a, b, 0},
  };
  for (const Query &q : queries)
    EXPECT_EQ(q.q(q.x, q.y), q.result) << &q - queries;
  for (BitSet *s : {a, b, empty, meet, u, c})
    bitset_destroy(s);
}

TEST(BitSet, EmptySetsIterateToM) {
  BitSet *empty = bitset_new();
  EXPECT_EQ(bitset_anyMember(nullptr), M);
  EXPECT_EQ(bitset_iterFirst(nullptr), M);
  EXPECT_EQ(bitset_iterFirst(empty), M);
  EXPECT_EQ(bitset_iterNext(empty), M);
  bitset_iterDone(empty, 0);
  EXPECT_EQ(empty->iterator, nullptr);
  bitset_destroy(empty);
}

TEST(BitSet, HashIdAndText) {
  BitSet *s = of({0, 33});
  // Members 0 and 33 set bits 0 and 33 of the first word; its low 32 bits are 1. With member 66
  // the hash becomes 1 ^ 8 = 9.
  uint64_t w0 = 1 | (uint64_t(1) << 33);
  EXPECT_EQ(bitset_hash(s), uint32_t(w0));
  if (M > 64) {
    bitset_add(&s, 64 + 2); // word 1 = 4, shifted left by one
    EXPECT_EQ(bitset_hash(s), uint32_t(w0 ^ 8));
  }
  EXPECT_EQ(bitset_hash(nullptr), 0u);
  EXPECT_EQ(bitset_id(nullptr), 0u);
  BitSet *t = bitset_new();
  // Ids are consecutive, so no other set may be created between s and t.
  EXPECT_EQ(bitset_id(t), bitset_id(s) + 1);
  std::string text = bitset_toString(s);
  EXPECT_NE(text.find(": [200000001]"), std::string::npos) << text;
  if (M > 64) {
    EXPECT_NE(text.find("] [00000004]"), std::string::npos) << text;
  }
  std::string none = bitset_toString(nullptr);
  EXPECT_EQ(none.substr(none.size() - 15), " empty NULL set");
  bitset_destroy(s);
  bitset_destroy(t);
}
