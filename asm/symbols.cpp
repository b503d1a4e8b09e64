// Symbol table: a fixed array of hash chains holding ordinary symbols,
// psects and classes; the psect list and output order of psects.
#include "symbols.h"
#include "alert.h"
#include "strcache.h"
#include "vector.h"
#include <cstdlib>
#include <cstring>

// Records live on hash chains, and a name may occur once in each of three namespaces: ordinary
// symbols, psects and classes. sym_add finds or creates a record, and a new psect also gets an op
// list and a place in ps_list, which psect_order later ranks by "with" links. sym_init must run
// first, since the lookups read the chain array without testing it. sym_sort ends the hashed phase
// by turning that same array into one list ordered by name.
Vector *ps_list;
asm_symbol *abs_psect;
uint16_t symname_max;
FILE *sym_crf;
const char *sym_curfile;
int64_t sym_curline;

static asm_symbol **sym_chains;
static uint32_t sym_counted;
static uint32_t sym_serial;
static uint16_t sym_labcounter16;
static uint32_t sym_labcounter; // anonymous labels: 32-bit so names never repeat
static int16_t sym_psectcounter;
static uint32_t sym_sortedcount;
static Vector *sym_inlined_keys;

static const uint64_t NS_MASK = S_PSECT | S_CLASS;

// Doubles the running sum before adding each byte: "AB" gives 2 * 65 + 66 = 196. The sum wraps at
// 32 bits, so only the last 32 characters of a long name count.
uint32_t sym_hash(const char *name) {
  uint32_t h = 0;
  for (const unsigned char *p = (const unsigned char *)name; *p; p++)
    h = *p + 2 * h;
  return h % SYM_CHAINS;
}

uint32_t sym_count(void) {
  return sym_counted;
}

// Serials rise with each new record and are not reset by sym_init; psect_cmporder uses them to
// rank psects of equal level.
static asm_symbol *sym_alloc(void) {
  asm_symbol *s = (asm_symbol *)xmalloc(sizeof(asm_symbol));
  s->s_serial = ++sym_serial;
  return s;
}

// Head and tail are sentinels linked to each other, so a new psect is empty in the sense of
// ps_empty, and inserting an op needs no null case.
static psect_node *psect_newnode(asm_symbol *p) {
  psect_node *n = (psect_node *)xmalloc(sizeof(psect_node));
  n->pn_psect = p;
  n->pn_head.op_next = &n->pn_tail;
  n->pn_tail.op_prev = &n->pn_head;
  n->pn_head.op_psect = p;
  n->pn_tail.op_psect = p;
  return n;
}

// Returns the existing record or makes one. kind must be 0, S_PSECT or S_CLASS alone: it is
// compared with the masked flags, so any further bit would prevent a match and add a duplicate.
asm_symbol *sym_add(const char *name, uint64_t kind) {
  if ((kind & NS_MASK) == 0 && sym_crf) fprintf(sym_crf, "%s %ld\n", name, (long)sym_curline);
  uint32_t h = sym_hash(name);
  for (asm_symbol *s = sym_chains[h]; s; s = s->s_next)
    if ((s->s_flags & NS_MASK) == kind && strcmp(s->s_name, name) == 0) return s;
  // sym_sort needs a slot of its own for every record, hence the alert once the count reaches the
  // number of chains.
  if (++sym_counted >= SYM_CHAINS) alert_num(309);
  asm_symbol *s = sym_alloc();
  s->s_next = sym_chains[h];
  sym_chains[h] = s;
  s->s_name = cache_string(name);
  s->s_file = sym_curfile ? cache_string(sym_curfile) : nullptr;
  s->s_line = sym_curline;
  size_t len = strlen(name);
  if (len > symname_max) symname_max = (uint16_t)(len > 0xFFFF ? 0xFFFF : len);
  if ((kind & NS_MASK) == 0) {
    s->s_flags = S_UNDEF;
    expr_symref(&s->s_value, s);
  } else if ((kind & S_PSECT) == 0) {
    s->s_flags = kind;
  } else {
    s->s_flags = kind;
    s->s_psect.p_number = sym_psectcounter++;
    s->s_psect.p_node = psect_newnode(s);
    if (!ps_list) ps_list = vec_newDefault();
    vec_add(ps_list, s->s_psect.p_node);
  }
  return s;
}

