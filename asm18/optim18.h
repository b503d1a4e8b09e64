// The 18-series optimiser of qvasm18 ("-O"): per code psect a loop of
// passes, each a forward peephole walk that tracks W and BSR (phase 1)
// followed by a walk of jump, skip and unreachable-code rules (phase 2),
// and the program-level run that sizes, optimises, removes unreferenced
// labels and optimises again.  No rule changes, moves or deletes a
// protected op (";#" lines, ASMOPT-off regions), a volatile one where the
// rule reads or writes its register, or the entries of a computed jump
// (the transfers after a write to PCL); a psect with a "$" operand at a
// non-zero offset is left alone.  Every loop is bounded.
#pragma once
#include <cstdint>

struct asm_op;
struct asm_symbol;
struct asm_operand;

// Resources of the liveness query: the STATUS flags (their bits), W, BSR.
enum : uint32_t {
  RES_C = 0x01,
  RES_DC = 0x02,
  RES_Z = 0x04,
  RES_OV = 0x08,
  RES_N = 0x10,
  RES_FLAGS = 0x1F,
  RES_W = 0x100,
  RES_BSR = 0x200,
};

// 1 when one of the resources may be read at or after start before it is
// overwritten, 0 when all are dead; the scan ends with 0 at stop.
int nxtuse(uint32_t resources, asm_op *start, asm_op *stop);

// Optimises one code psect; true when something changed.
bool optimise_psect(asm_symbol *psect);
// Whether "btfsc STATUS,2; goto L" may become "bz L" (on once the first
// series of optimise_psect calls is done).
extern bool optim18_short_branches;

// Two operands of two ops that denote the same register (or constant).
bool same_location(const asm_op *a, const asm_operand *x, const asm_op *b, const asm_operand *y);
// A psect with "$" at a non-zero offset in an operand: its code would move
// under relative jumps, so no rule, inlining or abstraction touches it.
bool optim18_leaves_alone(asm_symbol *psect);
// The whole "-O" run over the code psects (asm_collect_psects' list).
void optimise_program18(void);
