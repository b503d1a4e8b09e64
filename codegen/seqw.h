// The writer's special code sequences: the comparison, shift, copy,
// initialiser and pointer-widening generators, the string-table, stack
// accounting and psect sequences, and the interrupt-vector and debug
// hooks of the baseline and mid-range cores. The dispatcher of seq.h
// looks a number up here when its own table does not list it.
//
// Every line is expanded as template text on the node named (the selected
// node unless said otherwise) or written straight through the assembly
// stream; nothing is written while the output is muted. State lives for
// one code generation run; seqw_reset forgets it.
#pragma once
#include "seq.h"
#include <cstdint>

struct cg_node;

// The writer's rows (sorted by number) and their count.
const eseq_row *eseqw_table(uint32_t *count);
// The row of number n, or null.
const eseq_row *eseqw_find(int n);

// How an operand's bytes are reached, from the goal of the last rule
// recorded on it: 1 direct, 2 register plus offset, 3 and 4 through the
// register. Any other goal (or no rule) is 0: the raw message about
// unknown templates and error 712 once per line.
int seqw_accessClass(const cg_node *node);

// One byte of an initial value (E72).
void emitInitByte(cg_node *node, uint32_t part);
// The copy loop that borrows FSR1 as its destination pointer (kind 1: a
// one-byte count, 2: a two-byte count).
void emitFsr1CopyLoop(cg_node *node, cg_node *source, cg_node *dest, cg_node *count, int kind);
// Pointer assignment or initial value with widening of a one-byte pointer.
void emitPtrAssign(cg_node *node, int dclass, int sclass);

// Facts the sequences record for the writer's other modules.
bool seqw_readsStringsViaData(void); // E43
bool seqw_usesStringTable(void);     // E86
uint32_t seqw_fptableLevels(void);   // E92: level masks of function-pointer calls
uint32_t seqw_copyLoopCount(void);   // E115
void seqw_reset(void);

// Interrupt-vector-table hooks: none of these cores has a vectored table.
bool ivtInUse(void);
void emitIvtTable(const char *name);
void emitIvtBaseSetup(const char *label);
void emitVectorJump(void);
uint32_t undefVectorFlags(void);
// "\tdebug_source C" and a line end, straight to the assembly file.
void emitDebugSourceC(void);
