// Constant interrupt answers of the 18-series build.
#include "intr18.h"
#include "dbtrace.h"
#include "strcache.h"

uint32_t intr18_numIntLevels(void) {
  return 2;
}
bool intr18_intFlagsSupported(void) {
  return true;
}
bool insnAllowed(const char *) {
  return true;
}
const char *intr18_levelName(uint32_t level) {
  static const char *const names[] = {"main", "low-priority", "high-priority"};
  // The range test comes before the assertion, so levels 0 to 2 return a static string, and only a
  // level above them reaches the assertion and the formatted text.
  if (level < 3) return names[level];
  DB_ASSERT(level < 3);
  return cache_sprintf("interrupt-level %u", level);
}
uint32_t intr18_undefVectorFlags(void) {
  return 16;
}
