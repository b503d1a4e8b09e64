// LinkedList: doubly linked list of untyped pointers.
#include "list.h"

#include <cstdlib>

#include "adt.h"

// Sets the data only. The callers fill in just the links they need, so the others depend on
// xmalloc returning zeroed memory.
static ListNode *list_newNode(const void *e) {
  ListNode *n = static_cast<ListNode *>(xmalloc(sizeof(ListNode)));
  n->data = const_cast<void *>(e);
  return n;
}

LinkedList *list_new(void) {
  return static_cast<LinkedList *>(xmalloc(sizeof(LinkedList)));
}

// Frees the nodes but not their elements; the header stays usable as an empty list.
void list_removeAll(LinkedList *l) {
  ListNode *n = l->head;
  while (n) {
    // The link must be read before its node is freed.
    ListNode *next = n->next;
    free(n);
    n = next;
  }
  l->head = l->tail = nullptr;
  l->l_size = 0;
}

void list_destroy(LinkedList *l) {
  if (!l) return;
  list_removeAll(l);
  free(l);
}

// The copy has its own nodes but shares the elements with l.
LinkedList *list_copy(LinkedList *l) {
  LinkedList *c = list_new();
  for (ListNode *n = l->head; n; n = n->next)
    list_append(c, n->data);
  return c;
}

Vector *list_vector(LinkedList *l) {
  Vector *v = vec_newDefault();
  for (ListNode *n = l->head; n; n = n->next)
    vec_add(v, n->data);
  return v;
}

ListNode *list_head(LinkedList *l) {
  return l->head;
}
ListNode *list_tail(LinkedList *l) {
  return l->tail;
}
ListNode *list_next(ListNode *n) {
  return n->next;
}
ListNode *list_prev(ListNode *n) {
  return n->prev;
}
void *list_data(ListNode *n) {
  return n->data;
}
void list_setData(ListNode *n, const void *e) {
  n->data = const_cast<void *>(e);
}
uint32_t list_size(LinkedList *l) {
  return l->l_size;
}
int list_isEmpty(LinkedList *l) {
  return l->l_size == 0;
}

ListNode *list_append(LinkedList *l, const void *e) {
  ListNode *n = list_newNode(e);
  n->prev = l->tail;
  if (l->tail)
    l->tail->next = n;
  else
    l->head = n;
  l->tail = n;
  l->l_size++;
  return n;
}

ListNode *list_prepend(LinkedList *l, const void *e) {
  ListNode *n = list_newNode(e);
  n->next = l->head;
  if (l->head)
    l->head->prev = n;
  else
    l->tail = n;
  l->head = n;
  l->l_size++;
  return n;
}

// The head case goes to list_prepend, so at->prev is non-null below. On an empty list a null at
// also takes that path.
ListNode *list_insertBefore(LinkedList *l, ListNode *at, const void *e) {
  if (at == l->head) return list_prepend(l, e);
  ListNode *n = list_newNode(e);
  n->prev = at->prev;
  n->next = at;
  at->prev->next = n;
  at->prev = n;
  l->l_size++;
  return n;
}

ListNode *list_insertAfter(LinkedList *l, ListNode *at, const void *e) {
  if (at == l->tail) return list_append(l, e);
  ListNode *n = list_newNode(e);
  n->prev = at;
  n->next = at->next;
  at->next->prev = n;
  at->next = n;
  l->l_size++;
  return n;
}

// Unlinks and frees the node and hands its element back to the caller. A missing neighbour means
// the node was at that end, so the head or tail moves instead.
void *list_remove(LinkedList *l, ListNode *n) {
  if (n->prev)
    n->prev->next = n->next;
  else
    l->head = n->next;
  if (n->next)
    n->next->prev = n->prev;
  else
    l->tail = n->prev;
  l->l_size--;
  void *e = n->data;
  free(n);
  return e;
}

// Links the facing ends of first and second into first; frees the second
// header.
static void list_join(LinkedList *first, LinkedList *second) {
  if (second->head) {
    if (first->tail) {
      first->tail->next = second->head;
      second->head->prev = first->tail;
    } else {
      first->head = second->head;
    }
    first->tail = second->tail;
    first->l_size += second->l_size;
  }
}

// Consumes second: its nodes move into l without copying and its header is freed, so the caller
// must not use second again.
LinkedList *list_appendList(LinkedList *l, LinkedList *second) {
  list_join(l, second);
  free(second);
  return l;
}

