// Interrupt levels of the baseline and mid-range writer: which functions
// are interrupt functions, the level masks (bit 0 the main line, bit n
// level n) and their names and label prefixes.
#pragma once
#include <cstdint>

struct cg_symbol;

// A function type with the interrupt qualifier, or one registered with an
// interrupt level as its interrupt function.
bool int_isISR(const cg_symbol *fn);
// The levels above the main line: 1 when the chip has interrupts.
uint32_t numIntLevels(void);
// The mask of the level being generated (1: main line).
uint32_t int_getLevelMask(void);
void int_setLevelMask(uint32_t mask);
// "" for the main line (mask 1 or 0), else "i%u" with the level number.
const char *int_levelPrefix(uint32_t mask);
// "main" for 0, "interrupt" for 1, "interrupt-level %u" for the others.
const char *levelName(uint32_t level);
uint32_t int_lowestLevel(uint32_t mask);
uint32_t int_highestLevel(uint32_t mask);
