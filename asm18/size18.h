// 18-series sizing and encoding: addresses and sizes of every op, the
// automatic short and long forms of conditional branches, goto, call and
// movff, and the instruction words with their relocations.
//
// Sizing gives every op of a psect its address (op_addr, bytes from the
// psect start) and its size (op_form); a variable-size op starts short in
// each sizing and only grows, so the sweeps end (a guard of 100 sweeps is
// the backstop).  Encoding (emobj, asm/target.h) writes the form sizing
// recorded on the op.
#pragma once
#include <cstdint>

struct asm_op;
struct asm_symbol;
struct asm_value;

struct size18_options {
  bool optimise;   // -O: goto may take its 2-byte form
  bool no_trans;   // -no_trans: conditional branches short, calls long
  uint32_t errata; // --errata= mask (bit 17: two-word nop2)
};
extern size18_options size18_opt;

enum { ERRATA_4000 = 0x1, ERRATA_RESET = 0x10, ERRATA_FETCH = 0x4000, ERRATA_BRKNOP2 = 0x20000 };

void size_psect(asm_symbol *psect);
// size_psect when the psect has ops.
void size_one_psect(asm_symbol *psect);
// Delta 1 where unset, then every psect with ops sized.
void size_all_psects(void);

// The PC-relative distance d (target - (address + 2), bytes) from an op's
// target, when it can be measured: true with *d set.  Same psect, "$ + n"
// (d = n - 2), or an absolute target in an absolute psect.
bool size18_distance(const asm_op *op, const asm_value *target, uint32_t addr, int64_t *d);
// The operand resolved for encoding: symbols replaced by their values and
// "$" by the op's own address in its psect.
void size18_resolve(asm_value *v, const asm_op *op);
// Marks the transfers that keep their written form (OP_SKIPJMP: a
// conditional branch directly after a skip; OP_SWITCH: the entries of a
// computed jump after a write to PCL, and every call and goto of a psect
// with "$" at a non-zero offset).
void size18_mark_fixed_forms(asm_symbol *psect);
// A psect whose labels and "$" are absolute values (abs).
bool size18_abs_psect(const asm_symbol *p);