// Joins l behind second, then copies the combined ends and size back, so that callers holding l
// keep a valid header.
LinkedList *list_prependList(LinkedList *l, LinkedList *second) {
  list_join(second, l);
  l->head = second->head;
  l->tail = second->tail;
  l->l_size = second->l_size;
  free(second);
  return l;
}

// Returns a new list of the nodes before n, while l keeps n and what follows. Splitting five nodes
// before the third returns two and leaves three. At the head the result is an empty list, not
// null.
LinkedList *list_splitBefore(LinkedList *l, ListNode *n) {
  LinkedList *front = list_new();
  if (n == l->head) return front;
  front->head = l->head;
  front->tail = n->prev;
  front->tail->next = nullptr;
  // The moved nodes are counted by walking them, so the cost grows with the length of the front
  // part.
  for (ListNode *m = front->head; m; m = m->next)
    front->l_size++;
  n->prev = nullptr;
  l->head = n;
  l->l_size -= front->l_size;
  return front;
}

// Mirror of list_splitBefore: l keeps everything up to and including n, and the rest is returned,
// as an empty list when n is the tail.
LinkedList *list_splitAfter(LinkedList *l, ListNode *n) {
  LinkedList *back = list_new();
  if (n == l->tail) return back;
  back->head = n->next;
  back->tail = l->tail;
  back->head->prev = nullptr;
  for (ListNode *m = back->head; m; m = m->next)
    back->l_size++;
  n->next = nullptr;
  l->tail = n;
  l->l_size -= back->l_size;
  return back;
}

// Calls cb on the elements from n onward, following next (or prev).
static int list_run(ListNode *n, int backward, void *user, ListCallback cb) {
  // The link is read after the callback returns, so the callback must not remove the node being
  // visited.
  for (; n; n = backward ? n->prev : n->next)
    if (int r = cb(user, n->data)) return r;
  return 0;
}

int list_foreach(LinkedList *l, void *user, ListCallback cb) {
  return list_run(l->head, 0, user, cb);
}

int list_foreachReverse(LinkedList *l, void *user, ListCallback cb) {
  return list_run(l->tail, 1, user, cb);
}

int list_foreachFrom(LinkedList *, ListNode *n, void *user, ListCallback cb) {
  return list_run(n, 0, user, cb);
}

int list_foreachBackFrom(LinkedList *, ListNode *n, void *user, ListCallback cb) {
  return list_run(n, 1, user, cb);
}

// Walks from one node to another, both included, wrapping around at the ends: in A B C D, going
// forward from C to A visits C, D, A. Both must be nodes of l, since reaching to is the only end
// besides a non-zero callback result.
int list_walk(LinkedList *l, ListNode *from, ListNode *to, void *user, ListCallback cb,
              uint32_t flags) {
  int backward = (flags & LIST_WALK_BACKWARD) != 0;
  int nodes = (flags & LIST_WALK_NODES) != 0;
  for (ListNode *n = from;;) {
    if (int r = cb(user, nodes ? static_cast<void *>(n) : n->data)) return r;
    if (n == to) return 0;
    n = backward ? (n->prev ? n->prev : l->tail) : (n->next ? n->next : l->head);
  }
}

// Sorts the elements through a vector and writes them back into the existing nodes. The nodes keep
// their places, so a node held by a caller may carry a different element afterwards.
void list_sort(LinkedList *l, VecCompare compare) {
  if (l->l_size < 2) return;
  Vector *v = list_vector(l);
  vec_sort(v, compare);
  ADT_ASSERT(vec_size(v) == l->l_size);
  uint32_t i = 0;
  for (ListNode *n = l->head; n; n = n->next)
    n->data = vec_elementAt(v, i++);
  vec_destroy(v);
}

// Merges copies of second's entries into l; second keeps its own nodes. Both lists must already be
// sorted by compare, because the cursor never moves back. Merging 3, 4 into 1, 3, 5 gives 1, 3, 3,
// 4, 5.
void list_merge(LinkedList *l, LinkedList *second, VecCompare compare) {
  ListNode *cursor = l->head;
  for (ListNode *e = second->head; e; e = e->next) {
    // Passing over equal elements puts those of second after their equals in l.
    while (cursor && compare(&e->data, &cursor->data) >= 0)
      cursor = cursor->next;
    if (cursor)
      list_insertBefore(l, cursor, e->data);
    else
      list_append(l, e->data);
  }
}
