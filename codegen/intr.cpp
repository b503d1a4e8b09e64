// Interrupt levels.
#include "intr.h"
#include "cg.h"
#include "chipinfo.h"
#include "psect.h"
#include "strcache.h"
#include "types.h"

namespace {
uint32_t levelMask = 1;
constexpr uint64_t Q_INTERRUPT = 0x10;
} // namespace

bool int_isISR(const cg_symbol *fn) {
  return fn && fn->s_type && typeIsFtn(fn->s_type) && (typeQuals(fn->s_type) & Q_INTERRUPT);
}

uint32_t numIntLevels(void) {
  return writer_chip && chip_hasInterrupts(writer_chip) ? 1 : 0;
}

uint32_t int_getLevelMask(void) {
  return levelMask;
}
void int_setLevelMask(uint32_t mask) {
  levelMask = mask;
}

uint32_t int_lowestLevel(uint32_t mask) {
  for (uint32_t i = 0; i < 16; i++)
    if (mask & (1u << i)) return i;
  return 0;
}
uint32_t int_highestLevel(uint32_t mask) {
  for (uint32_t i = 16; i-- > 0;)
    if (mask & (1u << i)) return i;
  return 0;
}

const char *int_levelPrefix(uint32_t mask) {
  uint32_t l = int_lowestLevel(mask);
  return l == 0 ? "" : cache_sprintf("i%u", l);
}

const char *levelName(uint32_t level) {
  if (level == 0) return "main";
  if (level == 1) return "interrupt";
  return cache_sprintf("interrupt-level %u", level);
}
