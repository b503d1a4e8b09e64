// Statement actions of the grammar: labels, expression terms and every
// directive.  Instruction statements are in insn.cpp.
#include "alert.h"
#include "cfgdata.h"
#include "chip.h"
#include "config.h"
#include "driver.h"
#include "fileid.h"
#include "gram.h"
#include "input.h"
#include "keywords.h"
#include "lexer.h"
#include "macro.h"
#include "objwriter.h"
#include "ops.h"
#include "parse.h"
#include "sets.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include "vector.h"
#include <cfloat>
#include <cmath>
#include <cstring>
#include <strings.h>

// Carries out statements as the grammar recognises them, keeping the parser's state in ps. Actions
// that produce output call gr_make_op, which appends an op to the current psect, and then fill in
// its operands. Some statements spread over several calls: gr_psect_begin picks the psect that the
// flag actions amend until gr_psect_end settles it, and gr_db_start opens the op that collects
// data items. parse_init has to run first, since new ops go to ps.psect. CONFIG items are passed
// on to the configuration code.
parse_state ps;

void parse_init(void) {
  ps = parse_state{};
  // abs_psect must already exist, as statements ahead of the first PSECT put their ops there.
  ps.psect = abs_psect;
  ps.dbgsrc = 2;
}

// ---- making ops ----

// Copies the current source position and line markers to the op context
// that op_new reads.
static void sync_context(void) {
  opctx.file = in_opfile;
  opctx.line = in_opline;
  opctx.cfile = ps.cfile;
  opctx.cline = ps.cline;
  opctx.volatile_mark = in_volatile;
  opctx.volsfr_mark = in_volsfr;
  opctx.asis_mark = in_asis;
  opctx.input_line = in_line;
  opctx.line_text = in_lineStart();
  opctx.expanded = in_macro;
}

// The op takes a copy of the flags, call stack, macro and debug source in force now, so an action
// that changes ps must do so before calling this if the op is to show it.
asm_op *gr_make_op(int kind) {
  // In marker mode the C line simply follows the input line.
  if (ps.line_marker_mode) ps.cline = in_line;
  sync_context();
  asm_op *op = op_new();
  op_append(ps.psect, op);
  op->op_flags |= ps.op_flags;
  op->op_callstack = ps.callstack;
  op->op_macro = macro_current;
  op->op_dbgsrc = (uint32_t)ps.dbgsrc;
  op->op_kind = (uint32_t)kind;
  // Lets gr_remark attach a trailing comment to this op.
  ps.last_op = op;
  return op;
}

// Stops at SYM_PINNED, so a symbol pinned by gr_names keeps that count however often it is used.
static void refcount_up(asm_symbol *s) {
  if (s->s_refcnt < SYM_PINNED) s->s_refcnt++;
}

static bool abs_nonneg(const asm_value *v) {
  return v->v_rtype == VK_ABS && v->v_offs >= 0;
}

// ---- expression terms ----

asm_value *gr_number(int64_t n) {
  asm_value *v = expr_node();
  expr_abs(v, n);
  return v;
}

asm_value *gr_float(double d) {
  // A finite value beyond the single range becomes an infinity (the
  // plain conversion would be undefined).
  float f = std::isfinite(d) && std::fabs(d) > FLT_MAX
                ? std::copysign(INFINITY, (float)(d < 0 ? -1 : 1))
                : (float)d;
  uint32_t bits;
  // Copies the bit pattern, not the number: 1.0 becomes 0x3F800000. Being unsigned, it stays
  // positive when widened, so -1.0 gives 0xBF800000.
  memcpy(&bits, &f, sizeof bits);
  return gr_number(bits);
}

// A constant of the wrong length is reported but still yields its first character, or 0 when
// empty. Characters are signed: 0xE9 gives -23.
asm_value *gr_charconst(const char *s) {
  if (strlen(s) != 1) alert_num(875);
  return gr_number((signed char)s[0]);
}

