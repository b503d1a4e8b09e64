// Listing writer.
#include "listing.h"
#include "expr.h"
#include "objwriter.h"
#include "rlf.h"
#include "strcache.h"
#include "symbols.h"
#include "vector.h"
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
// One word of generated code waiting for its source line. list_field allocates it, put_fields
// prints word plus the value cut to width bits, and clear_fields frees it once the line is
// written.
struct field {
  uint32_t word;
  asm_value v;
  uint8_t width;
};
} // namespace

static list_settings ls;
// A page_lines of 0 means that the next line must print a page header first.
static uint32_t line_no, page_lines, page_no;
static const char *started; // asctime text, ends in a newline
static asm_value pend_addr;
static bool pend_valid;
static Vector *fields;

enum { TEXT_COLUMN = 32, FIELD_COLUMN = 13 };

// Text to the listing and the relocatable listing alike.
static void both(const char *text) {
  fputs(text, ls.out);
  putlrtext(text);
}

static void bothf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
static void bothf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  both(cache_vsprintf(fmt, ap));
  va_end(ap);
}

static bool paging(void) {
  return ls.page_length > 0;
}

static void banner(const char *who) {
  if (paging()) {
    page_no++;
    // The word "Page" is right-aligned in what is left of the width. With width 132 and a
    // 5-character version the pad is 87; a negative pad becomes 0.
    int pad = ls.page_width - 40 - (int)strlen(ls.version);
    bothf("\n\n%s %s%*s %d\n", who, ls.version, pad > 0 ? pad : 0, "Page", page_no);
  } else {
    bothf("\n\n%s %s\n", who, ls.version);
  }
}

static void page_header(void) {
  banner("Torvane Obrin QV8 Assembler");
  // The 26 columns leave room for a blank and the asctime text, whose own newline ends the title
  // line and puts the subtitle on the next.
  int w = ls.page_width - 26;
  bothf("%-*.*s %s%s\n", w, w, ls.title ? ls.title : "", started, ls.subtitle ? ls.subtitle : "");
  // Two blank lines, the banner, the title and the subtitle make five.
  page_lines = 5;
}

// One more line on the page; a full page ends with a form feed.
static void line_done(void) {
  page_lines++;
  // With a page length of 60 the page ends at 56 lines, header included. Without paging the count
  // is not reset here, so the header is not repeated.
  if (paging() && (int)page_lines >= ls.page_length - 4) {
    both("\f");
    page_lines = 0;
  }
}

// Must run before any other call, as it creates the field vector and fills in a default width and
// version. The settings are copied, but the strings they point to must outlive the listing.
void list_start(const list_settings *s) {
  ls = *s;
  if (ls.page_width <= 0) ls.page_width = 132;
  if (!ls.version) ls.version = "";
  time_t now = time(nullptr);
  started = cache_string(asctime(localtime(&now)));
  line_no = page_lines = page_no = 0;
  pend_valid = false;
  if (!fields) fields = vec_newDefault();
}

// Sets the address for the next line; put_address prints it once and then drops it.
void list_setaddr(const asm_value *v) {
  pend_addr = *v;
  pend_valid = true;
}

void list_field(uint32_t word, const asm_value *v, uint8_t width) {
  field *f = (field *)xmalloc(sizeof(field));
  f->word = word;
  if (v)
    copyexpr(&f->v, v);
  else
    expr_abs(&f->v, 0);
  f->width = width;
  vec_add(fields, f);
}

static uint32_t delta(void) {
  uint32_t d = obj_curpsect ? obj_curpsect->s_psect.p_delta : 1;
  // A delta of 0 counts as 1, which gives a field of width 0 at least two digits.
  return d ? d : 1;
}

static void put_address(bool text_column) {
  if (pend_valid) {
    bool rel = pend_addr.v_rtype != VK_ABS;
    unsigned long a = (unsigned long)pend_addr.v_offs;
    fprintf(ls.out, " %4.4lX%c ", a, rel ? '\'' : ' ');
    int digits = (int)ls.min_digits;
    if (rel) {
      // Blanks and digits together fill eight columns, 5 + 3 or 4 + 4, to match the %8 of the
      // absolute case.
      putlrtext(ls.min_digits == 3 ? "     " : "    ");
      putlrreloc(&pend_addr, 0, 4, (uint32_t)digits);
      putlrtext("  ");
    } else {
      putlrtext(cache_sprintf("%8.*lX  ", ls.addr_digits ? (int)ls.addr_digits : digits, a));
    }
  } else if (text_column) {
    both("       ");
  }
  pend_valid = false;
}

// The pending fields; returns the column reached.
static int put_fields(void) {
  int col = FIELD_COLUMN;
  for (uint32_t i = 0; i < vec_size(fields); i++) {
    field *f = (field *)vec_elementAt(fields, i);
    uint32_t w = f->width;
    int digits = (int)ls.min_digits;
    // Digits follow the width: with delta 2 a 14-bit field takes one 16-bit word, so 4 digits;
    // with delta 1 an 8-bit field takes 2. min_digits is the lower limit.
    int need = w == 0 ? (int)(2 * delta()) : delta() >= 2 ? 4 * (int)((w + 15) / 16) : (int)(w / 4);
    if (need > digits) digits = need;
    // Shifting by 64 is undefined, hence the separate case. With width 8, word 0x3000 and value
    // 0x1FF print as 30FF, and width 0 gives an empty mask.
    uint64_t mask = w >= 64 ? ~UINT64_C(0) : (UINT64_C(1) << w) - 1;
    unsigned long value = (unsigned long)(f->word + ((uint64_t)f->v.v_offs & mask));
    bool rel = f->v.v_rtype != VK_ABS;
    fprintf(ls.out, "%*.*lX%s ", digits, digits, value, rel ? "'" : "");
    if (rel) {
      // Whole bytes are passed as a byte count, 16 bits as 2; other widths are passed in bits with
      // 0xC0 set, 11 bits as 0xCB.
      putlrreloc(&f->v, f->word, w % 8 == 0 ? w / 8 : 0xC0 | w, (uint32_t)digits);
      putlrtext(" ");
    } else {
      putlrtext(cache_sprintf("%*.*lX ", digits, digits, value));
    }
    col += digits + (rel ? 1 : 0) + 1;
  }
  return col;
}

