// Relocation fields: known bits go into the current TEXT record, what only
// the linker can finish becomes an entry of the RELOC record after it.
// Also expression byte code, range checks, link-time conditions and the
// settling of conditional blocks whose conditions are known.
#include "reloc.h"
#include "alert.h"
#include "chip.h"
#include "chipinfo.h"
#include "driver.h"
#include "expr.h"
#include "object.h"
#include "objwriter.h"
#include "symbols.h"
#include "tokens.h"
#include "vector.h"
#include <cstring>

// Depth of symbol definitions being written: a cycle of EQUs ends here.
// The definitions being written out in place of their symbols.
static expr_expansion complex_chain;

static uint32_t cur_delta(void) {
  uint32_t d = obj_curpsect ? obj_curpsect->s_psect.p_delta : 1;
  return d ? d : 1;
}

// A name written into an expression or entry for a symbol nobody declared:
// reported once, then treated as external.
static void note_undefined(asm_symbol *s) {
  if ((s->s_flags & S_UNDEF) && !(s->s_flags & (S_GLOBAL | S_LOCAL))) {
    alert_num(800, s->s_name);
    s->s_flags |= S_GLOBAL;
    putextern(s);
  }
}

// True (s entered in complex_chain) when s's definition is written in
// place of its name.  A definition that holds its own symbol (directly
// inside an operator or through other EQUs) has no value: 479 when report
// is set (the bytes are written, not just counted), once per run.
static bool writes_definition(const asm_symbol *s, bool report) {
  if ((s->s_flags & S_UNDEF) || (s->s_value.v_rtype == VK_SYM && s->s_value.v_base == s))
    return false;
  if (report && expr_expanding(&complex_chain, s)) alert_numOnce(479, s->s_name);
  return expr_enter(&complex_chain, s);
}

static bool is_unarykind(int k) {
  return k == 1 || k == 2 || k == 13 || k == 14 || k == 21 || k == 23;
}
static bool is_binarykind(int k) {
  return (k >= 4 && k <= 12) || k == 15 || k == 17 || k == 22;
}

static void put_tail(objbuf *o, const asm_value *v) {
  if (v->v_offs == 0) return;
  ob_put8(o, XC_VAL);
  ob_put32(o, v->v_offs);
  ob_put8(o, VK_ADD);
}

static bool in_abs_psect(void) {
  return obj_curpsect && (obj_curpsect->s_flags & S_ABS) && (obj_curpsect->s_flags & S_OVRLD);
}

void putcomplex(objbuf *o, const asm_value *v) {
  int k = v->v_rtype;
  if (k == VK_ABS) {
    ob_put8(o, XC_VAL);
    ob_put32(o, v->v_offs);
    return;
  }
  if (is_unarykind(k)) {
    putcomplex(o, v->v_left);
    ob_put8(o, (uint32_t)k);
  } else if (is_binarykind(k)) {
    putcomplex(o, v->v_right);
    putcomplex(o, v->v_left);
    ob_put8(o, (uint32_t)k);
  } else if (k == VK_PSECT || k == (VK_PSECT | VK_SEG)) {
    ob_put8(o, (uint32_t)k);
    ob_putstr(o, v->v_base ? v->v_base->s_name : "");
  } else if (k == VK_SYM) {
    asm_symbol *s = v->v_base;
    if (writes_definition(s, true)) {
      putcomplex(o, &s->s_value);
      expr_leave(&complex_chain);
    } else {
      note_undefined(s);
      ob_put8(o, XC_SYM);
      ob_putstr(o, s->s_name);
    }
  } else if (k == (VK_SYM | VK_SEG)) {
    note_undefined(v->v_base);
    ob_put8(o, VK_SYM | VK_SEG);
    ob_putstr(o, v->v_base->s_name);
  } else if (k == VK_DEFINED) {
    ob_put8(o, XC_DEFINED);
    ob_putstr(o, v->v_name);
  } else if (k == VK_DOLLAR) {
    uint64_t curr = obj_curpsect ? obj_curpsect->s_psect.p_curr : 0;
    int64_t a = (int64_t)(curr / cur_delta()) + v->v_offs;
    if (in_abs_psect()) {
      ob_put8(o, XC_VAL);
      ob_put32(o, a);
      return;
    }
    bool add = curr != 0 || v->v_offs != 0;
    if (add) {
      ob_put8(o, XC_VAL);
      ob_put32(o, a);
    }
    ob_put8(o, XC_PSECT);
    ob_putstr(o, obj_curpsect ? obj_curpsect->s_name : "");
    if (add) ob_put8(o, VK_ADD);
    return;
  } else {
    alert_raw("Bad operator in putcomplex: %2.2X", k);
  }
  put_tail(o, v);
}

