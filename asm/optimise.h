// The assembly optimiser ("-O"): rewrites the op lists of the psects
// after parsing and before sizing, never changing what the program does.
// Protected ops (";#", ";volsfr", made under "asmopt off") are never
// deleted, moved or rewritten; jump-table entries (OP_SWITCH) are never
// deleted or moved.
//
// The framework (reachability, the bounded pass loop, the op helpers) is
// shared by the assemblers of every core; the rules are the baseline and
// mid-range ones.
#pragma once
#include <cstdint>

struct asm_op;
struct asm_symbol;

// The whole-program steps, in order (the driver calls it with "-O").
void optimise_program(void);
// Optimises one psect's op list in place.  Each loop of passes is bounded
// (1000 + the op count rounds); a psect whose loop stops there keeps its
// correct list and gets warning 2080 once.
void optimise_psect(asm_symbol *psect);
// Points a jump or call at label op (reference lists and counts move
// with it); false when it already names that label.
bool retarget_jump(asm_op *jump, asm_op *label);
// Marks op and every op reachable from it with OP_REACHED.
void mark_reached(asm_op *op);
// A psect the optimiser leaves as written: an operand holds "$" with an
// offset, so moving or deleting ops would change what it reaches.
bool optimise_leaves_alone(asm_symbol *psect);

// A further rule run in every pass after the others (null: none); it
// returns whether it changed the list.  For tests of the pass bound.
extern bool (*optimise_extra_rule)(asm_symbol *psect);

// The two rule sets of one pass; each returns whether it changed the list.
bool value_track(asm_symbol *psect);
bool peephole(asm_symbol *psect);
