// Memory-space set-up of the 18-series build.
#include "space18.h"
#include "alert.h"
#include <cstdlib>
#include <cstring>

namespace {
// Maps chip memory classes by name to banks, psect groups and code-generator spaces, and takes the
// compiler's temporaries from the start of the access RAM. The class queries keep no state.
// space18_takeTemps stores its result here and space18_accessTemps returns a reference to it, so
// the take must come first, and a later take changes what that reference shows.
space18_temps lastTemps;

bool prefix(const char *s, const char *p) {
  return strncmp(s, p, strlen(p)) == 0;
}
} // namespace

int32_t space18_bankOfClass(const char *name) {
  if (!strcmp(name, "COMRAM")) return -1;
  if (prefix(name, "BIGRAM")) return -2;
  if (!strcmp(name, "FARRAM")) return -4;
  if (prefix(name, "BANK") && name[4] >= '0' && name[4] <= '9') {
    char *end;
    long n = strtol(name + 4, &end, 10);
    // The whole suffix must be a number below 256: BANK12 gives 12, while BANK1X and BANK300 end
    // up as -3.
    if (!*end && n < 256) return (int32_t)n;
  }
  return -3;
}

uint32_t space18_group(const char *name, int32_t bank) {
  if (!strcmp(name, "COMRAM")) return 0;
  if (bank >= 16) return (uint32_t)bank + 101;
  return bank < -1 ? 200 : (uint32_t)(bank + 1);
}

bool classMakesSpace(const char *name, uint32_t spaceNumber) {
  if (!strcmp(name, "RAM")) return false;
  return spaceNumber == 1 || spaceNumber == 3 || !strcmp(name, "FARRAM");
}

bool classHasBitSpace(const char *name, uint32_t spaceNumber) {
  if (prefix(name, "ABS") || !strcmp(name, "RAM") || prefix(name, "BIGRAM")) return false;
  return spaceNumber == 1;
}

space18_temps space18_takeTemps(uint32_t base, uint32_t size, uint32_t stackModel, bool longLong64,
                                bool flagsNeeded, bool flp) {
  space18_temps t{};
  if (stackModel & 0x6) {
    t.reserve = 12;
    if (longLong64) {
      t.reserve += 20;
      t.llPart = 20;
    }
  } else if (flagsNeeded) {
    t.reserve = 1;
  }
  if (size < t.reserve) alert_num(1358, "btemp", (unsigned)t.reserve);
  t.base = base;
  t.inUse = t.reserve != 0;
  base += t.reserve;
  size -= t.reserve;
  // With stack model 2, 64-bit long long, flp, base 0 and size 96, reserve is 32, the flp bytes
  // sit at 32 and 33, and 62 bytes from 34 remain.
  if (flp) {
    if (size < 2) alert_num(1358, "flp", 2u);
    t.flp = base;
    base += 2;
    size -= 2;
  }
  t.newBase = base;
  t.newSize = size;
  lastTemps = t;
  return t;
}

const space18_temps &space18_accessTemps(void) {
  return lastTemps;
}
