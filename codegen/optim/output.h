// Function code output and the function information block.
#pragma once
#include "alert.h"
#include "optim.h"
#include <cstdio>

// Writes a function for the current intlevel: its information block, the
// entry label, the writer's entry code, every statement through code
// selection, the exit code, the "__end_of" label and the signature line.
// Each function is written once per level it is reached at (a reentrant
// one once).
void outputFunction(cg_symbol *f);
// The moves of the parameters that arrive in registers to their homes,
// right after the prologue.
void entryRegMoves(cg_symbol *f);
// The function's blocks in order: each block's label, its statements and
// the jump to its b_next when that is not the next block; the writer's
// exit code after the last.
void emitBlocks(cg_symbol *fn);
// The symbolic-debug records that open a function: the function, "{",
// its autos, parameters and static locals in use.
void debug_function(cg_symbol *f);
// Branches and switches jump to the labels of the blocks that stand for
// their targets now.
void blocksRetarget(func_rec *f);
// The information block alone (to the assembly and the function-data file).
void writeFuncInfo(cg_symbol *fp);
// Text to the assembly output and, when open, to the function-data file.
void funcInfoPrintf(const char *fmt, ...) QV_PRINTF(1, 2);
// The function-data file (null: none); a write error is fatal 413.
void output_setFuncdat(FILE *fp, const char *name);
// Silent emission (nothing is written): one pass over a function's blocks
// with the select-register tracking from its entry state, storing each
// block's end words and exit state; and the passes (at most 5) until the
// block start states settle, giving the function's unchanged mask and
// exit state.  The two visitors run them for a function with a body (the
// second only for one with blocks).
void blockEmit(func_rec *f);
void blockEmitSettle(func_rec *f);
void funcBlockEmit(cg_symbol *f);
void funcBlockEmitSettle(cg_symbol *f);
