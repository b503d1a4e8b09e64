// Assembly-text writer: head, psects, ops, values and the symbol section.
#include "emasm.h"
#include "alert.h"
#include "chip.h"
#include "driver.h"
#include "keywords.h"
#include "listing.h"
#include "objwriter.h"
#include "ops.h"
#include "parse.h"
#include "sets.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include "vector.h"
#include <cstring>

// Writes ops back as assembly text, either to emasm_out or, in list mode, line by line to the
// listing. Text is gathered in the shared emtext buffer and sent on by flush_lines, so it has to
// be flushed before the next emtext_reset. emasm_file writes the head, then has emasm_psect call
// emasm for one op at a time; operands pass through emasm_value and emasm_expr. emasm_symbols
// writes the symbol section in the mode that emasm_file last set. emasm_hooks supplies instruction
// text and the target's variations.
emasm_target emasm_hooks;
// May be null, in which case flush_lines drops text that is not for the listing.
FILE *emasm_out;

static bool list_mode;
// The C position last written, so that "file" and "line" appear only when it changes.
static const char *last_cfile;
static int64_t last_cline;
// Ops made under "asmopt off" are written between "asmopt off" and
// "asmopt pop" lines, so the text keeps their protection.
static bool asmopt_off_open;

// Needed before a new output: a remembered C position would suppress the first "file" or "line" of
// the next text.
void emasm_reset(void) {
  list_mode = false;
  last_cfile = nullptr;
  last_cline = 0;
  asmopt_off_open = false;
}

// The line buffer's lines to the output: the "-A" file, or one listing
// line each.
static void flush_lines(const char *text) {
  if (!text || !*text) return;
  if (!list_mode) {
    if (emasm_out) fputs(text, emasm_out);
    return;
  }
  while (*text) {
    const char *nl = strchr(text, '\n');
    // A last piece without a newline is passed on as well. list_line gets an interned copy,
    // because the text may lie in the buffer that the next op overwrites.
    size_t n = nl ? (size_t)(nl - text + 1) : strlen(text);
    list_line(cache_strn(text, n));
    text += n;
  }
}

// ---- values ----

static void put_name(const asm_symbol *s) {
  // A symbol without a name is written from its label number, so 12 becomes "L12"; definition and
  // uses agree because both come through here.
  if (s->s_name && *s->s_name)
    emtext_puts(s->s_name);
  else
    emtext_printf("L%u", (unsigned)s->s_labnum);
}

// With hex on, the kor18 form writes sign and magnitude, so -16 is "-$10". The other form writes
// the 64-bit pattern, so -1 is "0xFFFFFFFFFFFFFFFF".
static void put_number(int64_t n) {
  if (asm_opt.hex_consts && emasm_hooks.kor18_forms)
    emtext_printf(n < 0 ? "-$%llX" : "$%llX", (unsigned long long)(n < 0 ? -n : n));
  else if (asm_opt.hex_consts)
    emtext_printf("0x%llX", (unsigned long long)n);
  else
    emtext_printf("%lld", (long long)n);
}

// The constant offset after a symbolic part.
static void put_offset(int64_t n) {
  // Outside the kor18 hex form the offset is decimal after a fixed plus, even with hex constants
  // on: -4 is written "+-4".
  if (asm_opt.hex_consts && emasm_hooks.kor18_forms)
    emtext_printf(n < 0 ? "-$%llX" : "+$%llX", (unsigned long long)(n < 0 ? -n : n));
  else
    emtext_printf("+%lld", (long long)n);
}

// A value that has no assembly-text form: reported, nothing written.
static void no_form(void) {
  alert_num(2067, "expression has no assembly-text form");
}

// An equate is replaced by its value, while another symbol is written by name. With offset 4, buf
// is "(buf+4)" in the kor18 forms and "buf+4" elsewhere.
static void put_symbol(const asm_value *v) {
  const asm_symbol *s = v->v_base;
  if (!s) {
    no_form();
    return;
  }
  bool paren = v->v_offs && emasm_hooks.kor18_forms;
  if (paren) emtext_putc('(');
  if (s->s_flags & S_EQU)
    emasm_expr(&s->s_value);
  else
    put_name(s);
  if (v->v_offs) put_offset(v->v_offs);
  if (paren) emtext_putc(')');
}