asm_symbol *sym_find(const char *name) {
  for (asm_symbol *s = sym_chains[sym_hash(name)]; s; s = s->s_next)
    if ((s->s_flags & NS_MASK) == 0 && strcmp(s->s_name, name) == 0) return s;
  return nullptr;
}

// The label is not entered in a chain, so sym_find and sym_each do not see it. The 16-bit s_labnum
// wraps while the name does not: the 65537th label is "L65537" with s_labnum 1.
asm_symbol *sym_newlabel(void) {
  asm_symbol *s = sym_alloc();
  sym_labcounter16++;
  s->s_labnum = sym_labcounter16;
  s->s_name = cache_sprintf("L%u", ++sym_labcounter);
  expr_symref(&s->s_value, s);
  return s;
}

void sym_init(void) {
  if (!sym_chains) sym_chains = (asm_symbol **)xmalloc(sizeof(asm_symbol *) * SYM_CHAINS);
  memset(sym_chains, 0, sizeof(asm_symbol *) * SYM_CHAINS);
  sym_counted = 0;
  sym_sortedcount = 0;
  sym_psectcounter = 0;
  ps_list = nullptr;
  sym_curfile = "(command line)";
  sym_curline = 0;
  asm_symbol *t = sym_add("__TALZEN__", 0);
  t->s_flags = (t->s_flags & ~(uint64_t)S_UNDEF) | S_SET;
  expr_abs(&t->s_value, 1);
  // The counter was just reset and this is the first psect added, so the absolute psect has number
  // 0 and comes first in ps_list.
  abs_psect = sym_add("", S_PSECT);
  abs_psect->s_flags |= S_GLOBAL | S_OVRLD | S_ABS;
}

static int sym_cmpname(const void *a, const void *b) {
  const asm_symbol *x = *(asm_symbol *const *)a, *y = *(asm_symbol *const *)b;
  return strcmp(x->s_name, y->s_name);
}

// Afterwards a slot no longer corresponds to a hash, so sym_find, sym_add and sym_unhash must not
// be used until sym_init runs again. sym_each still works, because every s_next was cleared and
// each slot holds one record. Equal names from different namespaces come out in no fixed order.
uint32_t sym_sort(void) {
  // Gather first: moving records into the leading slots while later
  // chains are still unread would overwrite their heads.
  Vector *all = vec_new(1024);
  for (uint32_t i = 0; i < SYM_CHAINS; i++) {
    for (asm_symbol *s = sym_chains[i], *next; s; s = next) {
      next = s->s_next;
      s->s_next = nullptr;
      vec_add(all, s);
    }
    sym_chains[i] = nullptr;
  }
  uint32_t n = vec_size(all);
  for (uint32_t i = 0; i < n; i++)
    sym_chains[i] = (asm_symbol *)vec_elementAt(all, i);
  vec_destroy(all);
  qsort(sym_chains, n, sizeof(asm_symbol *), sym_cmpname);
  sym_sortedcount = n;
  return n;
}

asm_symbol **sym_sorted(void) {
  return sym_chains;
}

// Finds the chain through s_name, so a rename must unhash under the old name, change it, then call
// sym_rehash. A record that is not on the chain is left alone.
void sym_unhash(asm_symbol *s) {
  asm_symbol **pp = &sym_chains[sym_hash(s->s_name)];
  while (*pp && *pp != s)
    pp = &(*pp)->s_next;
  if (*pp) *pp = s->s_next;
}

void sym_rehash(asm_symbol *s) {
  uint32_t h = sym_hash(s->s_name);
  s->s_next = sym_chains[h];
  sym_chains[h] = s;
}