asm_value *gr_defined(const char *name) {
  asm_value *v = expr_node();
  expr_defined(v, name);
  return v;
}

asm_value *gr_dollar(void) {
  asm_value *v = expr_node();
  expr_dollar(v, ps.psect);
  return v;
}

// An EQU or SET symbol contributes the value it has at this point, so a later SET does not change
// expressions already built; other symbols stay references.
asm_value *gr_ident(asm_symbol *sym) {
  refcount_up(sym);
  asm_value *v = expr_node();
  // A tree of its own: folding the expression this starts must not
  // rewrite the symbol's definition.
  if (sym->s_flags & (S_EQU | S_SET))
    copyexpr(v, &sym->s_value);
  else
    expr_symref(v, sym);
  return v;
}

asm_value *gr_tlabref(int64_t number, bool forward) {
  asm_value *v = expr_node();
  tlab_ref(v, number, forward);
  return v;
}

asm_value *gr_unary(int64_t code, asm_value *v) {
  unaryop((int)code, v);
  return v;
}

// The result is built in the left operand's node, so the caller must carry on with the returned l.
asm_value *gr_binary(int64_t code, asm_value *l, asm_value *r) {
  binaryop((int)code, l, r);
  return l;
}

// ---- lines ----

void gr_label(asm_symbol *sym) {
  const char *n = sym->s_name;
  // Names such as S12, _main or F3 leave OP_SWITCH on; another label, such as loop, ends it. The
  // test is case sensitive.
  bool tableLabel = (n[0] == 'S' && n[1] >= '0' && n[1] <= '9') || n[0] == '_' || n[0] == 'F';
  // Cleared before gr_make_op, which copies ps.op_flags into the label's own op.
  if (!tableLabel) ps.op_flags &= ~OP_SWITCH;
  asm_op *op = gr_make_op(TK_IDENT);
  op->op_label = sym;
  // A second definition is reported, yet it replaces the first: s_defop and the psect below point
  // to the new place.
  if (sym->s_defop || (sym->s_flags & S_EQU)) alert_num(845, n);
  sym->s_defop = op;
  refcount_up(sym);
  sym->s_labpsect = ps.psect;
  if (sym->s_flags & S_EXTERN) alert_num(848);
  // From here on the symbol counts as defined in this assembly, even after the 848 for one
  // declared external.
  sym->s_flags &= ~(uint64_t)(S_EXTERN | S_UNDEF);
}

void gr_tlabel(int64_t number) {
  // Unlike a named label, a numeric one ends OP_SWITCH in every case.
  ps.op_flags &= ~OP_SWITCH;
  asm_op *op = gr_make_op(TK_NUMBER);
  op->op_tlabnum = number;
  tlab_define((uint16_t)number, op);
}

void gr_remark(const char *comment) {
  // A remark ahead of the first op is dropped, and a second one for the same op replaces the
  // first.
  if (ps.last_op) ps.last_op->op_remark = cache_string(comment);
}

void gr_comment(const char *comment) {
  static const char usesrts[] = ";Optim note: uses rts: ";
  // When optimising, this comment is an instruction: ";Optim note: uses rts: foo" flags foo with
  // S_USESRTS and is not listed. Otherwise it is treated as an ordinary comment.
  if (asm_opt.optimise && strncmp(comment, usesrts, sizeof usesrts - 1) == 0) {
    const char *name = cache_trim(comment + sizeof usesrts - 1);
    sym_add(name, 0)->s_flags |= S_USESRTS;
  } else if (asm_opt.listing || asm_opt.asm_text) {
    list_comment(cache_string(comment));
  }
}

void gr_end(asm_value *start) {
  // An END without a start address leaves an earlier one in place.
  if (start) ps.end_addr = start;
}

// ---- simple directives ----

void gr_simple_op(int kind) {
  gr_make_op(kind);
}