static bool is_unary(int k) {
  return k == VK_LOW || k == VK_HIGH || k == VK_NOT || k == VK_NEG;
}

// Null also serves as the answer "not a binary operator", on which emasm_expr goes on to the
// remaining kinds.
static const char *binary_text(int k) {
  switch (k) {
  case VK_ADD:
    return "+";
  case VK_SUB:
    return "-";
  case VK_MUL:
    return "*";
  case VK_DIV:
    return "/";
  case VK_SHL:
    return " shl ";
  case VK_SHR:
    return " shr ";
  case VK_AND:
    return "& ";
  case VK_OR:
    return "| ";
  case VK_XOR:
    return "^";
  // "%" would read back as a binary-number prefix.
  case VK_MOD:
    return " mod ";
  default:
    return nullptr;
  }
}

// An operand of an operator: parenthesised unless a number or a name.
static void put_operand(const asm_value *v) {
  // In the kor18 forms put_symbol brackets a name with an offset itself, so a second pair is not
  // needed here. Elsewhere buf+4 times 2 needs this pair to come out as "(buf+4)*2".
  bool plain =
      v->v_rtype == VK_ABS || (v->v_rtype == VK_SYM && (!v->v_offs || emasm_hooks.kor18_forms));
  if (!plain) emtext_putc('(');
  emasm_expr(v);
  if (!plain) emtext_putc(')');
}

void emasm_expr(const asm_value *v) {
  int k = v->v_rtype;
  if (k == VK_ABS) {
    put_number(v->v_offs);
    return;
  }
  // For a temporary label v_offs holds its number, not an offset: 1 forward is "1f" and 1 backward
  // is "1b".
  if (k == VK_TLABFWD || k == VK_TLABBACK) {
    emtext_printf("%lld%c", (long long)v->v_offs, k == VK_TLABFWD ? 'f' : 'b');
    return;
  }
  if (k == VK_SYM) {
    put_symbol(v);
    return;
  }
  // An operator node can carry a constant of its own, which is added to the whole result: low of
  // buf with offset 3 is "(low buf+3)".
  bool offs = v->v_offs != 0;
  if (offs) emtext_putc('(');
  if (is_unary(k)) {
    // Indexed by the kind itself, so VK_LOW and VK_HIGH must stay 1 and 2. VK_NOT and VK_NEG are
    // answered before the table is read.
    static const char *const names[] = {nullptr, "low ", "high "};
    emtext_puts(k == VK_NOT ? "not " : k == VK_NEG ? "-" : names[k]);
    put_operand(v->v_left);
  } else if (const char *op = binary_text(k)) {
    put_operand(v->v_left);
    emtext_puts(op);
    put_operand(v->v_right);
  } else if (k == VK_DEFINED) {
    emtext_printf("defined \"%s\" ", v->v_name ? v->v_name : "");
  } else if (k == VK_DOLLAR) {
    emtext_putc('$');
  } else if (k == (VK_SYM | VK_SEG) && v->v_base) {
    emtext_puts("seg ");
    put_name(v->v_base);
  } else {
    no_form();
  }
  if (offs) {
    put_offset(v->v_offs);
    emtext_putc(')');
  }
}

void emasm_value(const asm_value *v) {
  switch (v->v_rtype) {
  case VK_ABS:
    put_number(v->v_offs);
    break;
  case VK_SYM:
    put_symbol(v);
    break;
  default:
    emasm_expr(v);
    break;
  }
}

// ---- the head ----

