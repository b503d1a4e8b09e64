// Resource tracking and instruction predicates: what an instruction reads
// and writes, and whether a value (W, the carry or zero flag, the page
// latch, the page selection) may still be read before it is overwritten.
// Shared by page-selection planning and every optimiser rule; the answers
// lean to "may be read" whenever the scan cannot tell.
#pragma once
#include <cstdint>

struct asm_op;
struct asm_operand;
struct asm_symbol;

// Core register addresses of the baseline and mid-range cores.
enum {
  REG_INDF = 0,
  REG_PCL = 2,
  REG_STATUS = 3,
  REG_FSR = 4,
  REG_BSR = 8,
  REG_WREG = 9,
  REG_PCLATH = 10,
  REG_INTCON = 11,
};

// Resources asked about by nxtuse.
enum track_resource { RES_W, RES_C, RES_Z, RES_PCLATH, RES_PAGESEL };

// Register and operand predicates (an operand of mode file register with
// an absolute value, unless said otherwise).
bool is_abs_value(const asm_operand *o, int64_t v);
bool is_status(const asm_operand *o);
bool is_core_sfr(const asm_operand *o);
bool is_fsr(const asm_operand *o);
int fsr_pair(const asm_operand *o);
uint32_t fsr_bit(const asm_operand *o);
bool is_indf(const asm_operand *o);
int indf_index(const asm_operand *o);
bool is_wreg(const asm_operand *o);
bool is_bank_reg(const asm_operand *o);
bool same_operand(const asm_operand *a, const asm_operand *b);

// Instruction predicates.
// A file op that names a destination (f or W).
bool has_dest(const asm_op *op);
bool changes_bank_bit(const asm_op *op, uint32_t n);
bool changes_bank(const asm_op *op);
bool is_bank_bitop(const asm_op *op);
// movlp, pagesel, or a write of PCLATH (mid-range) / PCL's page bits
// register 2 (baseline); always false on a chip with one page.
bool writes_page_reg(const asm_op *op);

// Whether op a leaves untouched what skip s tests (the carry, the zero
// flag, INDF or its file operand); false whenever that cannot be told.
bool leaves_alone(const asm_op *s, const asm_op *a);
// The zero flag already tells whether W is 0 at op: the last op before it
// that changed W (over labels and ops that touch neither) set Z from the
// value it put in W, and no skip guards it.
bool z_follows_w(const asm_op *op);

// Makes dst a copy of src's instruction: kind, sub-op, destination,
// comments, trailing comment, positions, both operands and the data items
// (deep copies).
void copy_op(asm_op *dst, const asm_op *src);

// True when resource res may be read from start on before it is
// overwritten (or when that cannot be told); false when it is overwritten
// first, or stop is reached.  Scans at most 41 ops, nested jump and call
// scans at most 3 deep.  An op kind the scan does not know gives 982.
bool nxtuse(track_resource res, const asm_op *start, const asm_op *stop = nullptr);
