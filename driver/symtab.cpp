// The symbol-file reader: symbol lines, psect bounds, segments and
// functions, then psects assigned to symbols and the functions sized.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "hash.h"
#include "linereader.h"
#include "strcache.h"
#include "symt.h"
#include "vector.h"

namespace {

// Turns a text symbol file into two tables keyed by name, one of symbols and one of psects, plus
// lists of segments and functions, and answers queries on them. symt_read parses the lines first
// and links the records only after the last line, since a psect's bounds may follow the symbols it
// holds. The state is global to the unit: symt_init starts it afresh, and the iterators, filters
// and queries work on the current tables. Queries on a missing name give 0, null or false instead
// of failing.
struct Iter {
  int64_t index = -1;
  int state = 0; // 0 fresh, 1 running, 2 done
};

HashTable *symbols; // name -> symt_symbol
HashTable *psects;  // name -> symt_psect
// symt_free leaves these two lists and functions_total in place; symt_init releases them, so the
// function list can still be used after the tables are gone.
Vector *segments, *functions;
Vector *symbol_walk, *psect_walk;
uint64_t functions_total;
Iter sym_iter, psect_iter;
symt_filter sym_filter;
const char *psect_filter_name;
symt_psect current_psect;

// One step of a walk over n elements; the index of the element or -1.
int64_t step(Iter &it, uint32_t n) {
  if (it.state == 2) return -1;
  if (n == 0) {
    it.state = 2;
    return -1;
  }
  it.index++;
  // The state turns to 2 as the last element is handed out, not one call later: for n = 3 the
  // calls return 0, 1, 2 and the state reads 1, 1, 2.
  it.state = (uint64_t)it.index + 1 >= n ? 2 : 1;
  return it.index;
}

// Command 0 resets, 1 steps (true); any other is reported.
bool iter_command(Iter &it, int command) {
  if (command == 0)
    it = Iter{};
  else if (command != 1)
    alert_raw("Unknown iterator command (%d)", command);
  return command == 1;
}

symt_symbol *find(const char *name) {
  return symbols && name ? (symt_symbol *)hash_get(symbols, name) : nullptr;
}
symt_psect *find_psect(const char *name) {
  return psects && name ? (symt_psect *)hash_get(psects, name) : nullptr;
}

uint64_t hex(const char *t) {
  return t ? strtoull(t, nullptr, 16) : 0;
}

// An optional "-" and hexadecimal digits, white space around.
bool is_adjustment(const char *t) {
  while (isspace((unsigned char)*t))
    t++;
  if (*t == '-') t++;
  if (!isxdigit((unsigned char)*t)) return false;
  while (isxdigit((unsigned char)*t))
    t++;
  while (isspace((unsigned char)*t))
    t++;
  // Anything left over makes it no adjustment: in CODE the scan stops at the O, so process_line
  // takes the word as the class.
  return !*t;
}

const char *at(Vector *toks, uint32_t i) {
  return i < vec_size(toks) ? (const char *)vec_elementAt(toks, i) : nullptr;
}

// Folds a symbol such as __Ltext, __Htext or __Btext into the psect named after its third
// character. The caller checks is_bound first, so the name has at least three characters and the
// last branch means B.
void update_psects(symt_symbol *s) {
  char kind = s->name[2];
  const char *pname = cache_string(s->name + 3);
  s->loadadj = 0;
  symt_psect *p = find_psect(pname);
  if (!p) {
    p = (symt_psect *)xmalloc(sizeof *p);
    *p = symt_psect{pname, 0, 0, 0, s->cls, 0, 0};
    if (!hash_insert(psects, pname, p)) {
      alert_raw("Error (update_psects): couldn't add psect (%s)", pname);
      free(p);
      return;
    }
  }
  if (kind == 'L') {
    p->low = s->value;
    p->space = s->space;
    if (p->bounds == 0)
      p->bounds = 1;
    else if (p->bounds == 2)
      p->size -= s->value;
    else
      alert_raw("Error (update_psects): found two low psect symbols for %s", pname);
  } else if (kind == 'H') {
    // The bounds may come in either order, and the bounds field remembers which came first. With
    // high 140 before low 100, size holds 140h until the low one subtracts 100h and leaves 40h.
    p->size = s->value;
    if (p->bounds == 0)
      p->bounds = 2;
    else if (p->bounds == 1)
      p->size = s->value - p->low;
    else
      alert_raw("Error (update_psects): found two high psect symbols for %s", pname);
  } else {
    p->base = s->value;
  }
}

bool is_bound(const char *name) {
  return !strncmp(name, "__", 2) && (name[2] == 'L' || name[2] == 'H' || name[2] == 'B');
}

void process_line(const char *line) {
  Vector *toks = cache_split(line, " \t\n\r");
  const char *name = at(toks, 0);
  if (!name) {
    vec_destroy(toks);
    return;
  }
  symt_symbol s{name, hex(at(toks, 1)), 0, nullptr, 0, nullptr};
  uint32_t c = 2;
  if (at(toks, 2) && is_adjustment(at(toks, 2))) {
    const char *t = at(toks, 2);
    // A negative adjustment wraps in unsigned arithmetic: -1A is stored as FFFFFFFFFFFFFFE6, so
    // adding it to an address subtracts 1Ah.
    s.loadadj = *t == '-' ? 0 - hex(t + 1) : hex(t);
    c = 3;
  }
  s.cls = at(toks, c);
  s.space = at(toks, c + 1) ? (uint32_t)strtoul(at(toks, c + 1), nullptr, 10) : 0;
  vec_destroy(toks);
  // The first definition wins; the repeat is reported and creates no psect bound and no function.
  if (find(name)) {
    alert_raw("Error (process_line): symbol (%s) redefined in file", name);
    return;
  }
  symt_symbol *rec = (symt_symbol *)xmalloc(sizeof *rec);
  *rec = s;
  hash_insert(symbols, rec->name, rec);
  if (is_bound(name)) update_psects(rec);
  if (!strncmp(name, "__end_of", 8)) {
    // The prefix is eight characters long, so __end_of_main names the function _main. Its start
    // may not have been read yet, hence the end is parked in size.
    symt_function *f = (symt_function *)xmalloc(sizeof *f);
    *f = symt_function{cache_string(name + 8), rec->cls, "", 0, rec->value, 0};
    vec_add(functions, f); // size holds the end until the functions are completed
  }
}

void segment_line(const char *line) {
  Vector *toks = cache_split(line, " \t\n\r");
  if (at(toks, 0)) {
    symt_segment *g = (symt_segment *)xmalloc(sizeof *g);
    // hi is the last address inside the segment: 100 to 13F gives 13Fh - 100h + 1 = 40h.
    uint64_t lo = hex(at(toks, 1)), hi = hex(at(toks, 2));
    *g = symt_segment{at(toks, 0),
                      at(toks, 3),
                      lo,
                      hi - lo + 1,
                      hex(at(toks, 4)),
                      at(toks, 5) ? (uint32_t)strtoul(at(toks, 5), nullptr, 10) : 0};
    vec_add(segments, g);
  }
  vec_destroy(toks);
}

void assign_psects() {
  Vector *all = hash_values(symbols);
  for (uint32_t i = 0; i < vec_size(all); i++) {
    symt_symbol *s = (symt_symbol *)vec_elementAt(all, i);
    // A bound symbol belongs to the psect in its name, whatever its address; an address search
    // could pick a neighbour.
    if (is_bound(s->name)) {
      s->psect = find_psect(s->name + 3);
      continue;
    }
    s->psect = nullptr;
    for (uint32_t j = 0; j < vec_size(psect_walk) && !s->psect; j++) {
      symt_psect *p = (symt_psect *)vec_elementAt(psect_walk, j);
      if (p->size && p->low <= s->value && s->value <= p->low + p->size) s->psect = p;
    }
  }
  vec_destroy(all);
}

void complete_functions() {
  functions_total = 0;
  for (uint32_t i = 0; i < vec_size(functions); i++) {
    symt_function *f = (symt_function *)vec_elementAt(functions, i);
    const symt_symbol *s = find(f->name);
    f->start = s ? s->value : 0;
    f->loadadj = s ? s->loadadj : 0;
    // size held the end until now: end 120 less start 100 leaves 20h. The conversion is in place,
    // so a record may go through it just once. Without a matching symbol the start is 0 and the
    // size stays equal to the end.
    f->size -= f->start;
    functions_total += f->size;
  }
}

int psect_filter(const char *name) {
  const symt_symbol *s = find(name);
  return s && s->psect && psect_filter_name && !strcmp(s->psect->name, psect_filter_name);
}

void free_values(HashTable *h) {
  Vector *v = hash_values(h);
  for (uint32_t i = 0; i < vec_size(v); i++)
    free(vec_elementAt(v, i));
  vec_destroy(v);
  hash_destroy(h);
}

void free_vector(Vector *&v) {
  if (!v) return;
  for (uint32_t i = 0; i < vec_size(v); i++)
    free(vec_elementAt(v, i));
  vec_destroy(v);
  v = nullptr;
}

} // namespace