static void put_psect_flags(const asm_symbol *p) {
  // Apart from global or local, an attribute is written only when set, so a zero value leaves it
  // out of the line.
  const asm_psect &ps_ = p->s_psect;
  emtext_puts((p->s_flags & S_GLOBAL) ? ",global" : ",local");
  if (p->s_flags & S_NOTE) emtext_puts(",note");
  if (p->s_flags & S_ABS) emtext_puts(",abs");
  if (p->s_flags & S_OVRLD) emtext_puts(",ovrld");
  if (p->s_flags & S_BIT) emtext_puts(",bit");
  if (ps_.p_size) emtext_printf(",size=%llu", (unsigned long long)ps_.p_size);
  if (ps_.p_reloc) emtext_printf(",reloc=%llu", (unsigned long long)ps_.p_reloc);
  if (ps_.p_class) emtext_printf(",class=%s", ps_.p_class->s_name);
  if (ps_.p_with) emtext_printf(",with=%s", ps_.p_with->s_name);
  if (ps_.p_space) emtext_printf(",space=%u", (unsigned)ps_.p_space);
  if (ps_.p_merge) emtext_printf(",merge=%u", (unsigned)ps_.p_merge);
  if (ps_.p_inline) emtext_puts(",inline");
  // p_split has three states: 0 is not stated, 1 is split=1 and 2 is an explicit split=0.
  if (ps_.p_split == 1) emtext_puts(",split=1");
  if (ps_.p_split == 2) emtext_puts(",split=0");
  if (ps_.p_delta) emtext_printf(",delta=%u", (unsigned)ps_.p_delta);
  if (ps_.p_pad) emtext_printf(",pad=%u", (unsigned)ps_.p_pad);
  if (ps_.p_group) emtext_printf(",group=%u", (unsigned)ps_.p_group);
  if (ps_.p_optim & 0x100) emtext_puts(",minqcg");
  if (ps_.p_optim & 0x200) emtext_puts(",codecov");
  if (ps_.p_noexec) emtext_puts(",noexec");
  // The list appears only when bit 0x1 says it was stated: 0x13 gives ",optim=merge:pa". With no
  // other bit set the list is empty but still written, which keeps it distinct from no list at
  // all.
  if (ps_.p_optim & 0x1) {
    static const struct {
      uint32_t bit;
      const char *name;
    } items[] = {{0x2, "merge"}, {0x4, "split"}, {0x8, "inline"},  {0x10, "pa"},
                 {0x20, "jump"}, {0x40, "peep"}, {0x80, "remove"}, {0x200, "codecov"}};
    emtext_puts(",optim=");
    const char *sep = "";
    for (const auto &it : items) {
      if (!(ps_.p_optim & it.bit)) continue;
      emtext_printf("%s%s", sep, it.name);
      sep = ":";
    }
  }
}

// Psects are declared with their flags first, so the later psect lines need only the name. Then
// come the dabs lines, the psect bodies, the target's tail and the start address.
void emasm_file(bool listing) {
  list_mode = listing;
  emtext_reset();
  emtext_printf("\tprocessor\t%s\n", chip_name());
  if (ps.fnconf_set)
    emtext_printf("\tfnconf\t%s,%s,%s,%d\n", ps.fnconf[0] ? ps.fnconf[0] : "",
                  ps.fnconf[1] ? ps.fnconf[1] : "", ps.fnconf[2] ? ps.fnconf[2] : "",
                  (int)ps.fnconf_num);
  if (ps.page_length) emtext_printf("\tpagelength %d\n", ps.page_length);
  if (ps.page_width) emtext_printf("\tpagewidth %d\n", ps.page_width);
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    // The absolute psect gets no declaration, though its ops are still written below when it has
    // some.
    if (p == abs_psect) continue;
    emtext_printf("\tpsect\t%s", p->s_name);
    // A target hook replaces the common flag list entirely; it does not add to it.
    if (emasm_hooks.psect_flags)
      emasm_hooks.psect_flags(p);
    else
      put_psect_flags(p);
    emtext_putc('\n');
  }
  Vector *dabs = obj_dabs_list();
  for (uint32_t i = 0; dabs && i < vec_size(dabs); i++) {
    const dabs_entry *e = (const dabs_entry *)vec_elementAt(dabs, i);
    emtext_printf("\tdabs\t%d,0x%llX,%lld", (int)e->space, (unsigned long long)e->addr,
                  (long long)e->size);
    if (*e->name) emtext_printf(",%s", e->name);
    emtext_putc('\n');
  }
  // The head must leave the buffer here, since emasm_psect starts by resetting it.
  flush_lines(emtext_string());
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    if (!ps_empty(p)) emasm_psect(p, EMASM_NORMAL);
  }
  // The last op may have been a protected one, so the open "asmopt off" is closed before the tail.
  if (asmopt_off_open && !list_mode && emasm_out) fputs("\tasmopt pop\n", emasm_out);
  asmopt_off_open = false;
  if (emasm_hooks.file_tail) {
    emtext_reset();
    emasm_hooks.file_tail();
    flush_lines(emtext_string());
  }
  // The start address, so the text reassembles to the same object.
  if (!list_mode && ps.end_addr) {
    emtext_reset();
    emtext_puts("\tend\t");
    emasm_value(ps.end_addr);
    emtext_putc('\n');
    flush_lines(emtext_string());
  }
}

