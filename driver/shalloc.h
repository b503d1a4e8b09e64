// Software stacks and heap: one contiguous area of the RAM left free by the
// pre-link, shared by the stacks of the interrupt levels (0 main line,
// 1 low priority, 2 high priority) and the heap, sized from --stack and
// --heap or automatically.  The allocation runs once, at the first query
// after the pre-link CMF file was loaded; its result stays for the run.
#pragma once
#include <cstdint>

enum { SH_SPECIFIED = 0, SH_NOT_USED = 1, SH_AUTO_SIZE = 2 };

struct ShRange {
  uint32_t lo, hi;
};

void shalloc_allocate(void);
bool shalloc_hasStack(void);
bool shalloc_hasHeap(void);
ShRange shalloc_region(void);
// where 0: at the bottom of the area; 1: at its top.
ShRange shalloc_stackRange(int where);
ShRange shalloc_heapRange(int where);
uint32_t shalloc_levelSize(uint32_t level);
uint32_t shalloc_heapSize(void);
int shalloc_levelKind(uint32_t level);
int shalloc_heapKind(void);
// Records the level's stack size in the metadata's interrupt-level slot.
void shalloc_levelDone(uint32_t level);
bool level_in_use(uint32_t level);
const char *level_name(uint32_t level);