void gr_if(int kind, asm_value *cond) {
  asm_op *op = gr_make_op(kind);
  op->op_opnd1.opnd_mode = OM_LIT;
  op->op_opnd1.opnd_value = *cond;
  simplify(&op->op_opnd1.opnd_value);
}

asm_symbol *gr_keyword_name(const char *text) {
  return sym_add(text, 0);
}

// The vector is made with the first name, and whoever receives the finished list takes it over:
// gr_names destroys it, gr_fnalign keeps it in ps.
Vector *gr_namelist(Vector *list, asm_symbol *sym) {
  if (!list) list = vec_newDefault();
  vec_add(list, sym);
  return list;
}

void gr_names(int kind, Vector *names) {
  for (uint32_t i = 0; i < vec_size(names); i++) {
    asm_symbol *s = (asm_symbol *)vec_elementAt(names, i);
    switch (kind) {
    case TK_GLOBAL:
      s->s_flags |= S_GLOBAL;
      break;
    case TK_EXTRN:
      // EXTRN for a symbol that is already defined is reported, but the flags are set all the
      // same.
      if (!(s->s_flags & S_UNDEF)) alert_num(862);
      s->s_flags |= S_EXTERN | S_GLOBAL;
      break;
    case TK_PUBLIC:
      if (s->s_flags & S_EXTERN) alert_num(863);
      s->s_flags |= S_GLOBAL;
      break;
    default: // LOCAL
      s->s_flags |= S_LOCAL;
      break;
    }
    // Pinned, so that the count no longer depends on how often the name is used.
    s->s_refcnt = SYM_PINNED;
  }
  vec_destroy(names);
}

void gr_fnflag(asm_symbol *sym, int kind) {
  sym->s_flags |= kind == TK_FNADDR ? S_FNADDR : S_FNROOT;
}

// The relation has a direction: b goes into a set held by a, made on first use, while both symbols
// are marked as paired.
void gr_fnpair(int kind, asm_symbol *a, asm_symbol *b) {
  PtrSet **set = kind == TK_FNCALL  ? &a->s_fncalls
                 : kind == TK_FNARG ? &a->s_fnargs
                                    : &a->s_fnbreaks;
  if (!*set) *set = ptrset_new(kw_symcompare);
  ptrset_add(*set, b);
  a->s_fnpaired = b->s_fnpaired = 1;
}

void gr_fnindir(asm_symbol *sym, int64_t signature) {
  if (!sym->s_fnindir) sym->s_fnindir = vec_newDefault();
  // The 16-bit signature is stored in the pointer itself, so elements of this vector must not be
  // dereferenced or freed.
  vec_addNotPresent(sym->s_fnindir, (void *)(uintptr_t)(uint16_t)signature);
}

void gr_fnalign(Vector *names) {
  if (!ps.fnalign) ps.fnalign = vec_newDefault();
  vec_add(ps.fnalign, names);
}

void gr_fnconf(const char *psect, const char *local, const char *arg) {
  ps.fnconf[0] = psect;
  ps.fnconf[1] = local;
  ps.fnconf[2] = arg;
  ps.fnconf_set = true;
}

void gr_fnconf_num(int64_t n, bool) {
  ps.fnconf_num = n;
}

void gr_signat(asm_symbol *sym, int64_t signature) {
  sym->s_signat = (uint16_t)signature;
  sym->s_flags |= S_SIGNAT;
}

// Both sizes are checked before either is stored, so a refused pair changes nothing. Repeats keep
// the larger of each: 4,2 followed by 3,6 leaves 4,6.
void gr_fnsize(asm_symbol *sym, asm_value *a, asm_value *b) {
  if (!abs_nonneg(a) || !abs_nonneg(b)) {
    alert_num(853);
    return;
  }
  if ((uint16_t)a->v_offs > sym->s_fnsize1) sym->s_fnsize1 = (uint16_t)a->v_offs;
  if ((uint16_t)b->v_offs > sym->s_fnsize2) sym->s_fnsize2 = (uint16_t)b->v_offs;
  sym->s_flags |= S_FNSIZE;
}

