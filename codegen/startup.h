// The C run-time start-up code written into the assembly file: after reset
// the code at start_initialization clears the uninitialised objects,
// copies the initial values of the initialised ones from program memory,
// and jumps to main. It lives in psect "cinit"; the shared loops in
// "clrtext" and "inittext".
//
// For each list of spaces the caller first writes the spaces' storage
// (storage.h counts their bytes), then calls emitCopyIdata and
// emitClearBss; per space the writer picks straight-line code or a call of
// the shared loop by cost. The loops are numbered per operation and run
// ("clear_ram%u", "init_ram%u"); the enhanced copy loop is written once
// per run.
#pragma once
#include <cstdint>

struct Vector;

void startup_reset(void);
void emitInitStart(void);
void emitClearBss(Vector *spaces);  // Vector of varspace
void emitCopyIdata(Vector *spaces); // Vector of varspace
void emitInitEnd(void);
// Enhanced mid-range: some object needs linear (FSR) access, so the loops
// count with the btemp pair.
extern bool startup_largeCount;
