// The encoder's shared half: fields into the object or the listing, the
// current op's psect and addresses, the directives every target encodes
// alike (data, ds, org, align, link-time conditions, messages, equates),
// line records and the walk over a psect's ops.  Each target's emobj
// (target.h) encodes its instructions and hands everything else here.
#include "emitcore.h"
#include "alert.h"
#include "driver.h"
#include "encode.h"
#include "expr.h"
#include "objwriter.h"
#include "ops.h"
#include "reloc.h"
#include "sizing.h"
#include "strcache.h"
#include "symbols.h"
#include "target.h"
#include "tokens.h"
#include <cstring>

emit_listing_hooks emit_listing;

int em_mode;
asm_symbol *em_psect;

// One field: word plus the operand masked to width bits (0: the word alone).
void em_field(uint32_t word, asm_value *v, uint32_t width) {
  if (em_mode == EM_LISTING) {
    if (emit_listing.field) emit_listing.field(word, v, (uint8_t)width);
    return;
  }
  add_reloc(word, width ? v : nullptr, (uint8_t)width);
}

void em_field_bytes(uint32_t word, asm_value *v, uint32_t width, uint32_t bytes) {
  if (em_mode == EM_LISTING) {
    if (emit_listing.field) emit_listing.field(word, width ? v : nullptr, (uint8_t)width);
    return;
  }
  add_reloc_field(word, width ? v : nullptr, (uint8_t)width, bytes, true);
}

void em_word(uint32_t word) {
  em_field(word, nullptr, 0);
}

void em_abs(uint32_t word, int64_t n, uint32_t width) {
  asm_value v;
  expr_abs(&v, n);
  em_field(word, &v, width);
}

// l op r as a new value (folded when both are constants).
asm_value em_vop(int code, const asm_value *l, const asm_value *r) {
  asm_value res = *l;
  binaryop(code, &res, r);
  return res;
}

asm_value em_vop_n(int code, const asm_value *l, int64_t n) {
  asm_value r;
  expr_abs(&r, n);
  return em_vop(code, l, &r);
}

// ---- operands ----

// A resolved private copy of an operand: the op's own tree is left alone.
asm_value em_operand(const asm_operand *o) {
  asm_value v;
  copyexpr(&v, &o->opnd_value);
  resolve_operand(&v);
  return v;
}

// ---- the current op ----

uint32_t em_delta(void) {
  uint32_t d = em_psect ? em_psect->s_psect.p_delta : 1;
  return d ? d : 1;
}

bool em_abs_alone;

static bool abs_overlaid(const asm_symbol *p) {
  return p && (p->s_flags & S_ABS) && (em_abs_alone || (p->s_flags & S_OVRLD));
}

// Start of the current psect as a value.
asm_value em_psect_start(void) {
  asm_value v;
  if (!em_psect || abs_overlaid(em_psect))
    expr_abs(&v, 0);
  else
    expr_psectrel(&v, em_psect, 0);
  return v;
}

// The op's listing address (words, relative to its psect).
asm_value em_listing_addr(const asm_op *op) {
  asm_value v;
  int64_t a = op->op_addr / em_delta();
  if (!em_psect || abs_overlaid(em_psect))
    expr_abs(&v, a);
  else
    expr_psectrel(&v, em_psect, a);
  return v;
}

// Checks that a constant operand fits bits (unsigned, or signed); 1339.
void em_check_width(const asm_value *v, uint32_t bits, bool is_signed) {
  if (v->v_rtype != VK_ABS) return;
  int64_t x = v->v_offs;
  bool ok = is_signed ? x >= -(INT64_C(1) << (bits - 1)) && x < (INT64_C(1) << (bits - 1))
                      : x >= 0 && x < (INT64_C(1) << bits);
  if (!ok) alert_num(1339, bits, is_signed ? "signed" : "unsigned");
}

static void emit_data(asm_op *op) {
  uint32_t width = op->op_subop ? op->op_subop : 1;
  for (asm_dbitem *d = op->op_data; d; d = d->next) {
    asm_value v;
    copyexpr(&v, &d->value);
    resolve_operand(&v);
    em_field(0, &v, 8 * width);
  }
}

static void move_location(uint64_t to) {
  if (em_mode == EM_OBJECT) flushtext();
  em_psect->s_psect.p_curr = to;
  if (em_mode == EM_OBJECT)
    newtext();
  else if (emit_listing.moved)
    emit_listing.moved();
}

bool em_begin(asm_op *op, int mode) {
  if (op->op_flags & OP_DELETED) return false;
  em_mode = mode;
  em_psect = op->op_psect;
  return true;
}