// In EMASM_COMPARE mode the text is built but not written, here and for each op.
void emasm_psect(asm_symbol *p, int mode) {
  // The listing's fields and "$" values are those of this psect.
  if (list_mode) obj_curpsect = p;
  if (p->s_name && *p->s_name) {
    emtext_reset();
    emtext_printf("\n\tpsect\t%s\n", p->s_name);
    if (mode != EMASM_COMPARE) flush_lines(emtext_string());
  }
  for (asm_op *op = ps_first(p); op != ps_end(p); op = op->op_next) {
    // Deleted ops stay linked in the list and are passed over here.
    if (op->op_flags & OP_DELETED) continue;
    op_report_at(op, !asm_opt.ignore_lines);
    // The text lies in the shared buffer and is valid only until the next emasm call, so it is
    // flushed at once.
    const char *text = emasm(op, mode);
    if (mode != EMASM_COMPARE) flush_lines(text);
  }
  // Lifts the position set for the last op, so that later messages do not point at it.
  alert_use_cposition(nullptr, 0);
}

// ---- one op ----

void emasm_source_text(const asm_op *op) {
  const asm_srcline *r = op->op_srcline;
  if (asm_opt.asm_text || !r || !r->text || r->expanded) return;
  size_t n = strlen(r->text);
  if (n && r->text[n - 1] == '\n') n--;
  if (n != emtext_length() || strncmp(r->text, emtext_string(), n) != 0) return;
  emtext_reset();
  emtext_putc('\t');
  emtext_puts(r->text);
}

// An op made under "asmopt off" (its line carries no ";volsfr" that would
// mark it again when read back).
static bool made_unoptimised(const asm_op *op) {
  // The remark is checked because such ops need no asmopt lines: their own ";volsfr" is written
  // back with them.
  return (op->op_flags & OP_VOLSFR) && !(op->op_remark && strstr(op->op_remark, ";volsfr"));
}

// Lines are written only on a change of state, so three protected ops in a row share one push and
// one pop. A label neither opens nor closes the protection.
static void put_protection(const asm_op *op) {
  bool off = made_unoptimised(op) && !op_is_label(op);
  if (off == asmopt_off_open || op_is_label(op)) return;
  emtext_puts(off ? "\tasmopt push\n\tasmopt off\n" : "\tasmopt pop\n");
  asmopt_off_open = off;
}

// In list mode the comments go straight to the listing, ahead of the op's own text, which is still
// in the buffer.
static void put_comments(asm_op *op) {
  if (!has_comments(op)) return;
  for (uint32_t i = 0; i < vec_size(op->op_comment); i++) {
    const char *c = (const char *)vec_elementAt(op->op_comment, i);
    if (list_mode)
      list_line(c);
    else
      emtext_puts(c);
  }
}

static void put_data(const asm_op *op) {
  for (asm_dbitem *d = op->op_data; d; d = d->next) {
    emasm_value(&d->value);
    if (d->next) emtext_putc(',');
  }
}

