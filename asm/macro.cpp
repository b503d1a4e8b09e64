// Macros and repetition blocks.
#include "macro.h"
#include "alert.h"
#include "input.h"
#include "keywords.h"
#include "lexer.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include "vector.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The macro part of a symbol (its s_macro): the body with markers and the
// state of a repetition.
struct mac_rec {
  int kind; // S_MACRO, MAC_REPT, MAC_IRP or MAC_IRPC
  const char *body;
  uint16_t nargs, nlocals;
  uint32_t repeat;   // REPT: passes left; IRP/IRPC: current index
  const char *chars; // IRPC character list
  Vector *items;     // IRP item texts
  bool cut;          // the input ended before the body's ENDM
};

static mac_rec *rec_of(asm_symbol *s) {
  if (!s->s_macro) s->s_macro = xmalloc(sizeof(mac_rec));
  return (mac_rec *)s->s_macro;
}

// A parameter or LOCAL name keeps its number in s_macro while the
// definition is read (its flag word is exactly MAC_ARGNAME).
static int argno_of(const asm_symbol *s) {
  return (int)(uintptr_t)s->s_macro;
}

// One active expansion.
struct macro_frame {
  asm_symbol *rec;
  Vector *args;   // argument texts (interned)
  Vector *locals; // LOCAL label names (interned)
};

asm_symbol *macro_current;
static macro_frame frames[MAC_MAXDEPTH + 1]; // index = depth, 1 outermost
static int depth;
static uint32_t local_counter;

// Names entered while one definition is read: the argument-name records
// and, for each, the record it shadows (or null).
static Vector *arg_names;
static Vector *arg_shadowed;
static int nparams, nlocals, max_at;
static bool body_cut; // the last body read met the end of the input

int macro_depth(void) {
  return depth;
}

