// Loop guard: a counter with a limit that bounds fixed-point loops.  A
// loop of limit N may run N rounds; the (N+1)-th increment answers false.
#pragma once
#include <cstdint>

struct loopguard {
  uint64_t count;
  uint64_t limit;
};

loopguard *loopguard_new(uint64_t limit);
loopguard *loopguard_reset(loopguard *g);
bool loopguard_increment(loopguard *g);
bool loopguard_ok(const loopguard *g);
uint64_t loopguard_count(const loopguard *g);
void loopguard_free(loopguard *g);