// ---- data ----

static asm_op *db_op;

void gr_db_start(int64_t unit) {
  db_op = gr_make_op(TK_DB);
  db_op->op_subop = (uint16_t)unit;
}

static void db_add(const asm_value *v) {
  asm_dbitem *item = (asm_dbitem *)xmalloc(sizeof(asm_dbitem));
  item->value = *v;
  // Goes to the end of the list so that items keep their source order.
  asm_dbitem **p = &db_op->op_data;
  while (*p)
    p = &(*p)->next;
  *p = item;
}

// Adds one item per character, so "AB" gives 65 and 66; no terminator is added, and an empty
// string adds nothing.
void gr_db_string(const char *s) {
  for (; *s; s++) {
    asm_value v;
    expr_abs(&v, (signed char)*s);
    db_add(&v);
  }
}

void gr_db_value(asm_value *v) {
  db_add(v);
}

// The size must be absolute and not negative by now; otherwise 854 is raised and no op is made.
// Zero is accepted.
void gr_ds(asm_value *v) {
  if (!abs_nonneg(v)) {
    alert_num(854);
    return;
  }
  asm_op *op = gr_make_op(TK_DS);
  op->op_opnd1.opnd_mode = OM_LIT;
  op->op_opnd1.opnd_value = *v;
}

void gr_org(asm_value *v) {
  if (!abs_nonneg(v)) {
    alert_num(855);
    return;
  }
  asm_op *op = gr_make_op(TK_ORG);
  op->op_opnd1.opnd_mode = OM_LIT;
  op->op_value = v->v_offs;
}

void gr_align(asm_value *v) {
  // Zero is refused here, unlike in gr_ds and gr_org.
  if (v->v_rtype != VK_ABS || v->v_offs < 1) {
    alert_num(856);
    return;
  }
  asm_op *op = gr_make_op(TK_ALIGN);
  op->op_opnd1.opnd_mode = OM_LIT;
  op->op_value = v->v_offs;
}

void gr_dabs(bool linear, int64_t space, int64_t addr, int64_t size, asm_symbol *sym) {
  if (linear) {
    asm_add_dlabs((int8_t)space, (uint64_t)addr, (uint64_t)size, sym);
    return;
  }
  if (sym) {
    asm_value a;
    expr_abs(&a, addr);
    // Giving the same address again is fine. A different one raises 845, and the new address is
    // still the one kept.
    if (!(sym->s_flags & S_UNDEF) && !expr_same(&sym->s_value, &a)) alert_num(845, sym->s_name);
    sym->s_value = a;
    sym->s_flags &= ~(uint64_t)S_UNDEF;
    sym->s_flags |= S_GLOBAL | S_DABS;
    refcount_up(sym);
  }
  add_dabs((int8_t)space, (uint64_t)addr, (uint64_t)size, sym ? sym->s_name : "");
}

// ---- line markers ----

static bool markers_off(void) {
  return in_macro || asm_opt.ignore_lines;
}

void gr_line(int64_t n) {
  if (markers_off()) return;
  ps.line_marker_mode = false;
  ps.cline = n;
  if (n == in_line) in_line = n - 1;
}

void gr_file(const char *name) {
  if (markers_off()) return;
  // An empty name goes back to the file actually being read.
  ps.cfile = *name ? name : in_physfile;
}

// Form 0 returns to the physical position, form 1 sets the line, and forms 2 and 3 set the file as
// well.
void gr_hash(int form, int64_t n, const char *name) {
  if (markers_off()) return;
  if (form == 3) {
    size_t len = strlen(name);
    // Names in angle brackets, such as <built-in>, are not real files; the whole marker is
    // ignored, line number included.
    if (name[0] == '<' || (len && name[len - 1] == '>')) return;
  }
  if (form >= 2) {
    in_file = name;
    ps.cfile = name;
  }
  if (form >= 1) {
    // The marker numbers the line after it, so the count is set one short: for n = 10 it stands at
    // 9 until that line begins.
    in_line = n - 1;
    ps.cline = n - 1;
    return;
  }
  in_line = in_physline;
  in_file = in_physfile;
}

