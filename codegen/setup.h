// The program-wide tables of one run: symbol tables, basic types and their
// type-name symbols, memory spaces and the reader state.  Calling it again
// starts a fresh program (the fuzz target does, per input).
#pragma once
#include <cstdint>

struct chipinfo_t;
struct mem_space;

void cg_initTables(const chipinfo_t *chip, mem_space *spaces, uint64_t inputBytes);
