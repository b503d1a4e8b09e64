// The encoder's shared half (emitcore.cpp): what every target's emobj
// (target.h) builds on.  A target's emobj starts with em_begin, encodes its
// instructions through the field writers, hands every other op kind to
// em_directive and ends with em_end.
#pragma once
#include <cstdint>

struct asm_op;
struct asm_operand;
struct asm_symbol;
struct asm_value;

// The mode (EM_OBJECT or EM_LISTING, encode.h) and psect of the op being
// encoded.
extern int em_mode;
extern asm_symbol *em_psect;

// One field: word plus the operand masked to width bits (width 0, or a
// null operand: the word alone); a relocation for a relocatable operand.
void em_field(uint32_t word, asm_value *v, uint32_t width);
// A field of a given byte count, little-endian (the 18-series words); a
// constant that is an access-bank SFR address is no truncation.
void em_field_bytes(uint32_t word, asm_value *v, uint32_t width, uint32_t bytes);
void em_word(uint32_t word);
void em_abs(uint32_t word, int64_t n, uint32_t width);
// l op r as a new value (folded when both are constants).
asm_value em_vop(int code, const asm_value *l, const asm_value *r);
asm_value em_vop_n(int code, const asm_value *l, int64_t n);
// A resolved private copy of an operand (the op's own tree is left alone).
asm_value em_operand(const asm_operand *o);
// Bytes per address unit of the current psect (at least 1).
uint32_t em_delta(void);
// Whether an abs psect without ovrld counts as absolute too (the
// 18-series: its labels are absolute values).
extern bool em_abs_alone;
// Start of the current psect, and an op's address (in address units), as
// values: absolute in an absolute overlaid psect, else psect-relative.
asm_value em_psect_start(void);
asm_value em_listing_addr(const asm_op *op);
// 1339 when a constant operand does not fit bits (unsigned or signed).
void em_check_width(const asm_value *v, uint32_t bits, bool is_signed);

// False for a deleted op (nothing to encode); else the op's mode and psect
// are current.
bool em_begin(asm_op *op, int mode);
// Encodes a directive both targets share (db, ds, org, align, if, elsif,
// messg, equ, set, labels, else, endif, endm, include, title); false for
// any other op kind.
bool em_directive(asm_op *op);
// The end of an op: its listing address (or the value of an equ or set),
// and the phase check against the next op's address in the object.
void em_end(asm_op *op);