void gr_line_hash(void) {
  // Stays on until a gr_line that takes effect; meanwhile gr_make_op takes the C line from
  // in_line.
  ps.line_marker_mode = true;
}

void gr_processor(void) {
  // Compared without regard to case, and only when both names are known.
  if (kw_procname && asm_opt.chip && strcasecmp(kw_procname, asm_opt.chip) != 0) alert_num(2070);
}

// ---- PSECT ----

int gr_psect_kind(void) {
  return (int)S_PSECT;
}
int gr_class_kind(void) {
  return (int)S_CLASS;
}

static asm_symbol *pcur;    // the psect of the PSECT statement being read
static bool pline_reported; // 1519 once per line

asm_symbol *gr_psect_being_read(void) {
  return pcur;
}

void gr_psect_begin(asm_symbol *p) {
  pcur = p;
  pline_reported = false;
  if (p != ps.psect) {
    // Saves the C line in the psect being left, so this must come before ps.psect changes.
    ps.psect->s_psect.p_cline = (int32_t)ps.cline;
    ps.psect = p;
    // An empty psect starts with OP_SWITCH on, and gr_label turns it off at the first label that
    // is not a table label.
    if (ps_empty(p)) ps.op_flags |= OP_SWITCH;
  }
}

// Size, reloc, delta, pad, space and merge may be repeated but not changed: a different value is
// reported and the first stays. Zero counts as not given, so 0 and then 5 is accepted, while 5 and
// then 0 is reported. Split and group take the latest valid value without complaint.
void gr_pflag(int kind, asm_value *v) {
  asm_psect &pp = pcur->s_psect;
  bool ok = abs_nonneg(v);
  uint64_t n = (uint64_t)v->v_offs;
  switch (kind) {
  case TK_P_SIZE:
    if (!ok)
      alert_num(864);
    else if (pp.p_size && pp.p_size != n)
      alert_num(865);
    else
      pp.p_size = n;
    break;
  case TK_P_RELOC:
    if (!ok)
      alert_num(866);
    else if (pp.p_reloc && pp.p_reloc != n)
      alert_num(867);
    else
      pp.p_reloc = n;
    break;
  case TK_P_DELTA:
    if (!ok)
      alert_num(868);
    else if (pp.p_delta && pp.p_delta != (uint8_t)n)
      alert_num(869);
    else
      pp.p_delta = (uint8_t)n;
    break;
  case TK_P_PAD:
    if (!ok)
      alert_num(870);
    else if (pp.p_pad && pp.p_pad != (uint8_t)n)
      alert_num(1166);
    else
      pp.p_pad = (uint8_t)n;
    break;
  case TK_P_SPACE:
    if (!ok)
      alert_num(871);
    else if (pp.p_space && pp.p_space != (uint8_t)n)
      alert_num(872);
    else
      pp.p_space = (uint8_t)n;
    break;
  case TK_P_MERGE:
    if (!ok || n >= 2)
      alert_num(1415);
    else if (pp.p_merge && pp.p_merge != (n != 0))
      alert_num(1416);
    else
      pp.p_merge = n != 0;
    break;
  case TK_P_SPLIT:
    // Stored as 1 for yes and 2 for no, so that 0 can still mean nothing was said.
    if (!ok || n >= 2)
      alert_num(1417);
    else
      pp.p_split = n ? 1 : 2;
    break;
  default: // TK_P_GROUP
    if (v->v_rtype != VK_ABS)
      alert_num(847);
    else
      pp.p_group = (uint32_t)v->v_offs;
    break;
  }
}