uint32_t complex_size(const asm_value *v) {
  int k = v->v_rtype;
  if (k == VK_ABS) return 5;
  uint32_t tail = v->v_offs ? 6 : 0;
  if (is_unarykind(k)) return 1 + complex_size(v->v_left) + tail;
  if (is_binarykind(k)) return 1 + complex_size(v->v_left) + complex_size(v->v_right) + tail;
  if (k == VK_PSECT || k == (VK_PSECT | VK_SEG))
    return (uint32_t)strlen(v->v_base ? v->v_base->s_name : "") + 2 + tail;
  if (k == VK_SYM) {
    if (writes_definition(v->v_base, false)) {
      uint32_t n = complex_size(&v->v_base->s_value);
      expr_leave(&complex_chain);
      return n + tail;
    }
    return (uint32_t)strlen(v->v_base->s_name) + 2 + tail;
  }
  if (k == (VK_SYM | VK_SEG)) return (uint32_t)strlen(v->v_base->s_name) + 2 + tail;
  if (k == VK_DEFINED) return (uint32_t)strlen(v->v_name) + 2 + tail;
  if (k == VK_DOLLAR) {
    if (in_abs_psect()) return 5;
    uint64_t curr = obj_curpsect ? obj_curpsect->s_psect.p_curr : 0;
    return (uint32_t)strlen(obj_curpsect ? obj_curpsect->s_name : "") + 2 +
           ((curr || v->v_offs) ? 6 : 0);
  }
  alert_num(779, k);
  return tail;
}

static bool offset_fits(int64_t offs, uint32_t w) {
  if (offs < 0) return false;
  if (w >= 64) return true;
  return ((uint64_t)offs & ~((UINT64_C(1) << w) - 1)) == 0;
}

// The entry a relocatable value of a w-bit field gets.
static int entry_kind(const asm_value *v, uint32_t w) {
  int kind = v->v_rtype & ~VK_SEG;
  if (kind == VK_PSECT && offset_fits(v->v_offs, w)) return RK_PSECT;
  if (kind == VK_SYM && v->v_base && (v->v_base->s_flags & S_UNDEF) && offset_fits(v->v_offs, w))
    return RK_NAME;
  return RK_COMPLEX;
}

// Bytes of the relocation entry of a w-bit field holding v (0 when v is
// absolute and needs none).
static uint32_t entry_length(const asm_value *v, uint32_t w) {
  if (!v || v->v_rtype == VK_ABS) return 0;
  switch (entry_kind(v, w)) {
  case RK_PSECT:
    return 3 + (uint32_t)strlen(v->v_base ? v->v_base->s_name : "") + 1;
  case RK_NAME:
    return 3 + (uint32_t)strlen(v->v_base->s_name) + 1;
  default:
    return 3 + complex_size(v) + 1;
  }
}

void add_reloc(uint32_t base, asm_value *v, uint8_t width) {
  add_reloc_field(base, v, width, 0, false);
}

