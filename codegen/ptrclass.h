// Pointer target classification: what a data pointer must be able to
// reach (RAM banks, common memory, program memory, EEPROM, functions, the
// null pointer) and therefore how wide it is on the baseline and mid-range
// cores. ptrClassify rebuilds the pointer record's flags, marks each
// target as a program-memory or RAM target, raises the record's largest
// target size and returns the size, 1 or 2. A pointer that may reach
// EEPROM and any other data once the pointer graph is complete is fatal
// 1402.
#pragma once
#include <cstdint>

struct ptr_target;
struct cg_symbol;

uint32_t ptrClassify(ptr_target *rec);
bool memberOfAbsolute(const cg_symbol *sym);