static void clear_fields(void) {
  for (uint32_t i = 0; i < vec_size(fields); i++)
    free(vec_elementAt(fields, i));
  vec_removeAll(fields);
}

// Prints one source line with the address and fields collected since the previous one, folding
// text that is too long onto '+' lines. Each piece counts as a line of the page, so a folded line
// may run on to a new page with its own header.
void list_line(const char *text) {
  if (!ls.out) return;
  line_no++;
  const char *t = text;
  while (*t == ' ' || *t == '\t')
    t++;
  // Lines starting with ";;" are not moved to the text column, so they have more room: 124 instead
  // of 100 at width 132.
  bool text_column = !(t[0] == ';' && t[1] == ';');
  int column = text_column ? TEXT_COLUMN : 8;
  int room = ls.page_width - column;
  if (room < 1) room = 1;
  const char *rest = text;
  for (bool first = true;; first = false) {
    if (page_lines == 0) page_header();
    if (first)
      bothf("%6u%c", line_no, ' ');
    else
      bothf("      %c", '+');
    // Continuation lines have no address (seven blanks) and no fields.
    put_address(text_column);
    int col = first ? put_fields() : FIELD_COLUMN;
    if (text_column && col < TEXT_COLUMN) bothf("%*s", TEXT_COLUMN - col, "");
    size_t len = strlen(rest);
    size_t body = len && rest[len - 1] == '\n' ? len - 1 : len;
    if (body >= (size_t)room) {
      both(cache_sprintf("%.*s\n", room, rest));
      rest += room;
      line_done();
      // Text that exactly fills the room leaves nothing or just a newline, which must not produce
      // an empty continuation line.
      if (!*rest || (rest[0] == '\n' && !rest[1])) break;
      continue;
    }
    both(rest);
    if (!len || rest[len - 1] != '\n') both("\n");
    line_done();
    break;
  }
  clear_fields();
}

// Text written here is not counted in page_lines.
void list_raw(const char *text) {
  if (ls.out) both(text);
}

// ---- symbol table ----

static bool listed(const asm_symbol *s) {
  if (!s->s_refcnt) return false;
  // Only these combinations of the masked bits are printed. Any of 0x8000, 0x1000 or 0x100
  // excludes a symbol, and so does 0x200 alone, though 0xA00 is accepted. Flags outside the mask
  // do not matter.
  switch (s->s_flags & 0x19B10) {
  case 0:
  case 0x10:
  case 0x210:
  case 0x800:
  case 0xA00:
  case 0x10000:
  case 0x10010:
  case 0x10200:
  case 0x10210:
    return true;
  default:
    return false;
  }
}

static int sym_line_len;

static void sym_header(void) {
  banner(ls.symbol_banner ? ls.symbol_banner : "Torvane Technology KOR Macro Assembler");
  int w = ls.page_width - 26;
  bothf("%-*.*s %s", w, w, "Symbol Table", started);
  page_lines = 5;
}

static void sym_newline(void) {
  both("\n");
  sym_line_len = 0;
  line_done();
}

static void sym_entry(asm_symbol *s, void *) {
  if (!listed(s)) return;
  int width = (int)symname_max;
  // Name, blank, digits, mark and blank: with a longest name of 15 and 4 digits an entry takes 22
  // columns, so 6 fit in 132.
  int entry = width + (ls.addr_digits ? (int)ls.addr_digits : 4) + 3;
  // The line is closed before the header test, because closing it may end the page.
  if (sym_line_len && sym_line_len + entry > ls.page_width) sym_newline();
  if (page_lines == 0) sym_header();
  asm_value v;
  // Resolving works on a local value, not on the symbol's own.
  copyexpr(&v, &s->s_value);
  resolve_operand(&v);
  char mark = (s->s_flags & S_UNDEF) ? '*' : ' ';
  const char *name = cache_sprintf("%*.*s ", width, width, s->s_name);
  fputs(name, ls.out);
  int digits = ls.addr_digits ? (int)ls.addr_digits : 4;
  fprintf(ls.out, "%*.*lX%c ", digits, digits, (unsigned long)v.v_offs, mark);
  putlrtext(name);
  if (v.v_rtype != VK_ABS) {
    putlrreloc(&v, 0, 4, (uint32_t)digits);
    putlrtext("  ");
  } else {
    putlrtext(cache_sprintf("%*.*lX%c ", digits, digits, (unsigned long)v.v_offs, mark));
  }
  sym_line_len += width + digits + 3;
}

void list_symbols(void) {
  if (!ls.out) return;
  if (paging() && page_lines) both("\f");
  // Forces the symbol header before the first entry, even in the middle of a page or without
  // paging.
  page_lines = 0;
  sym_line_len = 0;
  sym_each(sym_entry, nullptr);
  // Finishes a partly filled last line, since entries themselves do not end lines.
  if (sym_line_len) sym_newline();
  if (paging()) both("\f");
}