void add_reloc_field(uint32_t base, asm_value *v, uint8_t width, uint32_t bytes,
                     bool access_sfr_fits) {
  asm_symbol *p = obj_curpsect;
  uint32_t delta = p ? p->s_psect.p_delta : 1;
  uint32_t w = width;
  // 1. A field never straddles two TEXT records.
  uint32_t n = bytes ? bytes : (w + 7) / 8 + (delta == 2 ? 1 : 0);
  if (sizeof ob_text.b - ob_text.pos <= n) starttext(false);
  asm_value zero;
  if (!v) {
    expr_abs(&zero, 0);
    v = &zero;
  }
  int64_t field = base;
  if (v->v_rtype == VK_ABS) {
    int64_t offs = v->v_offs;
    uint64_t mask = w >= 64 ? ~UINT64_C(0) : (UINT64_C(1) << w) - 1;
    bool sfr = access_sfr_fits && chip_selected() && offs <= UINT32_MAX &&
               chip_inAccessSFR(chip_selected(), (uint32_t)offs);
    if (offs >= 0 && !offset_fits(offs, w) && w && !sfr)
      alert_num(1352, (unsigned long long)offs, (int)w);
    field = (int64_t)((uint64_t)base + ((uint64_t)offs & mask));
  } else {
    int entry = entry_kind(v, w);
    uint32_t kb;
    if (w % 8 == 0) {
      kb = (uint32_t)(entry << 4) + w / 8;
      if (w / 8 > 15) alert_num(808);
    } else {
      kb = (uint32_t)((entry + RK_BITS) << 4) + w;
      if (w > 15) alert_num(808);
    }
    const char *name = nullptr;
    if (entry == RK_PSECT)
      name = v->v_base ? v->v_base->s_name : "";
    else if (entry == RK_NAME)
      name = v->v_base->s_name;
    uint32_t len = entry_length(v, w);
    if (len > OBJ_BODYMAX) {
      alert_num(839);
      field = base;
    } else {
      if (ob_reloc.pos + len > 3 + OBJ_BODYMAX) starttext(false);
      ob_put16(&ob_reloc, ob_text.pos - ob_text.datastart);
      ob_put8(&ob_reloc, kb & 0xFF);
      if (name) {
        ob_putstr(&ob_reloc, name);
        if (entry == RK_NAME) note_undefined(v->v_base);
      } else {
        putcomplex(&ob_reloc, v);
        ob_put8(&ob_reloc, XC_END);
      }
      if (entry == RK_COMPLEX)
        field = base;
      else
        field = (int64_t)((uint64_t)base +
                          ((uint64_t)v->v_offs & ((UINT64_C(1) << (w < 64 ? w : 63)) - 1)));
    }
  }
  // 6. The bytes: whole address units, least significant first.
  uint32_t bits = w ? w : delta * 8;
  if (bits == 0 || !p) return;
  if (delta == 2) bits = (bits + 15) / 16 * 16;
  if (bytes) bits = bytes * 8;
  for (uint32_t i = 0; i < (bits + 7) / 8; i++) {
    ob_put8(&ob_text, (uint32_t)(field & 0xFF));
    field >>= 8;
    p->s_psect.p_curr++;
  }
  p->s_psect.p_written = p->s_psect.p_curr;
}

void putrangecheck(asm_value *val, asm_value *limit, const char *key, uint8_t size,
                   const asm_value *field, uint8_t field_width) {
  if (val->v_rtype == VK_ABS && limit->v_rtype == VK_ABS && val->v_offs <= limit->v_offs) return;
  uint32_t len = 6 + (uint32_t)strlen(key) + complex_size(val) + complex_size(limit);
  // The check names the field written next, so the field's own entry must
  // fit the same RELOC record and its bytes the same TEXT record: otherwise
  // add_reloc would move the field into a new TEXT record away from its
  // check.  A check that cannot share a record with its field is refused.
  uint32_t field_len = entry_length(field, field_width);
  if (len + field_len > OBJ_BODYMAX) {
    alert_num(801);
    return;
  }
  uint32_t field_bytes = (field_width + 7) / 8 + 1;
  if (ob_reloc.pos + len + field_len > 3 + OBJ_BODYMAX ||
      sizeof ob_text.b - ob_text.pos <= field_bytes) {
    flushtext();
    newtext();
  }
  ob_put16(&ob_reloc, ob_text.pos - ob_text.datastart);
  ob_put8(&ob_reloc, 0x30u + (size & 0xF));
  ob_put8(&ob_reloc, XC_KEY);
  ob_putstr(&ob_reloc, key);
  putcomplex(&ob_reloc, val);
  putcomplex(&ob_reloc, limit);
  ob_put8(&ob_reloc, XC_RANGE);
}

