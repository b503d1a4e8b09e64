// The interrupt answers of the 18-series cores that do not depend on the
// program: two priority levels above the main line (1 low, 2 high), the
// compiler's interrupt-level flags usable, every instruction allowed, and
// the flag word of a vector without a handler.
#pragma once
#include <cstdint>

uint32_t intr18_numIntLevels(void);  // 2
bool intr18_intFlagsSupported(void); // true
bool insnAllowed(const char *insn);  // true: no 18-series instruction is refused
// "main", "low-priority", "high-priority"; another level (a developer
// assertion) "interrupt-level <n>".
const char *intr18_levelName(uint32_t level);
uint32_t intr18_undefVectorFlags(void); // 16