static bool is_white(int c) {
  return c == '\b' || c == '\t' || c == '\f' || c == '\r' || c == ' ';
}
static bool is_namech(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '$' || c == '?' || c == '_';
}
static bool is_digit(int c) {
  return c >= '0' && c <= '9';
}
static bool is_hex(int c) {
  return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The argument-name record of a word, or null.
static asm_symbol *argname_of(const char *word) {
  asm_symbol *s = sym_find(word);
  return s && s->s_flags == MAC_ARGNAME ? s : nullptr;
}

// Enters name as a parameter or LOCAL name with number argno.  A defined
// symbol of that name is taken out of the table until the definition ends.
static void enter_argname(asm_symbol *sym, int argno) {
  if (sym->s_flags == MAC_ARGNAME) {
    // Already a name of this definition (a LOCAL naming a parameter): it
    // takes the new number and is still removed only once.
    sym->s_macro = (void *)(uintptr_t)argno;
    return;
  }
  asm_symbol *shadowed = sym;
  sym_unhash(sym);
  sym = sym_add(shadowed->s_name, 0);
  sym->s_flags = MAC_ARGNAME;
  sym->s_macro = (void *)(uintptr_t)argno;
  vec_add(arg_names, sym);
  vec_add(arg_shadowed, shadowed);
}

static void remove_argnames(void) {
  for (uint32_t i = vec_size(arg_names); i-- > 0;) {
    asm_symbol *s = (asm_symbol *)vec_elementAt(arg_names, i);
    asm_symbol *old = (asm_symbol *)vec_elementAt(arg_shadowed, i);
    s->s_macro = nullptr;
    sym_unhash(s);
    sym_free(s);
    if (old) sym_rehash(old);
  }
  vec_removeAll(arg_names);
  vec_removeAll(arg_shadowed);
}

// ---- the body buffer: grown in steps of 256 bytes ----
static char *body;
static size_t body_len, body_cap;

static void body_add(int c) {
  if (body_cap - body_len < 128 || !body) {
    size_t cap = body_cap + 256;
    char *nb = (char *)realloc(body, cap);
    if (!nb) {
      alert_num(306, (unsigned)cap, "macro definition");
      cleanup(1);
    }
    body = nb;
    body_cap = cap;
  }
  body[body_len++] = (char)c;
  body[body_len] = 0;
}

static void body_trim(void) {
  while (body_len && (is_white(body[body_len - 1]) || body[body_len - 1] == '\n'))
    body[--body_len] = 0;
}

static void body_marker(int n) {
  body_add(IN_MARKER);
  body_add(n);
}

static void read_locals(void) {
  for (;;) {
    int t = yylex();
    if (t == TK_EOL || t == TK_COMMENT || t < 0) {
      if (t == TK_COMMENT) lex_skipline();
      return;
    }
    if (t == TK_COMMA) t = yylex();
    if (t == TK_EOL || t == TK_COMMENT || t < 0) {
      if (t == TK_COMMENT) lex_skipline();
      return;
    }
    if (t != TK_IDENT) {
      alert_num(797);
      continue;
    }
    asm_symbol *s = yylval.sym;
    if (s->s_flags == MAC_ARGNAME) alert_num(798);
    enter_argname(s, 0x80 + ++nlocals);
  }
}

void macro_locals(void) {
  lex_defining = true;
  read_locals();
  lex_defining = false;
}

const char *lex_macrobody(void) {
  int level = 1;
  bool psect_line = false;
  body_len = 0;
  body_add(0);
  body_len = 0;
  lex_skipline();
  char word[LEX_TEXTMAX + 1];
  for (;;) {
    int c = lex_getch();
    if (c < 0) {
      alert_num(791);
      body_cut = true;
      return cache_string(body);
    }
    if (c == 0) {
      body_add('\n');
      psect_line = false;
      continue;
    }
    if (c == '"') {
      body_add(c);
      for (;;) {
        int n = lex_peekch();
        if (n <= 0) break;
        lex_getch();
        if (n == '\\' && lex_peekch() == '"') {
          body_add(lex_getch());
          continue;
        }
        body_add(n);
        if (n == '"') break;
      }
      continue;
    }
    if (c == '&' && level == 1) {
      if (lex_peekch() == '&') body_add(lex_getch());
      continue;
    }
    if (c == '@' && level == 1) {
      int n = lex_peekch();
      if (is_digit(n)) {
        lex_getch();
        int arg = n - '0' + 1;
        if (arg > max_at) max_at = arg;
        body_marker(arg);
      }
      continue;
    }
    if (is_digit(c)) {
      body_add(c);
      while (is_hex(lex_peekch()))
        body_add(lex_getch());
      continue;
    }
    if (is_namech(c)) {
      int len = 0;
      bool cut = false;
      word[len++] = (char)c;
      for (;;) {
        int n = lex_peekch();
        if (!(is_namech(n) || is_digit(n))) break;
        lex_getch();
        if (len < LEX_TEXTMAX) {
          word[len++] = (char)n;
        } else if (!cut) {
          alert_num(917);
          cut = true;
        }
      }
      word[len] = 0;
      uint32_t mask = kw_archmask;
      int k = lookup_keyword(word);
      kw_archmask = mask;
      if (k == TK_ENDM) {
        if (--level == 0) {
          // Trailing white space goes; the last line keeps a line feed so
          // that it ends like the others.  An empty body is one empty line,
          // so that an expansion always ends the line of its call.
          body_trim();
          body_add('\n');
          lex_skipline();
          return cache_string(body);
        }
      } else if (k == TK_MACRO || k == TK_REPT || k == TK_IRP || k == TK_IRPC) {
        level++;
      } else if (k == TK_PSECT) {
        psect_line = true;
      } else if (k == TK_LOCAL && !psect_line) {
        while (body_len && is_white(body[body_len - 1]))
          body[--body_len] = 0;
        macro_locals();
        continue;
      } else if (k < 0) {
        if (asm_symbol *a = argname_of(word)) {
          body_marker(argno_of(a));
          continue;
        }
      }
      for (int i = 0; i < len; i++)
        body_add(word[i]);
      continue;
    }
    if (c == ';') {
      if (lex_peekch() == ';') {
        while (body_len && is_white(body[body_len - 1]))
          body[--body_len] = 0;
        lex_skipline();
        body_add('\n');
        psect_line = false;
        continue;
      }
      body_add(c);
      while (lex_peekch() > 0)
        body_add(lex_getch());
      continue;
    }
    body_add(c);
  }
}

const char *lex_macroarg(void) {
  char text[LEX_TEXTMAX + 1];
  int len = 0;
  bool overflow = false, nonEmpty = false;
  auto keep = [&](int c) {
    if (len < LEX_TEXTMAX) {
      text[len++] = (char)c;
    } else if (!overflow) {
      alert_num(917);
      overflow = true;
    }
  };
  // Consumes the line end only when it is really there: a used-up line
  // must not make lex_getch read the next one.
  auto at_end = [&]() { return lex_peekch() <= 0; };
  auto take_end = [&]() {
    if (in_lineLeft()) lex_getch();
  };
  while (is_white(lex_peekch()))
    lex_getch();
  for (;;) {
    if (at_end()) {
      take_end();
      break;
    }
    int c = lex_getch();
    if (c == ',') break;
    if (c == '!') {
      if (at_end()) {
        nonEmpty = true;
        continue;
      }
      keep(lex_getch());
      continue;
    }
    if (c == ';') {
      lex_skipline();
      break;
    }
    if (c == '<') {
      int level = 1;
      for (;;) {
        if (at_end()) {
          alert_num(793);
          break;
        }
        int b = lex_getch();
        if (b == '!') {
          if (!at_end()) keep(lex_getch());
          continue;
        }
        if (b == '<') {
          level++;
          continue;
        }
        if (b == '>' && --level == 0) break;
        keep(b);
      }
      continue;
    }
    keep(c);
  }
  if (!len && !nonEmpty) return nullptr;
  text[len] = 0;
  return cache_string(text);
}

// Releases a repetition record after its last pass.
static void free_record(asm_symbol *sym) {
  mac_rec *rec = (mac_rec *)sym->s_macro;
  if (rec->items) vec_destroy(rec->items);
  free(rec);
  free(sym);
}

void macro_define(asm_symbol *sym) {
  YYSTYPE saved = yylval;
  mac_rec *rec = rec_of(sym);
  if (sym->s_flags & S_MACRO) rec->kind = S_MACRO;
  nparams = nlocals = max_at = 0;
  if (!arg_names) {
    arg_names = vec_newDefault();
    arg_shadowed = vec_newDefault();
  }
  int kind = rec->kind;
  if (kind != MAC_REPT) {
    lex_defining = true;
    for (;;) {
      int t = yylex();
      if (t == TK_EOL || t == TK_COMMENT || t == TK_RPAREN || t < 0) {
        if (t == TK_COMMENT) lex_skipline();
        break;
      }
      if (t == TK_IDENT) {
        enter_argname(yylval.sym, ++nparams);
      } else {
        // A parameter that is not a name is reported and skipped.
        alert_num(876);
      }
      t = yylex();
      if (t == TK_COMMA && kind == S_MACRO) continue;
      if (t == TK_COMMENT) lex_skipline();
      break;
    }
    lex_defining = false;
    rec->repeat = 0;
  }
  rec->nargs = (uint16_t)nparams;
  if (kind == MAC_IRPC) {
    const char *list = lex_macroarg();
    rec->chars = cache_trim(list ? list : "");
  } else if (kind == MAC_IRP) {
    rec->items = vec_newDefault();
    while (const char *item = lex_macroarg()) {
      if (item[0] == ';') continue;
      vec_add(rec->items, cache_trim(item));
    }
  }
  lex_skipline();
  body_cut = false;
  const char *text = lex_macrobody();
  rec->cut = body_cut;
  if (max_at > rec->nargs) rec->nargs = (uint16_t)max_at;
  rec->body = text;
  rec->nlocals = (uint16_t)nlocals;
  remove_argnames();
  yylval = saved;
  lex_unget(TK_EOL);
}

void macro_expand(asm_symbol *sym) {
  mac_rec *rec = rec_of(sym);
  if (depth >= MAC_MAXDEPTH) {
    // No frame left: the call and the rest of its line are dropped.
    alert_num(773);
    lex_skipline();
    if (rec->kind != S_MACRO) free_record(sym);
    return;
  }
  macro_current = sym;
  Vector *args = vec_newDefault();
  if (rec->kind == S_MACRO) {
    for (int i = 0; i < rec->nargs; i++) {
      const char *a = lex_macroarg();
      vec_add(args, a ? a : "");
    }
  }
  lex_skipline();
  Vector *locals = vec_newDefault();
  for (int i = 0; i < rec->nlocals; i++)
    vec_add(locals, cache_sprintf("??%04u", local_counter++));
  if (rec->kind == MAC_IRP)
    vec_add(args, vec_elementAt(rec->items, rec->repeat));
  else if (rec->kind == MAC_IRPC)
    vec_add(args, cache_sprintf("%c", rec->chars[rec->repeat]));
  depth++;
  frames[depth] = {sym, args, locals};
  lex_pushtext(rec->body ? rec->body : "", IN_MACROBODY_FLAG);
}

void macro_endpass(void) {
  if (depth == 0) return;
  macro_frame f = frames[depth];
  frames[depth] = {};
  depth--;
  macro_current = nullptr;
  vec_destroy(f.args);
  vec_destroy(f.locals);
  asm_symbol *sym = f.rec;
  mac_rec *rec = (mac_rec *)sym->s_macro;
  switch (rec->kind) {
  case MAC_IRP:
    if (++rec->repeat < vec_size(rec->items))
      macro_expand(sym);
    else
      free_record(sym);
    break;
  case MAC_IRPC:
    if (++rec->repeat < strlen(rec->chars))
      macro_expand(sym);
    else
      free_record(sym);
    break;
  case MAC_REPT:
    if (--rec->repeat > 0)
      macro_expand(sym);
    else
      free_record(sym);
    break;
  default:
    break; // a MACRO stays defined
  }
}

void macro_insertarg(int n) {
  if (depth == 0) return;
  macro_frame &f = frames[depth];
  Vector *v = (n & 0x80) ? f.locals : f.args;
  uint32_t i = (uint32_t)(n & 0x7F);
  if (i == 0 || i > vec_size(v)) return;
  const char *text = (const char *)vec_elementAt(v, i - 1);
  if (*text) lex_pushtext(text, 0);
}

// A fresh repetition record, outside the symbol table.
static asm_symbol *new_repetition(int kind) {
  asm_symbol *sym = (asm_symbol *)xmalloc(sizeof(asm_symbol));
  sym->s_name = "";
  rec_of(sym)->kind = kind;
  return sym;
}

void rept_stmt(const asm_value *count) {
  int64_t n = 1;
  if (count->v_rtype != VK_ABS || count->v_offs < 0)
    alert_num(799);
  else
    n = count->v_offs;
  asm_symbol *sym = new_repetition(MAC_REPT);
  mac_rec *rec = rec_of(sym);
  rec->repeat = (uint32_t)(n > 0xFFFFFFFF ? 0xFFFFFFFF : n);
  macro_define(sym);
  // A block cut off by the end of the input is not repeated: its passes
  // would read nothing but the end of the input again.
  if (rec->repeat == 0 || rec->cut)
    free_record(sym);
  else
    macro_expand(sym);
}

static void irp_common(int kind) {
  asm_symbol *sym = new_repetition(kind);
  mac_rec *rec = rec_of(sym);
  macro_define(sym);
  bool empty = kind == MAC_IRP ? vec_size(rec->items) == 0 : !rec->chars[0];
  if (empty || rec->cut)
    free_record(sym);
  else
    macro_expand(sym);
  lex_unget(TK_EOL);
}

void irp_stmt(void) {
  irp_common(MAC_IRP);
}
void irpc_stmt(void) {
  irp_common(MAC_IRPC);
}
