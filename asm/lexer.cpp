// Lexer.  One character decides what a token is; words are looked up in
// the keyword table the lexer state selects, then in the symbol table.
#include "lexer.h"
#include "alert.h"
#include "cfgdata.h"
#include "chip.h"
#include "config.h"
#include "input.h"
#include "keywords.h"
#include "macro.h"
#include "strcache.h"
#include "symbols.h"
#include "target.h"
#include "tokens.h"
#include <cstdlib>
#include <cstring>
#include <strings.h>

// Turns characters into tokens, one per yylex call, with the token's value in yylval. Words,
// numbers and strings are collected in lex_text, which the next token overwrites, so text that
// must last goes through cache_string. The grammar steers the result by setting lex_state,
// lex_namekind and lex_defining before the next token is read. A CONFIG statement also keeps a
// pending register or setting between calls, which decides how the following word or number is
// classified. Macro calls are expanded inside yylex and are not returned as tokens.
char lex_text[LEX_TEXTMAX + 1];
int lex_state;
int lex_namekind;
bool lex_defining;
int lex_radix = 10;

// Holds the outermost radix only. It is restored by lex_popradix, which yylex calls at each end of
// line and at end of input.
static int radix_stack;  // one saved radix, 0 when none
// One token of pushback: a second lex_unget before the next yylex replaces the first. Since 0
// means none, a token of kind 0 cannot be put back.
static int pending_kind; // 0 = none
static YYSTYPE pending_value;
static cfg_reg *cfg_pending_reg;
static cfg_setting *cfg_pending_setting;
static int text_len;
static bool text_overflow;

void lex_reset(void) {
  lex_state = lex_namekind = 0;
  lex_defining = false;
  lex_radix = 10;
  radix_stack = 0;
  pending_kind = 0;
  cfg_pending_reg = nullptr;
  cfg_pending_setting = nullptr;
}

void lex_unget(int kind) {
  pending_kind = kind;
  // The value is saved with the kind because yylval may be overwritten before the token is read
  // again.
  pending_value = yylval;
}

int lex_pending(void) {
  if (!pending_kind) return -1;
  int k = pending_kind;
  pending_kind = 0;
  yylval = pending_value;
  return k;
}

void lex_pushradix(int radix) {
  // Only the first push saves. With radix 16, pushing 10 and then 2 still pops back to 16.
  if (!radix_stack) radix_stack = lex_radix;
  lex_radix = radix;
}

void lex_popradix(void) {
  if (radix_stack) lex_radix = radix_stack;
  radix_stack = 0;
}

bool lex_radixsaved(void) {
  return radix_stack != 0;
}

