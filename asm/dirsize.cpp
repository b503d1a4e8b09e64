// Sizes of the directives both assemblers place alike (dirsize.h).
#include "dirsize.h"
#include "expr.h"
#include "ops.h"
#include "sizing.h"
#include "tokens.h"

// Works out the room that data, ds and align directives take: dir_size picks the rule by op kind
// and leaves db items to db_bytes.
uint32_t db_bytes(const asm_op *op, uint32_t delta) {
  uint32_t width = op->op_subop ? op->op_subop : 1;
  if (width < delta) width = delta;
  uint32_t n = 0;
  for (asm_dbitem *d = op->op_data; d; d = d->next)
    n += width;
  return n;
}

bool dir_size(const asm_op *op, uint32_t d, uint64_t addr, uint64_t *n) {
  switch (op->op_kind) {
  case TK_DB:
    *n = db_bytes(op, d);
    return true;
  case TK_DS: {
    // A count that is not absolute or not above zero takes no room; ds 3 at d = 2 takes 6 bytes.
    const asm_value *c = &op->op_opnd1.opnd_value;
    *n = c->v_rtype == VK_ABS && c->v_offs > 0 ? (uint64_t)c->v_offs * d : 0;
    return true;
  }
  case TK_ELSE:
  case TK_ENDIF:
  case TK_ENDM:
  case TK_ELSIF:
  case TK_EQU:
  case TK_IF:
  case TK_INCLUDE:
  case TK_MESSG:
  case TK_SET:
  case TK_TITLE:
  case TK_NUMBER:
  case TK_IDENT:
  case TK_ORG:
    *n = 0;
    return true;
  case TK_ALIGN: {
    // The floor of 1 keeps % a from dividing by zero; align 8 at address 13 pads (8 - 5) % 8 = 3.
    uint64_t a = op->op_value > 0 ? (uint64_t)op->op_value : 1;
    uint64_t pad = (a - addr % a) % a;
    *n = align_fits(addr, pad) ? pad : 0;
    return true;
  }
  default:
    return false;
  }
}