bool em_directive(asm_op *op) {
  uint32_t value = op->op_subop;
  switch (op->op_kind) {
  case TK_DB:
    emit_data(op);
    break;
  case TK_DS: {
    const asm_value *n = &op->op_opnd1.opnd_value;
    int64_t count = n->v_rtype == VK_ABS && n->v_offs > 0 ? n->v_offs : 0;
    move_location(em_psect->s_psect.p_curr + (uint64_t)count * em_delta());
    break;
  }
  case TK_ORG:
    move_location((uint64_t)op->op_value * em_delta());
    break;
  case TK_ALIGN: {
    uint64_t n = op->op_value > 0 ? (uint64_t)op->op_value : 1;
    uint64_t rem = em_psect->s_psect.p_curr % n;
    if (rem && em_mode == EM_OBJECT) {
      uint64_t pad = n - rem;
      // Addresses are 32-bit: padding past that is refused, not written
      // byte by byte into an object of gigabytes (sizing gave it no room).
      if (!align_fits(em_psect->s_psect.p_curr, pad)) {
        alert_num(1169);
        break;
      }
      for (uint64_t i = 0; i < pad; i++) {
        // Byte by byte, so a word psect's padding keeps its byte count.
        ob_put8(&ob_text, 0);
        em_psect->s_psect.p_curr++;
        em_psect->s_psect.p_written = em_psect->s_psect.p_curr;
        if (sizeof ob_text.b - ob_text.pos <= 1) starttext(false);
      }
    }
    break;
  }
  case TK_IF:
  case TK_ELSIF:
    if (em_mode == EM_OBJECT && op->op_opnd1.opnd_value.v_rtype != VK_ABS) {
      asm_value c = em_operand(&op->op_opnd1);
      if (c.v_rtype != VK_ABS) putcondexpr(&c);
    }
    break;
  case TK_MESSG:
    if (em_mode == EM_OBJECT) {
      static const unsigned nums[3] = {2066, 2067, 2080};
      alert_num(nums[value < 3 ? value : 0], op->op_text ? op->op_text : "");
    }
    break;
  case TK_EQU:
  case TK_SET:
  case TK_IDENT:
  case TK_NUMBER:
  case TK_ELSE:
  case TK_ENDIF:
  case TK_ENDM:
  case TK_INCLUDE:
  case TK_TITLE:
    break;
  default:
    return false;
  }
  return true;
}

void em_end(asm_op *op) {
  int mode = em_mode;
  if (mode == EM_LISTING && emit_listing.address) {
    // The line shows the op's address, or the value an equ or set gives.
    asm_value a;
    if ((op->op_kind == TK_EQU || op->op_kind == TK_SET) && op->op_opnd1.opnd_value.v_base)
      copyexpr(&a, &op->op_opnd1.opnd_value.v_base->s_value);
    else
      a = em_listing_addr(op);
    resolve_operand(&a);
    emit_listing.address(&a);
  }
  if (mode == EM_OBJECT) {
    asm_op *next = op->op_next;
    if (next && next->op_kind && next->op_kind != TK_ORG && em_psect &&
        em_psect->s_psect.p_curr != next->op_addr)
      alert_numOnce(840);
  }
}

// ---- psect walk ----

static const char *em_lastfile;
static int64_t em_lastline;

void encode_reset(void) {
  em_lastfile = nullptr;
  em_lastline = -1;
}

static void line_record(asm_op *op) {
  if (!op->op_cline) return;
  const char *file = op->op_cfile ? op->op_cfile : "";
  if (!em_lastfile || strcmp(file, em_lastfile) != 0) {
    const char *shown = strip_instdir(file);
    putlinesym(5, shown, shown != file ? 1 : 0, "");
    em_lastfile = file;
    em_lastline = -1;
  }
  if (op->op_cline == em_lastline && !op->op_srcline) return;
  putlinesym(4, cache_sprintf("%ld", (long)op->op_cline),
             (uint32_t)(em_psect->s_psect.p_curr / em_delta()), em_psect->s_name);
  em_lastline = op->op_cline;
}

void emit_psect(asm_symbol *p) {
  if (!p->s_psect.p_node) return;
  p->s_psect.p_curr = 0;
  obj_setpsect(p);
  starttext(false);
  em_psect = p;
  em_mode = EM_OBJECT;
  for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next) {
    if (op->op_flags & OP_DELETED) continue;
    op_report_at(op, !asm_opt.ignore_lines);
    switch (op->op_kind) {
    case TK_ALIGN:
    case TK_TITLE:
    case TK_SET:
    case TK_ENDM:
    case TK_EQU:
    case TK_DS:
      emobj(op, EM_OBJECT);
      break;
    case TK_NUMBER:
      break;
    case TK_IDENT:
      if (op->op_dbgsrc == 1 && op->op_label &&
          !cache_hasPrefix(op->op_label->s_name, "__end_of") && !p->s_psect.p_noexec)
        line_record(op);
      break;
    default:
      if (!p->s_psect.p_noexec) line_record(op);
      emobj(op, EM_OBJECT);
      break;
    }
  }
  alert_use_cposition(nullptr, 0);
}