// The copy is shallow: it keeps the serial and shares the psect node and vectors with the
// original. It is on no chain until sym_rehash.
asm_symbol *sym_clone(const asm_symbol *s) {
  asm_symbol *c = (asm_symbol *)xmalloc(sizeof(asm_symbol));
  *c = *s;
  c->s_next = nullptr;
  return c;
}

// Does not unlink the record; call sym_unhash first, or its chain keeps a pointer to freed memory.
void sym_free(asm_symbol *s) {
  free(s);
  sym_counted--;
}

static int psect_cmporder(const void *a, const void *b) {
  const asm_symbol *x = *(asm_symbol *const *)a, *y = *(asm_symbol *const *)b;
  if (x->s_psect.p_level != y->s_psect.p_level)
    return x->s_psect.p_level > y->s_psect.p_level ? -1 : 1;
  if (x->s_serial != y->s_serial) return x->s_serial > y->s_serial ? -1 : 1;
  return 0;
}

// A psect named by another's "with" must come out before it, so each walk raises the levels along
// the chain. With A with B and B with C, the levels become A 1, B 2, C 3 and the order is C, B, A.
// The returned vector is reused by the next call.
Vector *psect_order(void) {
  static Vector *order;
  if (!order) order = vec_newDefault();
  vec_removeAll(order);
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    asm_symbol *node = p;
    uint32_t level = 1;
    // A node already at this level ends the walk, as the walk that raised it went on to raise
    // those behind it.
    while (node->s_psect.p_level < level) {
      node->s_psect.p_level = level;
      node = node->s_psect.p_with;
      if (!node) break;
      level++;
      if (node == p) {
        alert_num(783);
        break;
      }
    }
    vec_add(order, p);
  }
  vec_sort(order, psect_cmporder);
  return order;
}

// An existing ordinary symbol wins and value is then ignored. New records bypass sym_add, so they
// are never marked S_UNDEF and get no cross-reference line.
asm_symbol *sym_defconst(const char *name, int64_t value) {
  if (asm_symbol *old = sym_find(name)) return old;
  asm_symbol *s = sym_alloc();
  s->s_refcnt = 1;
  s->s_name = cache_string(name);
  expr_abs(&s->s_value, value);
  s->s_flags = S_GLOBAL | S_SET;
  uint32_t h = sym_hash(s->s_name);
  s->s_next = sym_chains[h];
  sym_chains[h] = s;
  return s;
}

void note_inlined(asm_symbol *fn, asm_symbol *psect, int marker) {
  const char *key = cache_sprintf("_inlined$%s", fn->s_name);
  if (!sym_inlined_keys) sym_inlined_keys = vec_newDefault();
  // Entries are key and value pairs, hence the step of 2. Keys are compared by pointer, which
  // relies on the string cache returning one pointer for equal text. The first note for a function
  // stands.
  for (uint32_t i = 0; i < vec_size(sym_inlined_keys); i += 2)
    if (vec_elementAt(sym_inlined_keys, i) == key) return;
  intptr_t value = marker;
  if (marker == 1) value = psect && psect->s_psect.p_keep ? 3 : 1;
  vec_add(sym_inlined_keys, key);
  vec_add(sym_inlined_keys, (void *)value);
}

void emit_inlined(void) {
  if (!sym_inlined_keys) return;
  for (uint32_t i = 0; i < vec_size(sym_inlined_keys); i += 2)
    sym_defconst((const char *)vec_elementAt(sym_inlined_keys, i),
                 (intptr_t)vec_elementAt(sym_inlined_keys, i + 1));
}

// The link is read after fn returns, so fn must not free, unhash or rehash the record it is given.
void sym_each(void (*fn)(asm_symbol *s, void *arg), void *arg) {
  for (uint32_t i = 0; i < SYM_CHAINS; i++)
    for (asm_symbol *s = sym_chains[i]; s; s = s->s_next)
      fn(s, arg);
}
