// The 18-series target of the shared assembler modules: the keyword
// lookups over the 18-series tables, the lexer's number forms, the
// instruction check, and the op queries of qvasm18 (asm/target.h).
#include "alert.h"
#include "chip.h"
#include "cmode.h"
#include "grammar.tab.h"
#include "input.h"
#include "keywords.h"
#include "keywords18.h"
#include "lexer.h"
#include "ops.h"
#include "ops18.h"
#include "strcache.h"
#include "symbols.h"
#include "target.h"
#include <cstdlib>
#include <cstring>

// The lexer's groups are the grammar's instruction tokens.
static_assert((int)TK_ADDF_OP == (int)G18_ADDF && (int)TK_PUSHL_OP == (int)G18_PUSHL &&
                  (int)TK_BANKED == (int)G18_BANKED && (int)TK_LOWDATA == (int)G18_LOWDATA,
              "18-series keyword groups and grammar tokens differ");

// ---- keyword lookups ----

// kw18_lookup with its values handed to the shared lexer.
static int lookup18(const char *w, kw18_finder finder) {
  int k = kw18_lookup(w, finder);
  if (k < 0) return k;
  kw_value = kw18_value;
  if (kw18_archmask) kw_archmask = kw18_archmask;
  return k;
}

int lookup_keyword(const char *w) {
  // A name with one leading underscore is a symbol; two, and it may be a
  // directive (__badram ...).
  if (w[0] == '_' && w[1] != '_') return -1;
  return lookup18(w, kw18_find_keyword);
}
int lookup_psectflag(const char *w) {
  return lookup18(w, kw18_find_psectflag);
}
int lookup_control(const char *w) {
  return lookup18(w, kw18_find_control);
}
int lookup_asmopt(const char *w) {
  return lookup18(w, kw18_find_asmopt);
}
int lookup_debugsrc(const char *w) {
  return lookup18(w, kw18_find_debugsrc);
}

void check_insn(void) {
  // Without a selected chip the test reports 814 itself and fails.
  if (!chip_archIs(kw_archmask)) alert_num(849);
}

const char *kw_opname(const asm_op *op) {
  // The fast bit of call is an operand, not part of the mnemonic.
  asm_op copy = *op;
  if (op->op_kind == TK_CALL_OP) copy.op_subop &= (uint16_t)~0x100;
  const char *n = ops_find(&copy);
  return n ? n : "";
}

// ---- lexer ----

static bool hex_digit(int c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A number written between quotes after its radix letter (vasmo): H'1F'.
static int quoted_number(int radix) {
  char buf[LEX_TEXTMAX + 1];
  size_t n = 0;
  lex_getch(); // the opening quote
  for (int c; (c = lex_peekch()) > 0 && c != '\'';) {
    lex_getch();
    if (n < LEX_TEXTMAX) buf[n++] = (char)c;
  }
  if (lex_peekch() == '\'') lex_getch();
  buf[n] = 0;
  char *end;
  yylval.num = (int64_t)strtoull(buf, &end, radix);
  if (!n || *end) alert_num(844);
  return TK_NUMBER;
}

// A quoted character constant after A (vasmo): A'x'.
static int quoted_char(void) {
  lex_getch();
  int c = lex_getch();
  if (lex_peekch() == '\'') lex_getch();
  yylval.num = c > 0 ? c : 0;
  return TK_NUMBER;
}

int tgt_lex_char(int c) {
  // "@" is "$": before a hexadecimal digit a number, else the location.
  if (c == '@') {
    if (hex_digit(lex_peekch())) return lex_startnumber(lex_getch(), 16);
    return TK_DOLLAR;
  }
  if (!(cmode_get() & CMODE_VASMO)) return -1;
  if (c == '.' && lex_peekch() >= '0' && lex_peekch() <= '9')
    return lex_startnumber(lex_getch(), 10);
  if (lex_peekch() != '\'') return -1;
  switch (c) {
  case 'B':
  case 'b':
    return quoted_number(2);
  case 'D':
  case 'd':
    return quoted_number(10);
  case 'H':
  case 'h':
    return quoted_number(16);
  case 'O':
  case 'o':
    return quoted_number(8);
  case 'A':
  case 'a':
    return quoted_char();
  default:
    return -1;
  }
}

int tgt_lex_keyword(int k, uint32_t) {
  return k;
}

// ---- op queries ----

bool op_is_skip(const asm_op *op) {
  return op->op_kind == TK_SKIPF_OP || op->op_kind == TK_BTFSX_OP || op->op_kind == TK_CPFS_OP;
}

asm_op *jump_target(asm_op *op) {
  switch (op->op_kind) {
  case TK_GOTO_OP:
  case TK_CALL_OP:
  case TK_BRA_OP:
  case TK_RCALL_OP:
  case TK_BCOND_OP: {
    const asm_value *v = &op->op_opnd1.opnd_value;
    if (v->v_rtype == VK_SYM && v->v_base) return v->v_base->s_defop;
    return nullptr;
  }
  default:
    if (!op_is_skip(op)) return nullptr;
    asm_op *skipped = op->op_next;
    while (skipped && skipped->op_kind && (op_is_label(skipped) || skipped->op_kind == TK_NUMBER))
      skipped = skipped->op_next;
    return skipped && skipped->op_kind ? skipped->op_next : nullptr;
  }
}

// ---- psects ----

// Code psects: named, not note or noexec, not "swtext..."; "intcode..." or
// any name containing "text".
bool is_code_psect(asm_symbol *p) {
  if (!p || (p->s_flags & S_NOTE) || p->s_psect.p_noexec || !p->s_name || !*p->s_name) return false;
  const char *n = p->s_name;
  if (cache_hasPrefix(n, "swtext")) return false;
  return cache_hasPrefix(n, "intcode") || strstr(n, "text") != nullptr;
}
