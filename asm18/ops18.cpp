// Reverse lookup of an op's row in the 18-series keyword table.
#include "ops18.h"
#include "dbtrace.h"
#include "grammar.tab.h"
#include "keywords18.h"
#include "ops.h"
#include <cstdio>

// The opcode bits that are operands in each group.
static uint16_t operand_bits(uint32_t group) {
  // Example: 0x0013 in the G18_RET group loses bit 0 and finds the row for 0x0012. Calls have no
  // case here, so status_of in optim18.cpp clears their 0x100 bit itself.
  switch (group) {
  case G18_RET:
    return 0x0001;
  case G18_LFSR:
    return 0x0030;
  case G18_TBL:
    return 0x0003;
  default:
    return 0;
  }
}

static const kw18_entry *ops_row(const asm_op *op) {
  DB_ASSERT(op != nullptr);
  if (!op) return nullptr;
  uint16_t code = (uint16_t)(op->op_subop & ~operand_bits(op->op_kind));
  // A linear scan in table order: of rows sharing group and value, the first gives the name and
  // masks. status_of caches its results per pair.
  for (int r = 0; r < kw18_rows(0); r++) {
    const kw18_entry *e = kw18_row(0, r);
    if (e->group == op->op_kind && e->value == code) return e;
  }
  fprintf(stderr, "Can't find op (op = %d, subop == %X)\n", (int)op->op_kind,
          (unsigned)op->op_subop);
  DB_ASSERT(0);
  return nullptr;
}

const char *ops_find(const asm_op *op) {
  const kw18_entry *e = ops_row(op);
  return e ? e->name : nullptr;
}

uint32_t ops_status_written(const asm_op *op) {
  const kw18_entry *e = ops_row(op);
  // An op without a row counts as changing no flags, the same answer as for a row whose mask is 0.
  return e ? e->written : 0;
}

uint32_t ops_status_read(const asm_op *op) {
  const kw18_entry *e = ops_row(op);
  return e ? (uint32_t)e->read : 0;
}

bool op18_has_dest(uint32_t kind) {
  switch (kind) {
  case TK_ADDF_OP:
  case TK_LOGF_OP:
  case TK_INCF_OP:
  case TK_SKIPF_OP:
  case TK_MOVF_OP:
  case TK_ROTF_OP:
  case TK_SUBWF_OP:
  case TK_SWAPF_OP:
    return true;
  default:
    return false;
  }
}

bool op18_has_file(uint32_t kind) {
  switch (kind) {
  case TK_CLRF_OP:
  case TK_MOVWF_OP:
  case TK_CPFS_OP:
  case TK_MULWF_OP:
  case TK_BITF_OP:
  case TK_BTFSX_OP:
    return true;
  default:
    // Each group with a destination also has a file operand, so a group added to op18_has_dest is
    // covered here too.
    return op18_has_dest(kind);
  }
}
