// Free lists of fixed-size records.  A cache keeps records handed back to
// it, up to its limit, and hands them out again zeroed, so that iterators
// and set records cost no allocator call in the steady state.
#pragma once
#include <cstdint>

struct FreeCache {
  uint64_t obj_size; // size of every record; at least a pointer
  uint32_t num_free; // records now on the free list
  uint32_t max_free; // the most records the cache keeps; non-zero
  void *free_list;   // first free record; its first word links the next
};

FreeCache *freecache_new(uint64_t obj_size, uint32_t max_objs);
// A zeroed record (recycled or new); null for a null cache.
void *freecache_get(FreeCache *fc);
// Returns the new number free, or 0 when the cache was full and the record
// went back to the allocator.
uint32_t freecache_add(FreeCache *fc, void *obj);
int freecache_destroy(FreeCache *fc);
uint32_t freecache_numFree(const FreeCache *fc);
uint32_t freecache_maxFree(const FreeCache *fc);
int freecache_isFull(const FreeCache *fc);
int freecache_isEmpty(const FreeCache *fc);
void freecache_print(const FreeCache *fc);
