// An 18-series op's instruction row, found again from its group (op_kind)
// and opcode (op_subop): the first main-table row of that group whose
// value is the opcode without the operand bits the grammar merges into it
// (the fast bit of retfie/return, the FSR number of lfsr, the modifier of
// tblrd/tblwt).  No row: the text "Can't find op (op = %d, subop == %X)"
// on standard error, a developer assertion, and none (0 for the masks).
#pragma once
#include <cstdint>

struct asm_op;

const char *ops_find(const asm_op *op);

// Instruction groups of the file-register ops (op_kind): those with a
// destination (the subwf, logic, step, add, rotate groups, movf, swapf,
// count skips), and all of them (with mulwf, compare skips, movwf, the
// clear, bit and bit-test groups).
bool op18_has_dest(uint32_t kind);
bool op18_has_file(uint32_t kind);
uint32_t ops_status_written(const asm_op *op);
uint32_t ops_status_read(const asm_op *op); // the low 32 bits