void gr_pword(int kind, int64_t value) {
  asm_psect &pp = pcur->s_psect;
  switch (kind) {
  case TK_P_MINQCG:
    pp.p_optim |= 0x100;
    break;
  case TK_P_CODECOV:
    pp.p_optim |= 0x200;
    break;
  case TK_P_INLINE:
    pp.p_inline = 1;
    break;
  case TK_P_KEEP:
    pp.p_keep = 1;
    break;
  case TK_P_NOEXEC:
    pp.p_noexec = 1;
    break;
  default:
    // value holds symbol flag bits here; they are added and never cleared.
    pcur->s_flags |= (uint64_t)value;
    break; // PSFLAG
  }
}

void gr_pclass(asm_symbol *cls) {
  asm_psect &pp = pcur->s_psect;
  // The first class stays; naming the same one again is accepted.
  if (pp.p_class && pp.p_class != cls)
    alert_num(873);
  else
    pp.p_class = cls;
}

void gr_pwith(asm_symbol *w) {
  asm_psect &pp = pcur->s_psect;
  if (pp.p_with && pp.p_with != w)
    alert_num(874);
  else
    pp.p_with = w;
}

static unsigned optim_bits;

void gr_optim_begin(void) {
  optim_bits = 0;
}
void gr_optim_item(unsigned bit) {
  optim_bits |= bit;
}

// The list decides split, merge, inline and keep afresh, so a word left out turns its property
// off, except keep, which stays on unless bit 0x80 is given. Bits 0x4 and 0x8 give split 1, inline
// 1, merge 0, keep 1, and add 0xD to p_optim. The extra 1 makes even an empty list leave a mark.
void gr_optim_end(void) {
  asm_psect &pp = pcur->s_psect;
  pp.p_optim |= optim_bits | 1;
  pp.p_split = (optim_bits & 0x4) ? 1 : 2;
  pp.p_merge = (optim_bits & 0x2) != 0;
  pp.p_inline = (optim_bits & 0x8) != 0;
  pp.p_keep = (optim_bits & 0x80) ? 0 : 1;
}

// Runs after all the flags are in, because it judges their combination: a psect is global unless
// marked local, and being both raises 857.
void gr_psect_end(void) {
  asm_symbol *p = pcur;
  asm_psect &pp = p->s_psect;
  if (!(p->s_flags & S_LOCAL))
    p->s_flags |= S_GLOBAL;
  else if (p->s_flags & S_GLOBAL)
    alert_num(857);
  if (p->s_flags & S_NOTE) {
    pp.p_noexec = 1;
    // Only split 1 counts as a request. The reset below leaves 2, which must not raise 1519 when
    // the psect is named again.
    if ((pp.p_group || pp.p_inline || pp.p_keep || pp.p_optim || pp.p_split == 1 || pp.p_merge) &&
        !pline_reported) {
      alert_num(1519);
      pline_reported = true;
    }
    pp.p_group = 0;
    pp.p_optim = 0;
    pp.p_inline = pp.p_keep = 0;
    pp.p_merge = 0;
    pp.p_split = 2;
  }
}

// ---- EQU, SET, macros ----

void gr_equ(asm_symbol *sym, asm_value *v, int kind) {
  // Repeating an EQU with the same value is accepted, and SET may change the value freely.
  if (kind == TK_EQU && !(sym->s_flags & S_UNDEF) && !expr_same(&sym->s_value, v))
    alert_num(845, sym->s_name);
  // The symbol keeps a tree of its own: the op's operand below and the
  // definition are folded separately and must not rewrite each other.
  copyexpr(&sym->s_value, v);
  sym->s_flags &= ~(uint64_t)S_UNDEF;
  sym->s_flags |= kind == TK_EQU ? S_EQU : S_SET;
  asm_op *op = gr_make_op(kind);
  op->op_opnd1.opnd_value.v_base = sym;
  op->op_opnd2.opnd_value = *v;
}

