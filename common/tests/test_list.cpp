/*
 * Exercises a doubly linked list whose elements are single characters stored directly in the
 * pointers, so a list can be built from a string and compared as one. make turns a string into a
 * list, and text reads it back in both directions, which shows a link that was updated on one side
 * only. The elements own no memory, so destroying the lists is all the cleanup a case needs.
 */
#include <gtest/gtest.h>

#include <string>

#include "list.h"

static void *P(char c) {
  return reinterpret_cast<void *>(static_cast<uintptr_t>(c));
}
static char C(void *p) {
  return static_cast<char>(reinterpret_cast<uintptr_t>(p));
}

static LinkedList *make(const char *s) {
  LinkedList *l = list_new();
  for (; *s; s++)
    list_append(l, P(*s));
  return l;
}

// The elements head to tail, checked against the links both ways.
static std::string text(LinkedList *l) {
  std::string fwd, back;
  for (ListNode *n = list_head(l); n; n = list_next(n))
    fwd += C(list_data(n));
  // Inserting at the front turns the backward walk into head-to-tail order, so the two strings
  // match only if next and prev links agree.
  for (ListNode *n = list_tail(l); n; n = list_prev(n))
    back.insert(back.begin(), C(list_data(n)));
  EXPECT_EQ(fwd, back);
  EXPECT_EQ(fwd.size(), list_size(l));
  return fwd;
}

// Counts from 0. An index equal to the size gives null, and a larger one would pass null to
// list_next.
static ListNode *nth(LinkedList *l, int i) {
  ListNode *n = list_head(l);
  while (i-- > 0)
    n = list_next(n);
  return n;
}

// The arguments point to the slots that hold the elements, as with qsort on an array of pointers,
// hence the extra dereference.
static int byChar(const void *a, const void *b) {
  return C(*static_cast<void *const *>(a)) - C(*static_cast<void *const *>(b));
}

TEST(LinkedList, InsertRemoveAndEnds) {
  LinkedList *l = list_new();
  ListNode *only = list_append(l, P('b'));
  EXPECT_EQ(list_head(l), only);
  EXPECT_EQ(list_tail(l), only);
  list_insertBefore(l, only, P('a'));
  list_insertAfter(l, only, P('c'));
  list_prepend(l, P('0'));
  EXPECT_EQ(text(l), "0abc");
  // Takes the head, the tail, the second of two and finally the only node, after which both ends
  // must be null.
  EXPECT_EQ(C(list_remove(l, list_head(l))), '0');
  EXPECT_EQ(C(list_remove(l, list_tail(l))), 'c');
  EXPECT_EQ(C(list_remove(l, nth(l, 1))), 'b');
  EXPECT_EQ(C(list_remove(l, list_head(l))), 'a');
  EXPECT_TRUE(list_isEmpty(l));
  EXPECT_EQ(list_head(l), nullptr);
  EXPECT_EQ(list_tail(l), nullptr);
  list_destroy(l);
}

TEST(LinkedList, JoinAndSplit) {
  struct Case {
    const char *a, *b;
    bool append;
    const char *result;
  } joins[] = {
      {"ab", "", true, "ab"},  {"", "cd", true, "cd"},  {"ab", "cd", true, "abcd"},
      {"ab", "", false, "ab"}, {"", "cd", false, "cd"}, {"ab", "cd", false, "cdab"},
  };
  for (const Case &c : joins) {
    LinkedList *l = make(c.a);
    // The second list is handed over to the call, so only l is destroyed afterwards. Prepending
    // keeps its order: cd put before ab gives cdab.
    c.append ? list_appendList(l, make(c.b)) : list_prependList(l, make(c.b));
    EXPECT_EQ(text(l), c.result) << c.a << (c.append ? " + " : " after ") << c.b;
    list_destroy(l);
  }
  struct Split {
    int at;
    bool before;
    const char *rest, *moved;
  } splits[] = {
      {0, true, "abcd", ""},
      {2, true, "cd", "ab"},
      {3, false, "abcd", ""},
      {1, false, "ab", "cd"},
  };
  for (const Split &s : splits) {
    LinkedList *l = make("abcd");
    ListNode *n = nth(l, s.at);
    // The part beyond the node moves to a new list, and the node itself stays in l. Splitting abcd
    // before index 2 moves ab and leaves cd. With nothing to move the result is still a list, an
    // empty one, and must be destroyed.
    LinkedList *m = s.before ? list_splitBefore(l, n) : list_splitAfter(l, n);
    EXPECT_EQ(text(l), s.rest);
    EXPECT_EQ(text(m), s.moved);
    list_destroy(l);
    list_destroy(m);
  }
}

