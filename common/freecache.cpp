// Free lists of fixed-size records.
#include "freecache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "adt.h"

// Keeps records of one size on a singly linked list threaded through their own first words, so the
// list needs no storage beside them and obj_size must hold a pointer. freecache_add pushes at the
// head and freecache_get pops from there, so the record returned last is reused first. The
// constructor leaves num_free and free_list unset and so depends on xmalloc returning zeroed
// memory.
FreeCache *freecache_new(uint64_t obj_size, uint32_t max_objs) {
  ADT_ASSERT(obj_size != 0);
  ADT_ASSERT(max_objs != 0);
  ADT_ASSERT(obj_size >= sizeof(void *));
  FreeCache *fc = static_cast<FreeCache *>(xmalloc(sizeof(FreeCache)));
  fc->obj_size = obj_size;
  fc->max_free = max_objs;
  return fc;
}

void *freecache_get(FreeCache *fc) {
  if (!fc) return nullptr;
  void *obj = fc->free_list;
  if (!obj) return xmalloc(static_cast<uint32_t>(fc->obj_size));
  // The link must be read before the memset below wipes it.
  fc->free_list = *static_cast<void **>(obj);
  fc->num_free--;
  // A record goes back dirty; it is cleared only when handed out again.
  memset(obj, 0, fc->obj_size);
  return obj;
}

uint32_t freecache_add(FreeCache *fc, void *obj) {
  ADT_ASSERT(fc != NULL);
  ADT_ASSERT(obj != NULL);
  if (fc->num_free >= fc->max_free) {
    free(obj);
    return 0;
  }
  *static_cast<void **>(obj) = fc->free_list;
  fc->free_list = obj;
  return ++fc->num_free;
}

int freecache_destroy(FreeCache *fc) {
  if (!fc) return 0;
  void *obj = fc->free_list;
  while (obj) {
    // The link lives inside the record, so it is read before the record is freed.
    void *next = *static_cast<void **>(obj);
    free(obj);
    obj = next;
  }
  free(fc);
  return 0;
}

uint32_t freecache_numFree(const FreeCache *fc) {
  return fc ? fc->num_free : 0;
}
uint32_t freecache_maxFree(const FreeCache *fc) {
  return fc ? fc->max_free : 0;
}
// A null cache counts as both full and empty.
int freecache_isFull(const FreeCache *fc) {
  return fc ? fc->num_free == fc->max_free : 1;
}
int freecache_isEmpty(const FreeCache *fc) {
  return fc ? fc->num_free == 0 : 1;
}

void freecache_print(const FreeCache *fc) {
  fprintf(stderr, "Freecache: %p\n", static_cast<const void *>(fc));
  if (!fc) return;
  fprintf(stderr, "\tobj_size: %lu\n", static_cast<unsigned long>(fc->obj_size));
  fprintf(stderr, "\tnum_free: %u\n", fc->num_free);
  fprintf(stderr, "\tmax_free: %u\n", fc->max_free);
  fprintf(stderr, "\tfree_list:\n");
  for (void *obj = fc->free_list; obj; obj = *static_cast<void **>(obj))
    fprintf(stderr, "\t\t[%p]\n", obj);
}