void putcondexpr(asm_value *cond) {
  flushtext();
  uint32_t len = complex_size(cond) + 1;
  if (len > OBJ_BODYMAX) {
    alert_num(506, 3, (int)len);
    newtext();
    return;
  }
  newtext();
  ob_reset(&ob_reloc, REC_COND_EXPR);
  putcomplex(&ob_reloc, cond);
  ob_put8(&ob_reloc, XC_END);
  flushtext();
  newtext();
}

// Level states: 1 active, 0 inactive, 0xFF inside an inactive level (can
// never become active), and 0xFE a level opened by a condition only the
// linker decides (its COND_EXPR record is written; its ops are kept).
enum { COND_LEVELS = 10, LV_OFF = 0, LV_ON = 1, LV_LINK = 0xFE, LV_DEAD = 0xFF };

static bool level_active(uint8_t s) {
  return s == LV_ON || s == LV_LINK;
}

void resolve_conditionals(asm_symbol *psect) {
  if (!psect->s_psect.p_node || ps_empty(psect)) return;
  uint8_t level[COND_LEVELS];
  int d = 0;
  level[0] = LV_ON;
  for (asm_op *op = ps_first(psect); op != ps_end(psect); op = op->op_next) {
    switch (op->op_kind) {
    case TK_IDENT:
    case TK_NUMBER:
      continue;
    case TK_ELSE:
    case TK_ELSIF:
      // Outside any block a flip of level 0 would drop the rest of the
      // psect without a word: refuse the directive instead.
      if (d == 0) {
        op_report_at(op, false);
        alert_num(248);
        alert_use_cposition(nullptr, 0);
        if (op->op_kind == TK_ELSE) continue;
      } else if (level[d] == LV_ON || level[d] == LV_OFF) {
        level[d] ^= 1;
      }
      if (op->op_kind == TK_ELSE) continue;
      [[fallthrough]];
    case TK_IF:
      if (d == COND_LEVELS - 1) {
        op_report_at(op, false);
        alert_num(1003);
        alert_use_cposition(nullptr, 0);
        return;
      }
      d++;
      if (op->op_opnd1.opnd_value.v_rtype == VK_ABS) {
        level[d] = level_active(level[d - 1]) ? (uint8_t)(op->op_opnd1.opnd_value.v_offs != 0)
                                              : (uint8_t)LV_DEAD;
        continue;
      }
      // A link-time condition still opens a level, so that its ENDIF
      // closes it rather than counting as a stray one; the op is kept
      // (and becomes a COND_EXPR record) where its block is active.
      level[d] = level_active(level[d - 1]) ? LV_LINK : LV_DEAD;
      if (!level_active(level[d - 1])) op->op_flags |= OP_DELETED;
      continue;
    case TK_ENDIF:
      if (d == 0) {
        op_report_at(op, false);
        alert_num(1490);
        alert_use_cposition(nullptr, 0);
      } else {
        d--;
      }
      continue;
    default:
      break;
    }
    if (!level_active(level[d])) op->op_flags |= OP_DELETED;
  }
  if (d > 0) alert_num(1489, psect->s_name);
}

void settle_conditionals(void) {
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++)
    resolve_conditionals(((psect_node *)vec_elementAt(ps_list, i))->pn_psect);
}