static int collect(void *user, void *e) {
  *static_cast<std::string *>(user) += C(e);
  // The element is added before the test, so the x that stops a walk is itself recorded.
  return C(e) == 'x' ? 7 : 0;
}

TEST(LinkedList, WalksStopAtTheFirstNonZeroResult) {
  LinkedList *l = make("12345");
  // Walks include both ends and go round past the end of the list. From index 2 to 1 forward they
  // visit 3, 4, 5, then 1 and 2. From 1 to 3 backward they visit 2, 1, then 5 and 4. Equal ends
  // visit one element.
  struct Case {
    int from, to;
    uint32_t flags;
    const char *seen;
  } walks[] = {
      {2, 1, 0, "34512"},
      {1, 3, LIST_WALK_BACKWARD, "2154"},
      {3, 3, 0, "4"},
      {0, 4, 0, "12345"},
  };
  for (const Case &c : walks) {
    std::string seen;
    EXPECT_EQ(list_walk(l, nth(l, c.from), nth(l, c.to), &seen, collect, c.flags), 0);
    EXPECT_EQ(seen, c.seen);
  }
  std::string nodes;
  // With LIST_WALK_NODES the callback receives the node, so it has to fetch the element itself.
  // From the last node to the first takes just two steps.
  list_walk(
      l, nth(l, 4), nth(l, 0), &nodes,
      [](void *user, void *n) {
        *static_cast<std::string *>(user) += C(list_data(static_cast<ListNode *>(n)));
        return 0;
      },
      LIST_WALK_NODES);
  EXPECT_EQ(nodes, "51");
  list_destroy(l);

  l = make("abxcd");
  std::string seen;
  // The four calls add to one string. The first two stop at x from either side and return its 7,
  // the last two start beyond x, never meet it and return 0.
  EXPECT_EQ(list_foreach(l, &seen, collect), 7);
  EXPECT_EQ(list_foreachReverse(l, &seen, collect), 7);
  EXPECT_EQ(list_foreachFrom(l, nth(l, 3), &seen, collect), 0);
  EXPECT_EQ(list_foreachBackFrom(l, nth(l, 1), &seen, collect), 0);
  EXPECT_EQ(seen, "abx"
                  "dcx"
                  "cd"
                  "ba");
  list_destroy(l);
}

TEST(LinkedList, SortKeepsNodesAndMergeCopiesInOrder) {
  LinkedList *l = make("dbca");
  ListNode *head = list_head(l);
  list_sort(l, byChar);
  EXPECT_EQ(text(l), "abcd");
  EXPECT_EQ(list_head(l), head); // nodes stay, elements move
  list_destroy(l);

  LinkedList *a = make("abd"), *b = make("ce");
  // Unlike the joins above, a merge leaves b intact, so both lists are destroyed.
  list_merge(a, b, byChar);
  EXPECT_EQ(text(a), "abcde");
  EXPECT_EQ(text(b), "ce");
  list_destroy(a);
  list_destroy(b);
  // An element equal to elements of the first list lands after them.
  a = list_new();
  // The two elements will be equal, so only the node's address can show which of them comes first.
  void *x1 = list_append(a, P('b'));
  b = make("b");
  list_merge(a, b, byChar);
  EXPECT_EQ(list_head(a), x1);
  EXPECT_EQ(text(a), "bb");
  // The copy and the vector are destroyed separately from the list they came from.
  LinkedList *c = list_copy(a);
  Vector *v = list_vector(c);
  EXPECT_EQ(vec_size(v), 2u);
  vec_destroy(v);
  list_destroy(a);
  list_destroy(b);
  list_destroy(c);
}