void symt_free(void) {
  if (symbols) free_values(symbols);
  if (psects) free_values(psects);
  symbols = psects = nullptr;
  if (symbol_walk) vec_destroy(symbol_walk);
  if (psect_walk) vec_destroy(psect_walk);
  symbol_walk = psect_walk = nullptr;
  sym_iter = psect_iter = Iter{};
  sym_filter = nullptr;
  psect_filter_name = nullptr;
}

void symt_init(void) {
  symt_free();
  free_vector(segments);
  free_vector(functions);
  symbols = hash_new(2777, hash_strHash, hash_strCmp);
  psects = hash_new(277, hash_strHash, hash_strCmp);
  segments = vec_newDefault();
  functions = vec_newDefault();
  functions_total = 0;
}

int symt_read(const char *file) {
  if (!symbols) symt_init();
  // A file that can't be opened gives 0 and leaves tables already read as they were; walks and
  // iterators are touched only after the last line.
  FILE *fp = file ? fopen(file, "r") : nullptr;
  if (!fp) return 0;
  int section = 0;
  while (char *raw = getLineLen(fp, nullptr, nullptr)) {
    const char *line = cache_adopt(raw);
    const char *first = line + strspn(line, " \t");
    // Lines before the first of these headings are symbols, and those after %locals match no
    // branch and are dropped.
    if (!strncmp(first, "%segments", 9))
      section = 1;
    else if (!strncmp(first, "%locals", 7))
      section = 2;
    else if (section == 0)
      process_line(line);
    else if (section == 1)
      segment_line(line);
  }
  fclose(fp);
  if (symbol_walk) vec_destroy(symbol_walk);
  if (psect_walk) vec_destroy(psect_walk);
  symbol_walk = hash_keys(symbols);
  psect_walk = hash_values(psects);
  assign_psects();
  psect_iter = Iter{};
  sym_iter = Iter{};
  complete_functions();
  return 1;
}

