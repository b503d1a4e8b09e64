/*
 * Bounds a loop by counting its rounds against a limit fixed at creation. The loop calls
 * loopguard_increment once per round and stops on false; loopguard_ok repeats the test without
 * counting, and loopguard_reset allows reuse with the same limit.
 */
#include "loopguard.h"
#include "alert.h"
#include "dbtrace.h"
#include <cstdlib>

// The assertion text names the record as the callers know it.
#define GUARD_ASSERT(g)                                                                            \
  do {                                                                                             \
    if (db_assertMode && !(g)) db_assert("loopguard != NULL", __FILE__, __LINE__);                 \
  } while (0)

loopguard *loopguard_new(uint64_t limit) {
  loopguard *g = (loopguard *)xmalloc(sizeof(loopguard));
  g->count = 0;
  g->limit = limit;
  return g;
}

loopguard *loopguard_reset(loopguard *g) {
  GUARD_ASSERT(g);
  if (g) g->count = 0; // with assertions off a null guard stays null
  return g;
}

// Counting goes on past the limit, so the answer stays false until a reset. A null guard also
// answers false.
bool loopguard_increment(loopguard *g) {
  if (!g) return false;
  g->count++;
  return g->count <= g->limit;
}

bool loopguard_ok(const loopguard *g) {
  return g && g->count <= g->limit;
}

uint64_t loopguard_count(const loopguard *g) {
  GUARD_ASSERT(g);
  return g ? g->count : 0;
}

void loopguard_free(loopguard *g) {
  free(g);
}