void gr_macro(asm_symbol *sym) {
  // A name already defined, or already a macro, is reported, but the new definition still goes
  // ahead.
  if (!((sym->s_flags & S_UNDEF) && !(sym->s_flags & S_MACRO))) alert_num(858);
  sym->s_flags &= ~(uint64_t)S_UNDEF;
  sym->s_flags |= S_MACRO;
  macro_define(sym);
  gr_make_op(TK_ENDM);
}

void gr_irp(bool chars) {
  if (chars)
    irpc_stmt();
  else
    irp_stmt();
  gr_make_op(TK_ENDM);
}

void gr_rept(asm_value *count) {
  rept_stmt(count);
  gr_make_op(TK_ENDM);
}

// ---- listing and message directives ----

void gr_messg(int64_t kind, const char *text) {
  asm_op *op = gr_make_op(TK_MESSG);
  op->op_subop = (uint16_t)kind;
  op->op_text = text;
}

void gr_include(const char *name) {
  // The rest of this line has to go before the new file becomes the input.
  lex_skipline();
  lex_openinclude(name);
  asm_op *op = gr_make_op(TK_INCLUDE);
  op->op_text = name;
}

void gr_control_include(const char *name) {
  gr_include(name);
  // The controls end here; the line already is.
  lex_unget(TK_EOL);
}

void gr_title(const char *text, bool sub) {
  if (sub)
    ps.subtitle = text;
  else
    ps.title = text;
  asm_op *op = gr_make_op(TK_TITLE);
  op->op_text = text;
}

void gr_cond(int64_t on, bool) {
  // With list_all set, switching off has no effect; gr_expand and gr_list follow the same rule.
  ps.list_cond = on || asm_opt.list_all;
}

void gr_expand(int64_t on, bool) {
  ps.list_expand = on || asm_opt.list_all;
  // Kept in step by hand, so a change to one of the two flags must reach the other.
  in_list_expand = ps.list_expand;
}

void gr_list(int64_t on, bool control) {
  // Without the control flag the statement changes nothing.
  if (!control) return;
  if (on)
    ps.listing_on = true;
  else if (!asm_opt.list_all)
    ps.listing_on = false;
}

void gr_callstack(int64_t n, bool) {
  ps.callstack = (uint32_t)n;
}
void gr_pagelength(int64_t n, bool) {
  ps.page_length = (int)n;
}
void gr_pagewidth(int64_t n, bool) {
  ps.page_width = (int)n;
}

// Words 0 and 1 switch OP_VOLSFR, 2 pushes and anything else pops. A push saves the whole flag
// word, so a pop also puts OP_SWITCH back as it was; with nothing to pop, 1507 is raised and the
// flags stay.
void gr_asmopt(int word) {
  switch (word) {
  case 0:
    ps.op_flags |= OP_VOLSFR;
    break;
  case 1:
    ps.op_flags &= ~OP_VOLSFR;
    break;
  case 2:
    if (!ps.asmopt_stack) ps.asmopt_stack = vec_newDefault();
    vec_add(ps.asmopt_stack, (void *)(uintptr_t)ps.op_flags);
    break;
  default:
    if (ps.asmopt_stack && vec_size(ps.asmopt_stack))
      ps.op_flags = (uint32_t)(uintptr_t)vec_pop(ps.asmopt_stack);
    else
      alert_num(1507);
    break;
  }
}

// Words 1 and 2 are themselves the new state, 0 pushes the current state and anything else pops
// it; an empty stack raises 1523 and changes nothing.
void gr_dbgsrc(int word) {
  switch (word) {
  case 1:
  case 2:
    ps.dbgsrc = word;
    break;
  case 0:
    if (!ps.dbgsrc_stack) ps.dbgsrc_stack = vec_newDefault();
    vec_add(ps.dbgsrc_stack, (void *)(uintptr_t)ps.dbgsrc);
    break;
  default:
    if (ps.dbgsrc_stack && vec_size(ps.dbgsrc_stack))
      ps.dbgsrc = (int)(uintptr_t)vec_pop(ps.dbgsrc_stack);
    else
      alert_num(1523);
    break;
  }
}