uint64_t symt_lookup(const char *name) {
  const symt_symbol *s = find(name);
  return s ? s->value : 0;
}

const char *symt_iterate(int command) {
  if (!iter_command(sym_iter, command)) return nullptr;
  uint32_t n = symbol_walk ? vec_size(symbol_walk) : 0;
  // Names the filter rejects are passed over within one call, so a null answer to command 1 means
  // that the walk is over.
  for (;;) {
    int64_t i = step(sym_iter, n);
    if (i < 0) return nullptr;
    const char *name = (const char *)vec_elementAt(symbol_walk, (uint32_t)i);
    if (!sym_filter || sym_filter(name)) return name;
  }
}

void symt_set_filter(symt_filter f) {
  sym_filter = f;
}

void symt_set_psect_filter(const char *psect) {
  psect_filter_name = psect ? cache_string(psect) : nullptr;
  sym_filter = psect ? psect_filter : nullptr;
}

symt_psect *symt_psect_iterate(int command) {
  if (!iter_command(psect_iter, command)) return nullptr;
  int64_t i = step(psect_iter, psect_walk ? vec_size(psect_walk) : 0);
  if (i < 0) return nullptr;
  // The caller gets a copy that the next step overwrites; writing to it does not change the table.
  current_psect = *(symt_psect *)vec_elementAt(psect_walk, (uint32_t)i);
  return &current_psect;
}

