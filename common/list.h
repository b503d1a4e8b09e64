// LinkedList: doubly linked list of untyped pointers.  Callers hold nodes:
// a node stays valid while it is in the list.  The list never owns its
// elements.  The element is a node's first field, so a node's address is
// the address of its element slot and vec_sort compares serve list_merge.
#pragma once
#include <cstdint>

#include "vector.h"

struct ListNode {
  void *data;
  ListNode *prev;
  ListNode *next;
};

struct LinkedList {
  uint32_t l_size;
  ListNode *head;
  ListNode *tail;
};

// Walk callback: receives the user value and an element (or a node, for
// list_walk with flag bit 1); a non-zero result stops the walk.
typedef int (*ListCallback)(void *user, void *item);

enum { LIST_WALK_BACKWARD = 1, LIST_WALK_NODES = 2 };

LinkedList *list_new(void);
void list_destroy(LinkedList *l);
void list_removeAll(LinkedList *l);
LinkedList *list_copy(LinkedList *l);
Vector *list_vector(LinkedList *l);
ListNode *list_head(LinkedList *l);
ListNode *list_tail(LinkedList *l);
ListNode *list_next(ListNode *n);
ListNode *list_prev(ListNode *n);
void *list_data(ListNode *n);
void list_setData(ListNode *n, const void *e);
uint32_t list_size(LinkedList *l);
int list_isEmpty(LinkedList *l);
ListNode *list_append(LinkedList *l, const void *e);
ListNode *list_prepend(LinkedList *l, const void *e);
ListNode *list_insertBefore(LinkedList *l, ListNode *n, const void *e);
ListNode *list_insertAfter(LinkedList *l, ListNode *n, const void *e);
void *list_remove(LinkedList *l, ListNode *n);
LinkedList *list_appendList(LinkedList *l, LinkedList *second);
LinkedList *list_prependList(LinkedList *l, LinkedList *second);
LinkedList *list_splitBefore(LinkedList *l, ListNode *n);
LinkedList *list_splitAfter(LinkedList *l, ListNode *n);
int list_foreach(LinkedList *l, void *user, ListCallback cb);
int list_foreachReverse(LinkedList *l, void *user, ListCallback cb);
int list_foreachFrom(LinkedList *l, ListNode *n, void *user, ListCallback cb);
int list_foreachBackFrom(LinkedList *l, ListNode *n, void *user, ListCallback cb);
int list_walk(LinkedList *l, ListNode *from, ListNode *to, void *user, ListCallback cb,
              uint32_t flags);
void list_sort(LinkedList *l, VecCompare compare);
void list_merge(LinkedList *l, LinkedList *second, VecCompare compare);
