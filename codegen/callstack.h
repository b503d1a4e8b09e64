// Call-stack planning, the function-level profiling calls and the name
// tables behind the template letters P, W, Q and C.
//
// planCallStack runs per function of the level being planned (the level
// mask is set by the caller): the hardware-stack levels a call of the
// function takes (s_levelcost), whether it is reached without the return
// stack (TR_NONSTACKCALL, with parsavesize 1 for its return index) and
// the parameter bytes its frame keeps for a value returned in memory; the
// members of its group set share all three.  It reads the function's
// hardware-stack depth (s_stackdepth: the levels the interrupt levels
// above it carry in plus those its calls use below it) and the carried
// part alone (s_entrydepth, while frames are sized).
#pragma once
#include <cstdint>

struct cg_symbol;
struct cg_node;

// What the planning asks of code selection's register rules; the defaults
// answer for these cores' calling convention (a one-byte value or first
// parameter travels in W, except for reentrant functions).
struct callstack_hooks {
  bool (*callRetvInWreg)(const cg_symbol *fn);
  bool (*paramInWreg)(const cg_symbol *param, uint32_t position);
};
extern callstack_hooks callstack_hook;

void callstack_reset(void);
void planCallStack(cg_symbol *fn);
int32_t frameOffset(const cg_symbol *sym);
void emitProfileCall(cg_symbol *fn, bool entry);
// Template name tables; errors 685 give "".
const char *typeSizeName(uint32_t size, int k);
const char *arithTypeName(const cg_node *node);
// Null: no answer (the letter falls back to O).
const char *opMnemonic(uint32_t op, const cg_node *node, int k);
uint32_t bitByteOffset(const cg_node *node);