// Returns the buffer's text, empty for an op that has no form of its own and nothing before it.
// The text holds until the next emtext_reset.
const char *emasm(asm_op *op, int mode) {
  emtext_reset();
  // C positions, asmopt lines and callstack lines belong to the "-A" text alone, so listing and
  // comparison do without them.
  bool text_out = !list_mode && mode != EMASM_COMPARE;
  if (text_out) {
    if (op->op_cfile && (!last_cfile || strcmp(op->op_cfile, last_cfile) != 0)) {
      emtext_printf("\tfile\t\"%s\"\n", op->op_cfile);
      last_cfile = op->op_cfile;
      // Cleared for the new file, since the same line number there is a different position.
      last_cline = 0;
      if (op->op_cline) emtext_printf("\tline\t%lld\n", (long long)op->op_cline);
      last_cline = op->op_cline;
    } else if (op->op_cline && op->op_cline != last_cline) {
      emtext_printf("\tline\t%lld\n", (long long)op->op_cline);
      last_cline = op->op_cline;
    }
    put_protection(op);
  }
  bool label = op_is_label(op);
  // A label's comments are left for the label case, which puts them after the colon on the same
  // line.
  if (mode != EMASM_COMPARE && !label) put_comments(op);
  const char *mn = nullptr;
  switch (op->op_kind) {
  case TK_INCLUDE:
  case TK_TITLE:
  case TK_NUMBER:
  case TK_IDENT:
    break;
  default:
    mn = kw_opname(op);
    break;
  }
  switch (op->op_kind) {
  case TK_DB:
    emtext_printf("\t%s\t", mn);
    put_data(op);
    break;
  case TK_DS:
  case TK_IF:
  case TK_ELSIF:
    emtext_printf("\t%s\t", mn);
    emasm_value(&op->op_opnd1.opnd_value);
    break;
  case TK_ELSE:
  case TK_ENDIF:
    emtext_printf("\t%s", mn);
    break;
  case TK_MESSG:
    emtext_printf("\t%s \"%s\"", mn, op->op_text ? op->op_text : "");
    break;
  case TK_ORG:
    emtext_printf("\torg\t%llu", (unsigned long long)op->op_value);
    break;
  case TK_ALIGN:
    emtext_printf("\talign\t%llu", (unsigned long long)op->op_value);
    break;
  case TK_SET:
    emtext_printf("%s\tset\t",
                  op->op_opnd1.opnd_value.v_base ? op->op_opnd1.opnd_value.v_base->s_name : "");
    emasm_value(&op->op_opnd2.opnd_value);
    break;
  // These kinds produce no text at this point; equates are written with the symbol section by
  // put_function_lines.
  case TK_ENDM:
  case TK_EQU:
  case TK_INCLUDE:
  case TK_TITLE:
    break;
  case TK_NUMBER:
    emtext_printf("%lld:", (long long)op->op_tlabnum);
    break;
  case TK_IDENT: {
    asm_symbol *s = op->op_label;
    // In the kor18 forms a label with a reference count of exactly 1, no comments and no
    // protection is left out. EMASM_NORMAL is required, so the other modes still show it.
    if (emasm_hooks.kor18_forms && mode == EMASM_NORMAL && s && s->s_refcnt == 1 &&
        !has_comments(op) && !label_protected(s))
      break;
    if (s) put_name(s);
    emtext_putc(':');
    if (mode != EMASM_COMPARE && has_comments(op)) {
      emtext_putc('\t');
      for (uint32_t i = 0; i < vec_size(op->op_comment); i++)
        emtext_puts((const char *)vec_elementAt(op->op_comment, i));
    }
    if (text_out && s && (s->s_flags & S_GLOBAL)) {
      // The depth is taken from the op after the label; at the end of the list, where there is no
      // op with a kind, the label's own value is used.
      const asm_op *next = op->op_next && op->op_next->op_kind ? op->op_next : op;
      emtext_printf("\n\tcallstack %u", (unsigned)next->op_callstack);
    }
    break;
  }
  default:
    // A missing hook and a hook that returns false are treated alike: error 810 with the mnemonic.
    if (!emasm_hooks.insn_text || !emasm_hooks.insn_text(op, mn)) alert_num(810, mn ? mn : "");
    break;
  }
  if (op->op_remark) emtext_printf("\t%s", op->op_remark);
  // Ends the line once, as comments or instruction text may already have done so; an empty buffer
  // stays empty, so no blank line appears.
  if (emtext_length() && emtext_string()[emtext_length() - 1] != '\n') emtext_putc('\n');
  const char *text = emtext_string();
  if (list_mode && emasm_hooks.list_encode) emasm_hooks.list_encode(op);
  return text;
}

// ---- the symbol section ----

static void put_fnpairs(const char *word, const asm_symbol *s, PtrSet *set) {
  // One line per member, with s as the first name. The vector made from the set belongs to this
  // function and is destroyed after use.
  if (!set || ptrset_queryEmpty(set)) return;
  Vector *members = ptrset_vector(set);
  for (uint32_t i = 0; i < vec_size(members); i++)
    emtext_printf("\t%s\t%s,%s\n", word, s->s_name,
                  ((asm_symbol *)vec_elementAt(members, i))->s_name);
  vec_destroy(members);
}