// Turns a token and its value back into the word for message 2068; a token not listed here is
// reported as "pagewidth".
void gr_control(int kind, int64_t value) {
  const char *word;
  switch (kind) {
  case TK_COND:
    word = value ? "cond" : "nocond";
    break;
  case TK_EXPAND:
    word = value ? "expand" : "noexpand";
    break;
  case TK_LIST:
    word = value ? "list" : "nolist";
    break;
  case TK_TITLE:
    word = "title";
    break;
  case TK_SUBTITLE:
    word = "subtitle";
    break;
  case TK_INCLUDE:
    word = "include";
    break;
  case TK_CALLSTACK:
    word = value ? "callstack" : "stack";
    break;
  case TK_ASMOPT_ONOFF:
    word = value ? "asmopt_on" : "asmopt_off";
    break;
  case TK_ASMOPT_PUSHPOP:
    word = value ? "asmopt_push" : "asmopt_pop";
    break;
  case TK_PAGELENGTH:
    word = "pagelength";
    break;
  default:
    word = "pagewidth";
    break;
  }
  alert_num(2068, word);
}

void gr_listopt_c(asm_value *v) {
  if (!abs_nonneg(v))
    alert_num(859);
  else if (v->v_offs < 49)
    alert_num(860);
  else
    ps.page_width = (int)v->v_offs;
}

void gr_listopt_n(asm_value *v) {
  if (!abs_nonneg(v)) {
    alert_num(861);
    return;
  }
  if (v->v_offs < 15) alert_num(835);
  ps.page_length = (int)v->v_offs;
}

void gr_listopt_t(bool on) {
  ps.list_truncate = on;
}

void gr_listopt_r(int64_t radix) {
  alert_num(2069);
  // The radix stays in force for the lexer after this statement.
  lex_radix = (int)radix;
}

// ---- CONFIG ----

const char *gr_cfg_setting_name(const void *s) {
  // The pointer arrives untyped, so the caller must pass the kind of record each of these three
  // functions casts to.
  return cfg_get_setting_name((const cfg_setting *)s);
}
const char *gr_cfg_reg_name(const void *r) {
  return cfg_get_reg_name((const cfg_reg *)r);
}
const char *gr_cfg_value_name(const void *v) {
  return cfg_get_value_name((const cfg_value *)v);
}

void gr_cfg_string(const char *s) {
  cfg_prog_from_string(s);
}
void gr_cfg_value(const char *name, int64_t n) {
  cfg_prog_with_value(name, n);
}
void gr_cfg_named(const char *name, const char *value) {
  cfg_prog_with_name(name, value);
}
void gr_cfg_unknown(const char *name, const char *value) {
  alert_num(1363, name, value);
}

void gr_cfg_unknown_num(const char *name, int64_t n) {
  alert_num(1363, name, cache_sprintf("0x%lX", (unsigned long)n));
}

// ---- parser diagnostics ----

void yyerror(const char *text) {
  // Lines marked ";#" and sources that come from C are reported at the C
  // position.
  FileKind kind = fileid(in_opfile);
  bool cpos = in_asis || fileid_isKind(kind, 0x100205) || fileid_isKind(kind, 0x80205);
  if (cpos && ps.cfile) alert_use_cposition(ps.cfile, ps.cline);
  if (strcmp(text, "syntax error") == 0) {
    // Puts the lexer back in its starting state, so that a statement broken off halfway does not
    // affect how the next one is read.
    lex_state = 0;
    lex_namekind = 0;
    ps.syntax_errors++;
    alert_num(876);
  } else if (strcmp(text, "memory exhausted") == 0) {
    lex_state = 0;
    lex_namekind = 0;
    alert_num(877);
  } else {
    alert_raw("%s", text);
  }
  // The C position applies to this one message; left set, it would also be used for later ones.
  alert_use_cposition(nullptr, 0);
}