// The vector stays owned here and is freed by the next symt_init.
Vector *symtab_getFunctionList(void) {
  return functions;
}

bool symt_has_vector(uint64_t address) {
  // The name holds the address in upper-case hexadecimal without leading zeros: 1Ah looks for
  // vector_1A.
  return find(cache_sprintf("vector_%lX", (unsigned long)address)) != nullptr;
}

bool symt_has_any_vector_in(uint64_t lo, uint64_t hi) {
  if (lo > hi) {
    alert_raw("Error (symt_has_any_vector_in): lo (%lX) must be <= hi (%lX)", (unsigned long)lo,
              (unsigned long)hi);
    return false;
  }
  for (uint64_t a = lo;; a++) {
    if (symt_has_vector(a)) return true;
    // The end is tested after the lookup, so hi is included and a range ending at the largest
    // address stops before a wraps to 0.
    if (a == hi) return false;
  }
}

bool symt_in_psect(uint64_t address, const char *psect) {
  const symt_psect *p = find_psect(psect);
  return p && p->low <= address && address < p->low + p->size;
}

// A 0 means the same psect, but also an unknown symbol or one without a psect; symt_symbol_psect
// tells these apart.
int symt_psect_compare(const char *symbol, const char *psect) {
  const symt_symbol *s = find(symbol);
  if (!s || !s->psect || !psect) return 0;
  return strcmp(psect, s->psect->name);
}

uint32_t symt_count(void) {
  return symbols ? hash_count(symbols) : 0;
}
bool symt_has(const char *name) {
  return find(name) != nullptr;
}
uint64_t symt_adjustment(const char *name) {
  const symt_symbol *s = find(name);
  return s ? s->loadadj : 0;
}
const char *symt_class(const char *name) {
  const symt_symbol *s = find(name);
  return s ? s->cls : nullptr;
}
const char *symt_symbol_psect(const char *name) {
  const symt_symbol *s = find(name);
  return s && s->psect ? s->psect->name : nullptr;
}
bool symt_has_psect(const char *psect) {
  return find_psect(psect) != nullptr;
}
uint32_t symt_psect_count(void) {
  return psects ? hash_count(psects) : 0;
}
uint64_t symt_psect_low(const char *psect) {
  const symt_psect *p = find_psect(psect);
  return p ? p->low : 0;
}
uint64_t symt_psect_base(const char *psect) {
  const symt_psect *p = find_psect(psect);
  return p ? p->base : 0;
}
uint64_t symt_psect_size(const char *psect) {
  const symt_psect *p = find_psect(psect);
  return p ? p->size : 0;
}
const char *symt_psect_class(const char *psect) {
  const symt_psect *p = find_psect(psect);
  return p ? p->cls : nullptr;
}
Vector *symt_get_segments(void) {
  return segments;
}
uint32_t symt_function_count(void) {
  return functions ? vec_size(functions) : 0;
}
uint64_t symt_functions_size(void) {
  return functions_total;
}
int symt_iter_state(void) {
  return sym_iter.state;
}
int symt_psect_iter_state(void) {
  return psect_iter.state;
}
symt_filter symt_get_filter(void) {
  return sym_filter;
}
const char *symt_get_psect_filter(void) {
  return psect_filter_name;
}