static void put_function_lines(asm_symbol *s) {
  if (s->s_signat) emtext_printf("\tsignat\t%s,%u\n", s->s_name, (unsigned)s->s_signat);
  if (s->s_fnsize1 || s->s_fnsize2)
    emtext_printf("\tFNSIZE\t%s,%u,%u\n", s->s_name, (unsigned)s->s_fnsize1,
                  (unsigned)s->s_fnsize2);
  // The inlining marks have no defining line of their own: they are
  // written as the equates the object holds.
  if ((s->s_flags & S_EQU) || ((s->s_flags & S_SET) && cache_hasPrefix(s->s_name, "_inlined$"))) {
    emtext_printf("%s\tequ\t", s->s_name);
    emasm_value(&s->s_value);
    emtext_putc('\n');
  }
  if (s->s_flags & S_FNADDR) emtext_printf("\tFNADDR\t%s\n", s->s_name);
  if (s->s_flags & S_FNROOT) emtext_printf("\tFNROOT\t%s\n", s->s_name);
  put_fnpairs("FNCALL", s, s->s_fncalls);
  put_fnpairs("FNARG", s, s->s_fnargs);
  put_fnpairs("FNBREAK", s, s->s_fnbreaks);
  // The elements are numbers stored in the pointer slots, so they are cast back and must not be
  // dereferenced.
  for (uint32_t i = 0; s->s_fnindir && i < vec_size(s->s_fnindir); i++)
    emtext_printf("\tFNINDIR\t%s,%lu\n", s->s_name,
                  (unsigned long)(uintptr_t)vec_elementAt(s->s_fnindir, i));
}

// Here n is the number of entries to read from sym_sorted; null entries are skipped.
void emasm_symbols(uint32_t n) {
  asm_symbol **all = sym_sorted();
  for (uint32_t i = 0; i < n; i++) {
    asm_symbol *s = all[i];
    // References to an equate are credited to the symbol it stands for, so a local label used only
    // through an equate still counts as used below. The sums stay in s_refcnt, which emasm reads
    // when it leaves out kor18 labels, so a run before emasm_file could change the labels written.
    if (s && (s->s_flags & S_EQU) && s->s_value.v_rtype == VK_SYM && s->s_value.v_base)
      s->s_value.v_base->s_refcnt = (uint16_t)(s->s_value.v_base->s_refcnt + s->s_refcnt);
  }
  for (uint32_t i = 0; i < n; i++) {
    asm_symbol *s = all[i];
    if (!s) continue;
    // The masked flags must equal a listed value exactly. A symbol with 0x100, 0x1000 or 0x8000
    // set therefore matches neither branch and writes nothing.
    uint64_t f = s->s_flags & 0x19B10;
    emtext_reset();
    if (f == 0x800 || f == 0xA00) {
      // An unused local is left out altogether, whereas a global is declared even when unused.
      if (s->s_refcnt) {
        emtext_printf("\tlocal\t%s\n", s->s_name);
        put_function_lines(s);
      }
    } else if (f == 0x10 || f == 0x210 || f == 0x10000 || f == 0x10010 || f == 0x10200 ||
               f == 0x10210) {
      emtext_printf("\tglobal\t%s\n", s->s_name);
      if (s->s_refcnt || (s->s_flags & S_GLOBAL)) put_function_lines(s);
    }
    flush_lines(emtext_string());
  }
  for (uint32_t i = 0; ps.fnalign && i < vec_size(ps.fnalign); i++) {
    Vector *g = (Vector *)vec_elementAt(ps.fnalign, i);
    // One line for each group, names joined by commas: members a, b and c give "FNALIGN a,b,c".
    emtext_reset();
    emtext_puts("\tFNALIGN\t");
    for (uint32_t j = 0; j < vec_size(g); j++)
      emtext_printf("%s%s", j ? "," : "", ((asm_symbol *)vec_elementAt(g, j))->s_name);
    emtext_putc('\n');
    flush_lines(emtext_string());
  }
}
