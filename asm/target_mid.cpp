// The baseline/mid-range target of the shared assembler modules: lexer,
// option and op-list hooks of qvasm (target.h).
#include "alert.h"
#include "cfgdata.h"
#include "chip.h"
#include "cmode.h"
#include "config.h"
#include "dbtrace.h"
#include "driver.h"
#include "input.h"
#include "keywords.h"
#include "lexer.h"
#include "memspace.h"
#include "ops.h"
#include "strcache.h"
#include "symbols.h"
#include "target.h"
#include "tokens.h"
#include <cstdlib>
#include <cstring>

// "++" and "--" (the FSR increment forms), "@" before a digit an octal
// number.
int tgt_lex_char(int c) {
  // The second character is consumed only on a match; a single "+" or "-" goes back to the shared
  // rules with the input untouched.
  if ((c == '+' || c == '-') && lex_peekch() == c) {
    lex_getch();
    return c == '+' ? TK_INCR : TK_DECR;
  }
  // The "@" is dropped and reading starts at the digit, so "@17" is 15.
  if (c == '@' && lex_peekch() >= '0' && lex_peekch() <= '9')
    return lex_startnumber(lex_getch(), 8);
  return -1;
}

int tgt_lex_keyword(int k, uint32_t mask) {
  // fsr0 and fsr1 are registers of the enhanced mid-range core only.
  if (k == TK_FSR && !isEnhancedKOR14()) {
    // The word is now an ordinary name, so the mask the lookup published must not stay in force.
    kw_archmask = mask;
    return -1;
  }
  return k;
}

bool tgt_long_option(const char *a) {
  // Steps back over the "--", so a must point into the complete option text; parse_class_spec
  // receives the whole option.
  const char *arg = a - 2;
  if (prefix_nocase(a, "chip=")) {
    asm_opt.chip = cache_toUpper(a + 5);
  } else if (prefix_nocase(a, "prog=")) {
    // The class is created once, so repeated "--prog=" options all go into the same one.
    if (!program_memory) {
      program_memory = (mem_class *)xmalloc(sizeof(mem_class));
      program_memory->name = cache_string("program");
      program_memory->unit = 2;
    }
    parse_class_spec(program_memory, arg);
  } else {
    return false;
  }
  return true;
}

// True means only that the letter belongs to this target: an unknown "-n..." or "-m..." option is
// accepted without setting anything.
bool tgt_option(const char *arg) {
  const char *rest = arg + 2;
  switch (arg[1]) {
  case 'F':
    asm_opt.page_length = asm_page_number(rest);
    // The alert does not replace the value; a short page length stays in effect, as does a narrow
    // width below.
    if (asm_opt.page_length < 15) alert_num(835);
    return true;
  case 'm':
    if (strncmp(arg, "-mcpu=", 6) == 0) asm_opt.chip = cache_toUpper(arg + 6);
    return true;
  case 'N':
  case 'n':
    if (prefix_nocase(arg, "-NO_MERGE"))
      asm_opt.no_merge = true;
    else if (prefix_nocase(arg, "-no_bankop"))
      asm_opt.no_bankop = true;
    else if (prefix_nocase(arg, "-no_inline"))
      asm_opt.no_inline = true;
    else if (prefix_nocase(arg, "-no_pa"))
      asm_opt.no_pa = true;
    else if (prefix_nocase(arg, "-no_split"))
      asm_opt.no_split = true;
    else if (prefix_nocase(arg, "-no_gotobits"))
      asm_opt.no_gotobits = true;
    else if (prefix_nocase(arg, "-no_bra"))
      asm_opt.no_bra = true;
    else if (prefix_nocase(arg, "-no_trans"))
      asm_opt.no_trans = true;
    return true;
  case 'Q':
  case 'q':
    // This test is case-sensitive, unlike the "-no_" ones: "-quellstack" sets ignore_lines
    // instead.
    if (strncmp(arg, "-QuellStack", 11) == 0)
      asm_opt.quellstack = true;
    else
      asm_opt.ignore_lines = true;
    return true;
  case 'T':
  case 't':
    // Must precede the width case, which would otherwise read "ulo" as a page number.
    if (strncmp(arg, "-tulo", 5) == 0) {
      asm_opt.tulo = true;
    } else {
      asm_opt.page_width = asm_page_number(rest);
      if (asm_opt.page_width < 60) alert_num(834);
    }
    return true;
  default:
    return false;
  }
}

bool op_is_skip(const asm_op *op) {
  return op->op_kind == TK_BTFSC || op->op_kind == TK_DECFSZ;
}

asm_op *jump_target(asm_op *op) {
  switch (op->op_kind) {
  case TK_GOTO:
  case TK_LJMP:
  case TK_CALL:
  case TK_FCALL: {
    const asm_value *v = &op->op_opnd1.opnd_value;
    // Only a plain symbol operand can be followed. The result is also null while the symbol has no
    // defining op.
    if (v->v_rtype == VK_SYM && v->v_base) return v->v_base->s_defop;
    return nullptr;
  }
  case TK_BTFSC:
  case TK_DECFSZ: {
    asm_op *skipped = op->op_next;
    // Labels and TK_NUMBER ops do not count as the op passed over: for btfsc, label, goto, movf
    // the goto is skipped and movf is the target. Kind 0 marks the list's end sentinel.
    while (skipped && skipped->op_kind && (op_is_label(skipped) || skipped->op_kind == TK_NUMBER))
      skipped = skipped->op_next;
    // If the skipped op is the last one, the result is the end sentinel rather than null, so
    // callers must check op_kind.
    return skipped && skipped->op_kind ? skipped->op_next : nullptr;
  }
  default:
    return nullptr;
  }
}

// ---- psects ----

bool is_code_psect(asm_symbol *p) {
  // Apart from the flags, the name decides: "maintext" is code, while a class of names such as
  // "swtext1" is ruled out before the search for "text" could accept it. "intentry" lacks "text"
  // and needs its own test.
  if (!p || (p->s_flags & S_NOTE) || p->s_psect.p_noexec || !p->s_name || !*p->s_name) return false;
  const char *n = p->s_name;
  if (cache_hasPrefix(n, "swtext") || cache_hasPrefix(n, "string")) return false;
  if (strcmp(n, "intentry") == 0 && (isEnhancedKOR14() || isKOR12IE())) return true;
  return strstr(n, "text") != nullptr;
}

// ---- programming units ----

void cfg_punit_start(cfg_reg *r) {
  uint32_t n = 1, d = 1, a = 1;
  bool got = is_useridmem(r->address) ? chip_idlocprog(&n, &d, &a) : chip_configprog(&n, &d, &a);
  // On failure all three are set again, whatever the call may have stored in them.
  if (!got) n = d = a = 1;
  DB_TRACEF("config layout for 0x%lX: %u registers, step %u, alignment %u",
            (unsigned long)r->address, n, d, a);
  config_set_layout(n, d, a);
}

// A value masked to the instruction word (with apply_mask), in one word.
static void emit_word(uint64_t address, uint64_t value, bool mask) {
  // With a word mask of 3FFFh, a value of FFFFh goes out as 3FFFh; without masking the value is
  // passed on unchanged.
  config_emit(address, mask ? value & chip_wordmask() : value, 2, 2);
}

void cfg_punit_emit(const cfg_reg *g, bool apply_mask) {
  emit_word(g->address, g->value, apply_mask);
}

// Padding of an address without a register: one unprogrammed word (all
// ones within the instruction-word mask).
void cfg_punit_pad(uint64_t address) {
  emit_word(address, ~UINT64_C(0), true);
}