static bool is_upper(int c) {
  return c >= 'A' && c <= 'Z';
}
static bool is_lower(int c) {
  // These three signs count as letters, so they may appear anywhere in a name. At the start of a
  // token yylex handles '$' itself, except in a processor name, where it may only follow.
  return (c >= 'a' && c <= 'z') || c == '$' || c == '?' || c == '_';
}
static bool is_digit(int c) {
  return c >= '0' && c <= '9';
}
static bool is_hex(int c) {
  return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
static bool is_namech(int c) {
  return is_upper(c) || is_lower(c);
}
// Token text: characters past LEX_TEXTMAX are dropped, with one 917 per
// token.
static void text_start(int c) {
  text_len = 0;
  text_overflow = false;
  lex_text[text_len++] = (char)c;
  lex_text[text_len] = 0;
}

static void text_add(int c) {
  if (text_len >= LEX_TEXTMAX) {
    // The flag limits the message to one per token, while the callers go on consuming the surplus
    // characters so that they do not become a token of their own.
    if (!text_overflow) alert_num(917);
    text_overflow = true;
    return;
  }
  lex_text[text_len++] = (char)c;
  lex_text[text_len] = 0;
}

// The lexer's own wrapping arithmetic: constants never overflow into
// undefined behaviour.
static int64_t wrap_muladd(int64_t v, int radix, int digit) {
  // The arithmetic is done unsigned, so a constant too long for 64 bits keeps its low 64 bits.
  return (int64_t)((uint64_t)v * (uint64_t)radix + (uint64_t)digit);
}

static int digit_value(int c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Converts text in radix; 223 for a digit out of range (value 0), 788 for
// a character that is no digit (counted as 0, ends the conversion).
static int64_t convert(const char *text, int radix) {
  int64_t v = 0;
  bool bad = false;
  for (const char *p = text; *p; p++) {
    int d = digit_value((unsigned char)*p);
    if (d < 0) {
      alert_num(788, *p);
      // The bad character still takes up a digit place: "1.5h" is converted from "1.5" in radix
      // 16, and the '.' gives 1 * 16 + 0 = 16.
      v = wrap_muladd(v, radix, 0);
      break;
    }
    // Conversion goes on after a digit out of range so that a later non-digit is still reported,
    // but the result is 0: "19" in radix 8 raises 223 once.
    if (d >= radix && !bad) {
      alert_num(223);
      bad = true;
    }
    v = wrap_muladd(v, radix, d);
  }
  return bad ? 0 : v;
}

// Clears the CONFIG lookup state.
static void cfg_clear(void) {
  cfg_pending_reg = nullptr;
  cfg_pending_setting = nullptr;
}

int lex_startnumber(int c, int radix) {
  text_start(c);
  return lex_number(radix);
}

// Expects the first character in lex_text already. A nonzero radix comes from a prefix the caller
// has read; with 0 the text is gathered first and the prefix, suffix and shape then decide between
// integer, float and temporary label.
int lex_number(int radix) {
  bool fixed = radix != 0;
  bool floatOk = !fixed;
  bool binCand = false;
  bool otherLetter = false;
  if (!fixed && lex_text[0] == '0') {
    int n = lex_peekch();
    if (n == 'x' || n == 'X') {
      // The x is consumed but not stored, so 0x1F leaves "01F", which converts to 31.
      lex_getch();
      radix = 16;
      fixed = true;
      floatOk = false;
    } else if (n == 'b' || n == 'B') {
      // The b is stored because its meaning is still open: "0b101" is binary 5, while "0b" alone
      // is a backward reference to label 0.
      text_add(lex_getch());
      binCand = true;
      floatOk = false;
    }
  }
  for (;;) {
    int n = lex_peekch();
    if (is_hex(n)) {
      lex_getch();
      text_add(n);
      // A digit other than 0 or 1 ends the binary reading, and the text is then judged by its
      // suffix or the default radix.
      if (binCand && n != '0' && n != '1') binCand = false;
      // The letter e may be an exponent, so it alone does not rule out a float.
      if (!is_digit(n) && n != 'e' && n != 'E') otherLetter = true;
    } else if (n == '.' && floatOk && !otherLetter) {
      lex_getch();
      text_add(n);
    } else {
      break;
    }
  }
  int tlab = 0;
  int n = lex_peekch();
  char last = text_len ? lex_text[text_len - 1] : 0;
  bool open = false;
  if (n == 'H' || n == 'h') {
    lex_getch();
    radix = 16;
    // With an H suffix the b becomes a digit again: "0b1h" is hex B1, or 177.
    binCand = false;
  } else if (n == 'O' || n == 'o' || n == 'Q' || n == 'q') {
    lex_getch();
    if (fixed) alert_num(794);
    radix = 8;
    // O and Q suffixes set radix 8 in the same way, even after a prefix, where 794 is raised as
    // well.
    binCand = false;
  } else if ((n == '+' || n == '-') && (last == 'e' || last == 'E') && floatOk && !otherLetter) {
    // A sign belongs to the number only directly after an exponent letter, as in "1e+5"; elsewhere
    // it is left for the next token.
    lex_getch();
    text_add(n);
    while (is_digit(lex_peekch()))
      text_add(lex_getch());
    // Open means that no suffix settled the kind, so the float test below may still apply.
    open = true;
  } else if (fixed) {
    // the prefix's radix
  } else if (last == 'b' || last == 'f') {
    tlab = last == 'f' ? TK_TLABFWD : TK_TLABBACK;
    lex_text[--text_len] = 0;
  } else if (last == 'B' && !binCand) {
    // The capital B is a radix suffix and leaves the text: "101B" converts "101" to 5.
    lex_text[--text_len] = 0;
    radix = 2;
  } else {
    open = true;
  }
  if (tlab) {
    // Label numbers are decimal whatever the default radix is.
    yylval.num = convert(lex_text, 10);
    return tlab;
  }
  // An unsigned exponent also makes a float: "1e5" is 100000 even when lex_radix is 16, while
  // "1e5h" is the integer 485.
  if (open && floatOk && !otherLetter) {
    bool isFloat = false, sawE = false, integer = false;
    for (int i = 0; lex_text[i] && !isFloat && !integer; i++) {
      char c = lex_text[i];
      if (c == '.') {
        isFloat = true;
      } else if (c == 'e' || c == 'E') {
        if (lex_text[i + 1] == '+' || lex_text[i + 1] == '-')
          isFloat = true;
        else
          sawE = true;
      } else if (!is_digit(c)) {
        integer = true;
      }
    }
    if (!integer && (isFloat || sawE)) {
      yylval.fnum = strtod(lex_text, nullptr);
      return TK_FLOAT;
    }
  }
  int64_t value;
  // Skips the stored "0b".
  if (binCand && radix == 0)
    value = convert(lex_text + 2, 2);
  else
    value = convert(lex_text, radix ? radix : lex_radix);
  // A setting's value may begin with a digit, so the letters and digits that follow are joined on
  // before the name is looked up: "4K" is tried as a whole. If it is unknown it becomes a string,
  // while a plain number stays a number.
  if (lex_state == 10 && cfg_pending_setting) {
    bool appended = false;
    while (is_namech(lex_peekch()) || is_digit(lex_peekch())) {
      text_add(lex_getch());
      appended = true;
    }
    cfg_setting *s = cfg_pending_setting;
    cfg_clear();
    if (cfg_value *v = cfg_find_value_by_name(s, lex_text)) {
      cfg_set_value_usedname(v, lex_text);
      yylval.ptr = v;
      return TK_CFG_VALUE;
    }
    if (appended) {
      yylval.str = cache_string(lex_text);
      return TK_STRING;
    }
  }
  // A number uses up a pending register or setting, so the next word starts a new lookup.
  cfg_clear();
  yylval.num = value;
  return TK_NUMBER;
}

// A CONFIG word or number given as text: NUMBER when all of it is one.
static int cfg_number_or_string(void) {
  uint64_t n;
  if (cfg_parse_number(lex_text, &n)) {
    yylval.num = (int64_t)n;
    return TK_NUMBER;
  }
  yylval.str = cache_string(lex_text);
  return TK_STRING;
}

// Classifies the whole of lex_text, from a bare word or a quoted string. In state 10 the answer
// depends on the previous token: after a setting comes its value, after a register a number or
// string, and otherwise the word is tried as register, setting and option in that order.
int lex_wordtoken(void) {
  if (lex_state == 10) {
    if (cfg_setting *s = cfg_pending_setting) {
      // Cleared before the lookup, so the setting applies to one word only, found or not.
      cfg_clear();
      if (cfg_value *v = cfg_find_value_by_name(s, lex_text)) {
        cfg_set_value_usedname(v, lex_text);
        yylval.ptr = v;
        return TK_CFG_VALUE;
      }
      return cfg_number_or_string();
    }
    if (cfg_pending_reg) {
      cfg_clear();
      return cfg_number_or_string();
    }
    if (cfg_reg *r = cfg_find_reg_by_name(lex_text)) {
      cfg_pending_reg = r;
      yylval.ptr = r;
      return TK_CFG_REG;
    }
    if (cfg_setting *s = cfg_find_setting(lex_text)) {
      cfg_pending_setting = s;
      yylval.ptr = s;
      return TK_CFG_SETTING;
    }
    yylval.str = cache_string(lex_text);
    return cfg_is_option(lex_text) ? TK_CFG_OPTION : TK_STRING;
  }
  yylval.str = cache_string(lex_text);
  return TK_STRING;
}

// The keyword tables the state selects, in order; -1 when none hits.
static int keyword_of_word(void) {
  int k;
  // The table for the state comes first, so an option word hides a main keyword of the same name
  // there. A miss falls through to the main table.
  if (lex_state == 3 && (k = lookup_control(lex_text)) >= 0) return k;
  if ((lex_state == 4 || lex_state == 5) && (k = lookup_listopt(lex_text)) >= 0) return k;
  if (lex_namekind && (k = lookup_psectflag(lex_text)) >= 0) return k;
  if (lex_state == 11 && (k = lookup_asmopt(lex_text)) >= 0) return k;
  if (lex_state == 12 && (k = lookup_debugsrc(lex_text)) >= 0) return k;
  // Read before lookup_keyword, which may replace it, so that the target hook gets the mask as it
  // stood before this word.
  uint32_t mask = kw_archmask;
  k = lookup_keyword(lex_text);
  return k >= 0 ? tgt_lex_keyword(k, mask) : k;
}

// True when the rest of the line, trimmed, is "equ" or "set" in any case.
static bool rest_is_equ_set(void) {
  // The line is only looked at; the comparison needs "equ" or "set" to be all that follows the
  // name.
  const char *r = cache_trim(in_restOfLine());
  return strcasecmp(r, "equ") == 0 || strcasecmp(r, "set") == 0;
}

// Reads a string opened by quote q (the opening quote already read).
static void read_string(int q) {
  text_len = 0;
  text_overflow = false;
  lex_text[0] = 0;
  for (;;) {
    int c = lex_peekch();
    // The end of the line is peeked and not consumed, so after the message the partial text is
    // still returned and the next call sees the line end.
    if (c <= 0) {
      alert_num(968);
      return;
    }
    lex_getch();
    // In a DB data list a backslash before a quote stores just the quote. Before any other
    // character the backslash is kept as it is.
    if (c == '\\' && lex_state == 13) {
      int n = lex_peekch();
      if (n == '"' || n == '\'') {
        text_add(lex_getch());
        continue;
      }
    }
    if (c == q) return;
    text_add(c);
  }
}

int yylex(void) {
  int k = lex_pending();
  if (k >= 0) return k;
  for (;;) {
    int c = lex_getch();
    // The target sees each real character first and can claim it as a token; a negative result
    // leaves it to the switch.
    if (c > 0 && (k = tgt_lex_char(c)) >= 0) return k;
    switch (c) {
    case '\t':
    case '\f':
    case ' ':
      continue;
    case -1:
      lex_popradix();
      return -1;
    case 0:
      lex_popradix();
      return TK_EOL;
    case ':':
      return TK_COLON;
    case ',':
      return TK_COMMA;
    case '(':
      return TK_LPAREN;
    case ')':
      return TK_RPAREN;
    case '[':
      return TK_LBRACK;
    case ']':
      return TK_RBRACK;
    case '*':
      return TK_STAR;
    case '=':
      return TK_EQUALS;
    case '&':
      yylval.num = 1;
      return TK_ANDOP;
    case '|':
      yylval.num = 25;
      return TK_OROP;
    case '^':
      yylval.num = 18;
      return TK_OROP;
    case '~':
      yylval.num = 19;
      return TK_NOTOP;
    case '/':
      yylval.num = 2;
      return TK_MULOP;
    case '+':
      return TK_PLUS;
    case '-':
      return TK_MINUS;
    case '<': {
      int n = lex_peekch();
      if (n == '>') {
        lex_getch();
        yylval.num = 12;
        return TK_RELOP;
      }
      if (n == '=') {
        lex_getch();
        yylval.num = 7;
        return TK_RELOP;
      }
      if (n == '<') {
        lex_getch();
        yylval.num = 15;
        return TK_SHIFTOP;
      }
      yylval.num = 8;
      return TK_RELOP;
    }
    case '>': {
      int n = lex_peekch();
      if (n == '=') {
        lex_getch();
        yylval.num = 5;
        return TK_RELOP;
      }
      if (n == '>') {
        lex_getch();
        yylval.num = 16;
        return TK_SHIFTOP;
      }
      yylval.num = 6;
      return TK_RELOP;
    }
    case ';':
      // The semicolon has been read, so stepping back one makes the comment text include it.
      yylval.str = in_cursor() - 1;
      return TK_COMMENT;
    case '#':
      // Numbers after '#' are read in decimal until the end of the line restores the radix.
      lex_pushradix(10);
      return TK_HASH;
    case '$':
      // A hex digit right after the sign makes a number, so "$1F" is 31; otherwise the sign is a
      // token by itself.
      if (is_hex(lex_peekch())) {
        text_start(lex_getch());
        return lex_number(16);
      }
      return TK_DOLLAR;
    case '"':
    case '\'':
      read_string(c);
      return lex_wordtoken();
    default:
      break;
    }
    if (c == '%' && is_digit(lex_peekch())) {
      text_start(lex_getch());
      return lex_number(2);
    }
    // In state 5 a digit starts a word, because a processor name may begin with one.
    if (is_digit(c) && lex_state != 5) {
      text_start(c);
      return lex_number(0);
    }
    // A word.
    text_start(c);
    if (lex_state == 5 || is_namech(c)) {
      for (;;) {
        int n = lex_peekch();
        if (!(is_namech(n) || is_digit(n) || n == '@')) break;
        text_add(lex_getch());
      }
    }
    // These states skip the keyword tables, so a reserved word can be used there as a plain word.
    if (lex_state == 6 || lex_state == 10) return lex_wordtoken();
    k = keyword_of_word();
    if (k == TK_W || k == TK_F) {
      // The destination words are also names in a name list ("fnalign f,g").
      sym_curfile = in_file;
      sym_curline = in_line;
      yylval.str = cache_string(lex_text);
      return k;
    }
    if (k >= 0) {
      yylval.num = kw_value;
      return k;
    }
    // A lone character that is neither a keyword nor able to start a name is reported and skipped,
    // and reading goes on behind it.
    if (!is_namech(c)) {
      alert_num(844);
      continue;
    }
    sym_curfile = in_file;
    sym_curline = in_line;
    asm_symbol *sym = sym_add(lex_text, (uint64_t)lex_namekind);
    // Only an ordinary macro name outside a definition is a call; as a psect or class name, or
    // while names are being defined, it stays an identifier.
    if (!(sym->s_flags & S_MACRO) || lex_namekind || lex_defining) {
      yylval.sym = sym;
      return TK_IDENT;
    }
    // "name equ" would redefine a macro, so it is reported and the name is dropped without being
    // expanded.
    if (rest_is_equ_set()) {
      alert_num(843);
      continue;
    }
    macro_expand(sym);
  }
}
