// Reports of the whole-program step, written to the assembly output.
#pragma once
#include "optim.h"

// Strings, Constant, Data, BSS, Persistent, Stack of the Data Sizes block.
extern uint32_t dataSizeCounters[6];
// Deepest levels-when-called of the current root (all ones: unknown).
extern uint32_t maxStackDepth;

// The labels of the placed locals in their compiled-stack psects, sorted
// with cmpPlacedLocals, with the gaps and the last size reserved.
void writePlacementLines(Vector *locals);
// The software stack's label in the psect of the STACK space, with the
// space's used bytes reserved after it: only when the space has a psect
// (a chip class) and holds something.
void writeStackLabel(void);
// The counters from the objects kept and the compiled-stack high-water marks.
void countDataSizes(void);
void writeDataSizes(void);
void writeAutoSpaces(void);
// ";;Main: ..." (nothing without a main function).
void writeMainLine(void);
// The call-graph table of every root, main first, with the depth lines.
void writeCallGraphTables(Vector *roots);
