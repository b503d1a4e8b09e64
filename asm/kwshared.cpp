// Keyword services both assemblers share: the values the last lookup
// published, the LIST-option table, and small helpers of the directives.
#include "alert.h"
#include "keywords.h"
#include "kwindex.h"
#include "lexer.h"
#include "strcache.h"
#include "symbols.h"

// Holds the results a keyword lookup leaves in globals beside its returned token kind, and does
// the LIST-option lookup itself. A word is lowered first, then either taken as a processor name or
// searched in the small option table, depending on lex_state. A caller must read kw_value before
// the next successful lookup replaces it.
uint32_t kw_archmask;
int64_t kw_value;
const char *kw_procname;

#define K(k) TK_##k

static const kw_entry listopt_rows[] = {
    {"c", K(LO_C), 0, 0}, {"t", K(LO_T), 0, 0}, {"r", K(LO_R), 0, 0},   {"n", K(LO_N), 0, 0},
    {"x", K(LO_X), 0, 0}, {"p", K(LO_P), 0, 0}, {"on", K(LO_ON), 0, 0}, {"off", K(LO_OFF), 0, 0},
};

static kw_index listopt_index = {listopt_rows,
                                 sizeof(kw_entry),
                                 (int)(sizeof listopt_rows / sizeof listopt_rows[0]),
                                 17,
                                 false,
                                 false,
                                 nullptr,
                                 {}};

kw_index *kw_listopt_index(void) {
  return &listopt_index;
}

const kw_entry *kw_find_listopt(const char *w) {
  return (const kw_entry *)kwindex_find(&listopt_index, w);
}

int lookup_listopt(const char *word) {
  char buf[KWINDEX_WORDMAX + 1];
  kwindex_lower(buf, word);
  // In state 5 any word is accepted without a table search, so kw_value still holds the value of
  // an earlier lookup.
  if (lex_state == 5) {
    kw_procname = cache_toUpper(buf);
    return TK_CHIPNAME;
  }
  const kw_entry *e = kw_find_listopt(buf);
  if (!e) return -1;
  kw_value = e->value;
  return e->kind;
}

// Orders two symbols by their definition serial number.
int kw_symcompare(const void *a, const void *b) {
  const asm_symbol *x = *(asm_symbol *const *)a, *y = *(asm_symbol *const *)b;
  // Comparing instead of subtracting keeps the sign right for serial numbers that are far apart.
  return x->s_serial < y->s_serial ? -1 : x->s_serial > y->s_serial;
}

bool kw_abs_ovrld(const asm_symbol *p) {
  return (p->s_flags & (S_ABS | S_OVRLD)) == (S_ABS | S_OVRLD);
}

void kw_relocation_error(void) {
  alert_num(846);
}
