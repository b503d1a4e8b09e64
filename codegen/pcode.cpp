// The p-code record parser: the record loop, statements, string literals,
// initialisers, attributes, sections, pragmas and block structure.
#include "alert.h"
#include "config.h"
#include "dbtrace.h"
#include "intspec.h"
#include "node.h"
#include "options.h"
#include "reader.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#ifdef QV_KOR18
#include "compat18.h"
#include "errata18.h"
#endif
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Reads a stream of p-code words and turns its bracketed records into symbols, string literals,
// initialisers, attributes and statement lists. parsePcode takes a word, maps it to a token and
// passes the stream to that record's handler, which normally reads on through the closing "]" so
// that the loop resumes at the next record. Results collect in rd and on the symbols; statements
// go to the record of the current function until the brace that brings the block level back to 1
// finishes it. readerInit must run before parsing because it creates the tables, and readerFree
// releases them afterwards.
reader_state rd;

namespace {
// Opening lines of the blocks now open. The bottom entry is a 0 for file level, which endBlock
// does not pop, so back() stays valid once readerInit has run.
std::vector<uint32_t> scope_stack;
HashTable *file_versions;
// The p-code version in force. It follows the current source file, since setSourceFile restores
// the version stored for a file seen before.
uint32_t pcode_major = 4, pcode_minor = 0;
uint32_t strlit_seq;

// One parameter of an attribute type. The kind is 1 to 5 for the letters i, s, d, v and k, and a
// null name marks a positional parameter.
struct attr_spec {
  int kind;
  bool repeat;
  const char *name;
};
// Only types whose parameters are all positional or all named reach rd.attrTypes; attr_type_record
// refuses a mixture.
struct attr_type {
  const char *name;
  Vector *positional; // attr_spec
  Vector *named;      // attr_spec
};
struct attr_value {
  const char *name; // parameter name or null
  Vector *values;   // interned texts
};
// One attribute as used, with one entry in values for each comma-separated group of its record.
struct attr_rec {
  const char *name;
  attr_type *type;
  Vector *values; // attr_value
};

// Reads one node sequence and frees it again; used to skip operands.
void free_seq(Vector *seq) {
  for (uint32_t i = 0; i < vec_size(seq); i++)
    nodeFree((cg_node *)vec_elementAt(seq, i));
  vec_destroy(seq);
}

// Base 0 accepts C notation, so "0x1F" gives 31 and "010" gives 8. strtoull would take "-1" and
// wrap it to a huge value, hence the test for signs. On failure *out is left untouched.
bool parse_c_number(const char *w, uint64_t *out) {
  if (!*w) return false;
  errno = 0;
  char *end;
  unsigned long long v = strtoull(w, &end, 0);
  if (*end || errno || w[0] == '-' || w[0] == '+') return false;
  *out = v;
  return true;
}

// ---- "[a" ----
void string_record(pc_stream *s) {
  Vector *seq = vec_newDefault();
  bool ok = readExpr(s, seq);
  // The label has to be a single constant. Otherwise num stays -1, which the range check below
  // refuses.
  cg_node *lab = ok && vec_size(seq) == 1 ? (cg_node *)vec_elementAt(seq, 0) : nullptr;
  int64_t num = lab && lab->t_op == CONST ? lab->t_val : -1;
  free_seq(seq);
  std::string bytes;
  // The bytes are read even when the label expression failed, so that the stream still ends up
  // behind the "]". A bad byte is reported and replaced by 0, which keeps the length and the
  // positions of the later bytes.
  for (;;) {
    const char *w = needWord(s);
    if (!w) return;
    if (strcmp(w, "]") == 0) break;
    uint64_t v;
    if (!parse_c_number(w, &v) || v > 255) {
      alert_numOnce(714);
      v = 0;
    }
    bytes.push_back((char)v);
  }
  if (!ok) return;
  // Labels are shifted by rd.labelOffset: with an offset of 100, label 3 becomes 103. Both the
  // label and the shifted sum are checked before the sum is narrowed to 32 bits.
  if (num < 1 || num + (int64_t)rd.labelOffset > (int64_t)READ_MAXLABEL) {
    alert_numOnce(714);
    return;
  }
  uint32_t n = (uint32_t)num + rd.labelOffset;
  labelRaise(n);
  cg_strlit *sl = (cg_strlit *)xmalloc(sizeof(cg_strlit));
  sl->length = (uint32_t)bytes.size();
  // The extra byte keeps the request above zero for an empty string. It is not written, so users
  // must go by length and not look for a terminator.
  sl->bytes = (uint8_t *)xmalloc(sl->length + 1);
  memcpy(sl->bytes, bytes.data(), sl->length);
  sl->number = n;
  sl->seq = ++strlit_seq;
  sl->sym = symStringLit(n);
  sl->sym->s_type = typeArrayOf(typeBasic("uc"), sl->length);
  sl->sym->s_type = typeMergeQual(sl->sym->s_type, Q_CONST);
  vec_add(rd.strings, sl);
}

// ---- "[e" ----
void statement_record(pc_stream *s) {
  Vector *seq = vec_newDefault();
  bool ok = readExpr(s, seq);
  if (ok && !lexExpect(s, ']')) ok = false;
  // The rest of a bad statement is dropped up to its "]", so that its words are not taken for new
  // records. With readExprEof set there is no rest to drop.
  if (!ok && !readExprEof) skipQuietly(s);
  if (!ok) {
    free_seq(seq);
    return;
  }
  if (!rd.curRec) {
    if (!rd.curFunc) {
      alert_numOnce(714);
      free_seq(seq);
      return;
    }
    rd.curRec = new_func(rd.curFunc);
    rd.curRec->f_levels = (uint16_t)rd.nextLevelMask;
  }
  // The sequence now belongs to the function record; readerFree releases it through f_seqs.
  funcAddExpr(rd.curRec, seq);
}

// The legacy 18-series dialect's sections follow an object that now has
// its initial values.
void init_event(cg_symbol *sym) {
#ifdef QV_KOR18
  compat_sectionEvent(PE_INIT, sym);
#else
  (void)sym;
#endif
}

// ---- "[i" ----
void init_record(pc_stream *s) {
  const char *name = needEscapedWord(s);
  if (!name) return;
  cg_symbol *sym = symFindOrAdd(name);
  // An initialiser counts as a definition, so the symbol stops being undefined and its position
  // moves here.
  sym->s_flags &= ~SF_UNDEFINED;
  sym->s_filename = lex_curFile;
  sym->s_line = lex_curLine;
  // The type decides what is stored: a list of sequences in s_initlist for the aggregate kinds, or
  // a single tree in s_init for the others. Qualifiers are stripped first so that they do not hide
  // the kind.
  cg_type *ut = typeNoQual(sym->s_type);
  bool aggregate = ut && (ut->t_item == T_ARRAY || ut->t_item == T_STRUCT || ut->t_item == T_ENUM);
  Vector *list = aggregate ? vec_newDefault() : nullptr;
  int level = 0;
  cg_node *scalar = nullptr;
  Vector *scalarSeq = nullptr;
  for (;;) {
    const char *w = needWord(s);
    if (!w) return;
    if (strcmp(w, "]") == 0) break;
    // The word was read only to look for "]"; it goes back so that readExpr sees the whole
    // expression.
    lexPushBack(w);
    Vector *seq = vec_newDefault();
    if (!readExpr(s, seq)) {
      free_seq(seq);
      return;
    }
    cg_node *first = (cg_node *)vec_elementAt(seq, 0);
    if (aggregate) {
      // LABEL opens a nesting level and EMPTY closes one: LABEL, LABEL, value, EMPTY, EMPTY takes
      // level through 1, 2, 2, 1, 0. These markers stay in the list, which thereby keeps its
      // shape.
      if (first->t_op == LABEL)
        level++;
      else if (first->t_op == EMPTY)
        level--;
      vec_add(list, seq);
      continue;
    }
    if (!scalar) {
      scalar = treeFromSeq(seq);
      scalarSeq = seq;
    } else {
      alert_numOnce(714);
      free_seq(seq);
    }
  }
  if (aggregate) {
    if (level != 0) alert_numOnce(714);
    if (typeQuals(sym->s_type) & Q_PERSISTENT) alert_num(1081, name);
    sym->s_initlist = list;
    sym->s_initfile = lex_curFile;
    sym->s_initline = lex_curLine;
    initMeasure(sym);
    init_event(sym);
    return;
  }
  if (!scalar) return;
  // A zero value for an object that is not const is dropped without a message, and s_init stays as
  // it was. A const object keeps its zero. Tree and sequence are freed separately, which relies on
  // treeFromSeq building nodes of its own.
  if (!(typeQuals(sym->s_type) & Q_CONST) && nodeIsZeroConst(scalar)) {
    treeFree(scalar);
    free_seq(scalarSeq);
    return;
  }
  if (typeQuals(sym->s_type) & Q_PERSISTENT) alert_num(1081, name);
  // A second initialiser with a different value is reported with the position of the first, and
  // the later value wins. An equal one is accepted without a message.
  if (sym->s_init && !treeEqual(sym->s_init, scalar)) {
    alert_num(1478, name, sym->s_initfile, sym->s_initline);
    treeFree(sym->s_init);
  }
  sym->s_init = scalar;
  sym->s_initfile = lex_curFile;
  sym->s_initline = lex_curLine;
  free_seq(scalarSeq);
  init_event(sym);
}

// ---- "[t" ----
void attr_type_record(pc_stream *s) {
  const char *name = needWord(s);
  if (!name) return;
  name = cache_string(name);
  // The first definition of a type wins. A repeat is skipped unread, so attributes already
  // pointing at the type stay valid.
  if (hash_haskey(rd.attrTypes, name)) {
    skipToEnd(s);
    return;
  }
  attr_type *t = (attr_type *)xmalloc(sizeof(attr_type));
  t->name = name;
  t->positional = vec_newDefault();
  t->named = vec_newDefault();
  // The words "." and "p" describe only the next kind letter: ". s" adds a repeating parameter of
  // kind 2, and "p size i" adds one of kind 1 named size. Both settings are cleared once that
  // parameter is stored.
  bool repeatNext = false;
  const char *nameNext = nullptr;
  bool bad = false;
  for (;;) {
    const char *w = needWord(s);
    if (!w) return;
    if (strcmp(w, "]") == 0) break;
    int kind = 0;
    if (strcmp(w, "i") == 0)
      kind = 1;
    else if (strcmp(w, "s") == 0)
      kind = 2;
    else if (strcmp(w, "d") == 0)
      kind = 3;
    else if (strcmp(w, "v") == 0)
      kind = 4;
    else if (strcmp(w, "k") == 0)
      kind = 5;
    else if (strcmp(w, ".") == 0) {
      repeatNext = true;
      continue;
    } else if (strcmp(w, "p") == 0) {
      const char *n = needWord(s);
      if (!n) return;
      nameNext = cache_string(n);
      continue;
    } else {
      alert_numOnce(714);
      continue;
    }
    attr_spec *sp = (attr_spec *)xmalloc(sizeof(attr_spec));
    sp->kind = kind;
    sp->repeat = repeatNext;
    sp->name = nameNext;
    vec_add(nameNext ? t->named : t->positional, sp);
    repeatNext = false;
    nameNext = nullptr;
  }
  // A repeating positional parameter must be the only one, so ". s" is accepted but "i . s" is
  // refused.
  uint32_t np = vec_size(t->positional);
  for (uint32_t i = 0; i < np; i++)
    if (((attr_spec *)vec_elementAt(t->positional, i))->repeat && np != 1) bad = true;
  if (np && vec_size(t->named)) bad = true;
  // A refused type is not entered, so a later attribute that names it is reported and skipped by
  // attr_record.
  if (bad) {
    alert_numOnce(714);
    return;
  }
  hash_insert(rd.attrTypes, name, t);
}

// Commas separate the values: the words "a b , c ]" give two values, the first with the texts a
// and b, the second with c. For a type with named parameters the first word of each group is the
// parameter name.
void attr_record(pc_stream *s, const char *aname) {
  const char *tname = needWord(s);
  if (!tname) return;
  attr_type *t = (attr_type *)hash_get(rd.attrTypes, cache_string(tname));
  if (!t) {
    alert_numOnce(714);
    skipToEnd(s);
    return;
  }
  attr_rec *a = (attr_rec *)xmalloc(sizeof(attr_rec));
  a->name = aname;
  a->type = t;
  a->values = vec_newDefault();
  for (;;) {
    const char *w = needWord(s);
    if (!w) return;
    if (strcmp(w, "]") == 0) break;
    attr_value *v = (attr_value *)xmalloc(sizeof(attr_value));
    v->values = vec_newDefault();
    if (vec_size(t->named)) {
      // Interning the name lets the loop below compare pointers, as the type's own parameter names
      // are interned too.
      v->name = cache_string(w);
      bool known = false;
      for (uint32_t i = 0; i < vec_size(t->named); i++)
        if (((attr_spec *)vec_elementAt(t->named, i))->name == v->name) known = true;
      if (!known) alert_numOnce(714);
      w = needWord(s);
      if (!w) return;
    }
    while (w != LEX_EOF && strcmp(w, ",") != 0 && strcmp(w, "]") != 0) {
      vec_add(v->values, cache_string(w));
      w = lexGetWord(s);
    }
    vec_add(a->values, v);
    if (w == LEX_EOF) {
      alert_numOnce(714);
      return;
    }
    if (strcmp(w, "]") == 0) break;
  }
  // The first attribute record for a name wins.
  if (!hash_haskey(rd.attrs, aname)) hash_insert(rd.attrs, aname, a);
}

} // namespace

// The argument must be a record made by attr_record. It is passed as void because attr_rec is
// private to this source.
const char *attrTypeName(const void *attr) {
  return ((const attr_rec *)attr)->type->name;
}

// Feeds the tokens of the "__interrupt" records in recs to isp_parse one by one and closes each
// specification with isp_finish. An unknown token is reported to the user, while the other listed
// parse errors are held to be impossible and only asserted.
void applyInterruptAttr(cg_symbol *sym, Vector *recs) {
  if (!sym || !recs) return;
  for (uint32_t i = 0; i < vec_size(recs); i++) {
    attr_rec *a = (attr_rec *)vec_elementAt(recs, i);
    if (strcmp(a->type->name, "__interrupt") != 0) continue;
    DB_ASSERT(vec_size(a->values) <= 1);
    intspec *isp = isp_new();
    for (uint32_t j = 0; j < vec_size(a->values); j++) {
      Vector *tokens = ((attr_value *)vec_elementAt(a->values, j))->values;
      for (uint32_t k = 0; k < vec_size(tokens); k++) {
        int r = isp_parse(isp, (const char *)vec_elementAt(tokens, k));
        if (r == ISP_UNKNOWN) alert_num(1318, "__interrupt");
        DB_ASSERT(r != ISP_NULL && r != ISP_MISPLACED_OPEN && r != ISP_MISPLACED_CLOSE &&
                  r != ISP_OPEN_MISSING && r != ISP_CLOSE_MISSING && r <= ISP_BASE_TOO_LOW);
      }
    }
    int done = isp_finish(isp);
    DB_ASSERT(done == ISP_OK);
    (void)done;
    // The first specification becomes the symbol's own. Later ones are merged into it and freed,
    // after an assertion that the two differ in no more than the two INTR comparison bits.
    if (!sym->s_intspec) {
      sym->s_intspec = isp;
    } else {
      DB_ASSERT((isp_compare(sym->s_intspec, isp) &
                 ~(uint32_t)(ISP_CMP_IRQ_INTR | ISP_CMP_BASE_INTR)) == 0);
      isp_merge(sym->s_intspec, isp);
      isp_free(isp);
    }
  }
}

namespace {
void t_record(pc_stream *s) {
  const char *w = needWord(s);
  if (!w) return;
  if (strcmp(w, "~") == 0)
    attr_type_record(s);
  else
    attr_record(s, cache_string(w));
}

// ---- "[x" ----
void section_record(pc_stream *s) {
  const char *key = needWord(s);
  if (!key) return;
  key = cache_string(key);
  const char *name = needWord(s);
  if (!name) return;
  name = cache_string(name);
  // The key is stored without its leading X, so "Xabc" is found under "abc". An existing entry is
  // not replaced.
  if (key[0] != 'X')
    alert_numOnce(714);
  else if (!hash_haskey(rd.sections, key + 1))
    hash_insert(rd.sections, cache_string(key + 1), (void *)name);
  lexExpect(s, ']');
}

// ---- "[p" ----
void number_list(const char *w, unsigned op) {
  // The list arrives as one word such as "(12,34)", so brackets and neighbouring separators can
  // leave empty pieces, which are passed over.
  Vector *v = cache_split(w, " ,\t():");
  for (uint32_t i = 0; i < vec_size(v); i++) {
    const char *t = (const char *)vec_elementAt(v, i);
    if (!*t) continue;
    unsigned long n = strtoul(t, nullptr, 10);
    // Text that is not a number converts to 0 and ends the list: "12,34,x,56" changes messages 12
    // and 34 only.
    if (!n) break;
    if (op == 100)
      alert_override((unsigned)n, ALERT_OV_NONE);
    else
      alert_override((unsigned)n, op);
  }
  vec_destroy(v);
}

// Returns null at the end of the stream. The word is interned so that a caller can hold it while
// reading the next one.
const char *next_word(pc_stream *s) {
  const char *w = lexGetWord(s);
  if (w == LEX_EOF) return nullptr;
  return cache_string(w);
}

} // namespace

// Digits and "@" are allowed after the first character only: "a@1" passes, "1a" does not. Null and
// empty names fail.
bool is_asm_ident(const char *n) {
  if (!n || !*n) return false;
  if (!(isalpha((unsigned char)n[0]) || n[0] == '_' || n[0] == '?' || n[0] == '$')) return false;
  for (const char *p = n; *p; p++)
    if (!(isalnum((unsigned char)*p) || *p == '_' || *p == '?' || *p == '$' || *p == '@'))
      return false;
  return true;
}

namespace {

void psect_pragma(const char *w) {
  // The word splits at the first ":" or "=", and the new name ends at a ";". Thus "abc=def;x"
  // yields abc and def, and a word without a separator yields an empty new name and is reported.
  size_t a = strcspn(w, ":=");
  const char *oldn = cache_strn(w, a);
  const char *nw = w[a] ? w + a + 1 : "";
  const char *newn = cache_strn(nw, strcspn(nw, ";"));
  if (!*oldn || !*newn) {
    alert_num(733, w);
    return;
  }
  if (!is_asm_ident(oldn) || !is_asm_ident(newn)) {
    alert_num(733, w);
    return;
  }
}

void pragma_record(pc_stream *s) {
  for (;;) {
    const char *w = next_word(s);
    if (!w) {
      alert_numOnce(714);
      return;
    }
    if (strcmp(w, "]") == 0) return;
    switch (w[0]) {
    case 'a':
      if (strcmp(w, "addrqual") == 0) {
        if (const char *v = next_word(s)) parseAddrqual(v);
      } else {
        const char *fn = next_word(s);
        cg_node *au = getexpr(s), *pa = getexpr(s);
        if (fn && au && pa && au->t_op == CONST && pa->t_op == CONST) {
          cg_symbol *f = symFindOrAdd(lexEscapeName(fn));
          if ((uint64_t)au->t_val > f->s_autosize) f->s_autosize = (uint32_t)au->t_val;
          if ((uint64_t)pa->t_val > f->s_parsize) f->s_parsize = (uint32_t)pa->t_val;
        }
        treeFree(au);
        treeFree(pa);
      }
      break;
    case 'b': {
      const char *v = next_word(s);
      if (!v) break;
      size_t n = strcspn(v, " ,\t()");
      // The mode name must be followed by a separator, as in "USR_MODE(". A word without one, or
      // with nothing before it, is reported.
      if (!v[n] || n == 0) {
        alert_num(735, v);
        break;
      }
      const char *name = cache_strn(v, n);
      bool mode = strcmp(name, "USR_MODE") == 0 || strcmp(name, "SYS_MODE") == 0;
      // Only the first stack mode is accepted; rd.stackMode remembers that one has been seen, not
      // which.
      if (mode && rd.stackMode) {
        alert_num(736);
        break;
      }
      if (mode) rd.stackMode = true;
      break;
    }
    case 'c': {
      const char *sym = next_word(s), *name = next_word(s);
      if (sym && name) symFindOrAdd(lexEscapeName(sym))->s_callname = name;
      break;
    }
    case 'd': {
      const char *subj = next_word(s), *val = next_word(s);
      if (!subj || !val) break;
      if (strcmp(subj, "quals") != 0)
        alert_num(335, cache_sprintf("dump %s", subj));
      else if (strcmp(val, "on") == 0)
        rd.qualDump = true;
      else if (strcmp(val, "off") == 0)
        rd.qualDump = false;
      else
        alert_num(335, cache_sprintf("dump %s %s", subj, val));
      break;
    }
    case 'e':
      if (const char *v = next_word(s)) number_list(v, ALERT_OV_WARN2ERR);
      break;
    case 'g':
      if (const char *v = next_word(s)) number_list(v, ALERT_OV_ERR2WARN);
      break;
    case 'n':
      if (const char *v = next_word(s)) number_list(v, ALERT_OV_HIDE);
      break;
    case 'y':
      if (const char *v = next_word(s)) number_list(v, 100);
      break;
    case 'f':
    case 'h': {
      const char *sym = next_word(s);
      cg_node *c = getexpr(s);
      if (sym && c && c->t_op == CONST) {
        cg_symbol *p = symFindOrAdd(lexEscapeName(sym));
        if (w[0] == 'f')
          p->s_pfusage |= (uint64_t)c->t_val;
        else
          p->s_sfusage |= (uint64_t)c->t_val;
      }
      treeFree(c);
      break;
    }
    case 'i':
      if (const char *fn = next_word(s)) {
        // Only the code generator's own routines are built in: a function
        // the program defines stays an ordinary one.
        cg_symbol *f = symFindOrAdd(lexEscapeName(fn));
        if (!f->s_func) {
          f->s_track |= TR_BUILTIN;
          bitset_empty(&f->s_regs);
        }
      }
      break;
    case 'k':
    case 'o':
      break;
    case 'l':
      if (strcmp(w, "libnum") == 0) {
        if (const char *v = next_word(s)) rd.libnumPragma = atoi(v);
      } else if (const char *v = next_word(s)) {
        long n = strtol(v, nullptr, 10);
        if (n > 2) alert_num(1372, 2u);
        // Level n adds bit n to a mask that starts at 1, so level 2 gives 1 | 4 = 5. The mask goes
        // back to 1 when the function ends.
        rd.nextLevelMask |= 1u << ((unsigned long)n % 32);
      }
      break;
    case 'm':
      if (strcmp(w, "mainexit") == 0)
        rd.mainExit = true;
      else if (strcmp(w, "minqcg_subsets") == 0) {
        if (const char *v = next_word(s)) rd.subsetCount = (uint32_t)strtoul(v, nullptr, 10);
      } else
        goto switch_item;
      break;
    case 'p':
      next_word(s);
      break;
    case 'r':
      if (const char *v = next_word(s)) {
        long n = strtol(v, nullptr, 10);
        if (n > 255) alert_num(738, (int)n);
      }
      break;
    case 's':
      if (const char *v = next_word(s)) psect_pragma(v);
      break;
    case 'u':
    case 'v':
      // "u" has two operands and "v" has one. They are read only to keep the loop in step.
      if (w[0] == 'u') next_word(s);
      next_word(s);
      break;
    case 'w':
    switch_item : {
      // The position in this table is the value stored, so "space" gives 5 and the order must not
      // change. "auto" must stay first, because block_end goes back to 0 after each function. The
      // loop bound below has to match the number of entries.
      static const char *const reqs[] = {"auto",       "simple",      "search",      "direct",
                                         "speed",      "space",       "time",        "jumptable",
                                         "rangetable", "spacedrange", "locatedrange"};
      const char *v = next_word(s);
      if (!v) break;
      bool found = false;
      for (int i = 0; i < 11; i++)
        if (strcmp(v, reqs[i]) == 0) {
          rd.switchRequest = i;
          found = true;
        }
      if (!found) alert_num(737, v);
      break;
    }
    case 'x': {
      Vector *words = vec_newDefault();
      for (;;) {
        const char *v = lexGetWord(s);
        if (v == LEX_EOF) {
          alert_numOnce(714);
          vec_destroy(words);
          return;
        }
        if (strcmp(v, "]") == 0) break;
        vec_add(words, cache_string(v));
      }
      config_pragma(words);
      vec_destroy(words);
      return;
    }
    case 'z':
#ifdef QV_KOR18
      // The 18-series target setting: the errata the program names.
      if (const char *v = next_word(s)) recordErrataUse(v);
      break;
#endif
      next_word(s);
      break;
    default:
#ifdef QV_KOR18
      // The legacy dialect's records (section directives) are its own.
      if (compat_parseRecord(w[0], s)) break;
#endif
      alert_num(715, w[0]);
    }
  }
}

void block_end(void) {
  if (sym_blockLevel <= 1) {
    alert_numOnce(714);
    return;
  }
  endBlock();
  if (sym_blockLevel == 1 && rd.curFunc) {
    funcFinish(rd.curFunc);
    vec_add(rd.functions, rd.curFunc);
    rd.curFunc->s_endline = lex_curLine;
    rd.switchRequest = 0;
    rd.curFunc = nullptr;
    rd.curRec = nullptr;
    rd.refLevelMask = rd.nextLevelMask = 1;
  }
}
} // namespace

void readerFree(void) {
  for (uint32_t i = 0; rd.functions && i < vec_size(rd.functions); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(rd.functions, i);
    if (!f->s_func) continue;
    for (uint32_t j = 0; j < vec_size(f->s_func->f_seqs); j++) {
      Vector *seq = (Vector *)vec_elementAt(f->s_func->f_seqs, j);
      for (uint32_t k = 0; k < vec_size(seq); k++)
        nodeFree((cg_node *)vec_elementAt(seq, k));
      vec_destroy(seq);
    }
    vec_destroy(f->s_func->f_seqs);
    free(f->s_func);
    // A function whose body was read twice stands in the list twice: its
    // record is freed once.
    f->s_func = nullptr;
  }
  // Literals are freed from both lists, so a literal must stand in only one of them.
  Vector *strs[] = {rd.strings, rd.sharedStrings};
  for (Vector *v : strs)
    for (uint32_t i = 0; v && i < vec_size(v); i++) {
      cg_strlit *sl = (cg_strlit *)vec_elementAt(v, i);
      free(sl->bytes);
      free(sl);
    }
  // Only the containers are released here; the file and assembler names in them are interned
  // texts.
  Vector *vecs[] = {rd.functions, rd.strings, rd.sharedStrings,
                    rd.allocList, rd.files,   rd.asmNames};
  for (Vector *v : vecs)
    if (v) vec_destroy(v);
  HashTable *tabs[] = {rd.attrTypes, rd.attrs, rd.sections, file_versions, rd.asmNameSet};
  for (HashTable *h : tabs)
    if (h) hash_destroy(h);
}

// Overwrites rd without freeing what it held, so after an earlier run readerFree has to come
// first. It must also run before rd is used again after readerFree, which leaves the old pointers
// in place.
void readerInit(void) {
  rd = reader_state{};
  file_versions = nullptr;
  strlit_seq = 0;
  pcode_major = 4;
  pcode_minor = 0;
  rd.functions = vec_newDefault();
  rd.strings = vec_newDefault();
  rd.sharedStrings = vec_newDefault();
  rd.allocList = vec_newDefault();
  rd.files = vec_newDefault();
  rd.asmNames = vec_newDefault();
  rd.attrTypes = hash_new(101, hash_strHash, hash_strCmp);
  rd.attrs = hash_new(101, hash_strHash, hash_strCmp);
  rd.sections = hash_new(57, hash_strHash, hash_strCmp);
  // -1 stands for "no libnum given", which keeps 0 usable as a number.
  rd.libnumPragma = -1;
  rd.refLevelMask = rd.nextLevelMask = 1;
  file_versions = hash_new(127, hash_strHash, hash_strCmp);
  scope_stack.assign(1, 0);
  lex_fileHook = setSourceFile;
  funcRecordsReset();
}

// The set answers isAsmName and the vector keeps the order of first mention. The set is created
// with the first name, so it may be null until then.
void noteAsmName(const char *name) {
  name = cache_string(name);
  if (!rd.asmNameSet) rd.asmNameSet = hash_new(128, hash_strHash, hash_strCmp);
  if (hash_haskey(rd.asmNameSet, name)) return;
  hash_insert(rd.asmNameSet, name, (void *)name);
  vec_add(rd.asmNames, name);
}

bool isAsmName(const char *name) {
  return rd.asmNameSet && hash_haskey(rd.asmNameSet, cache_string(name));
}

// Adds 1 for each noted name that has a symbol, however often it was noted, or the count from -B
// if there is one. A null filter lets every symbol through. A second call adds the counts again.
void asmNamesAddCounts(bool (*only)(const cg_symbol *sym, void *ctx), void *ctx) {
  for (uint32_t i = 0; rd.asmNames && i < vec_size(rd.asmNames); i++) {
    const char *name = (const char *)vec_elementAt(rd.asmNames, i);
    cg_symbol *sym = symLookup(name);
    if (!sym || (only && !only(sym, ctx))) continue;
    const asm_name_entry *e =
        cg_opt.asmRefCounts ? (const asm_name_entry *)hash_get(cg_opt.asmRefCounts, name) : nullptr;
    sym->s_refcount += e ? e->a : 1;
  }
}

void pushLine(void) {
  sym_blockLevel++;
  scope_stack.push_back(lex_curLine);
  sym_curScope = lex_curLine;
  symBlockOpen();
}

// Resets the scope only; sym_blockLevel is left as it is.
void resetLineStack(void) {
  scope_stack.assign(1, 0);
  sym_curScope = 0;
}

// Mirrors pushLine: with 0, 10, 14 on the stack the scope returns to 10. The outer scope is back
// in place before symBlockClose runs.
void endBlock(void) {
  if (scope_stack.size() > 1) scope_stack.pop_back();
  if (sym_blockLevel) sym_blockLevel--;
  sym_curScope = scope_stack.back();
  symBlockClose();
}

void setSourceFile(const char *name) {
  name = cache_string(name);
  // Names are interned, so comparing pointers is enough. The settings reset here hold for one
  // source file only.
  if (name != lex_curFile) {
    lex_curFile = name;
    rd.qualDump = false;
    rd.libnumPragma = -1;
    rd.subsetCount = 0;
#ifdef QV_KOR18
    compat_sectionEvent(PE_FILESTART, nullptr);
#endif
  }
  if (*name) {
    // The top bit marks an entry as present, so a stored version is never 0: 4.0 is kept as
    // 0x80040000 and 3.2 as 0x80030002. Masking with 0x7fff removes the mark again. A new file
    // takes the version in force, and a known file brings its own back.
    uintptr_t stored = (uintptr_t)hash_get(file_versions, name);
    if (!stored) {
      hash_insert(file_versions, name,
                  (void *)(uintptr_t)((pcode_major << 16) | pcode_minor | 0x80000000u));
      vec_add(rd.files, name);
    } else {
      pcode_major = (uint32_t)(stored >> 16) & 0x7fff;
      pcode_minor = (uint32_t)stored & 0xffff;
    }
  }
  node_curFile = name;
  alert_setLocation(*name ? name : nullptr, *name ? &lex_curLine : nullptr, nullptr, nullptr);
}

void skipQuietly(pc_stream *s) {
  // Brackets are not counted: the first "]" ends the skip, and so does the end of the stream.
  for (const char *w; (w = lexGetWord(s)) != LEX_EOF;)
    if (strcmp(w, "]") == 0) return;
}

void skipToEnd(pc_stream *s) {
  for (;;) {
    const char *w = needWord(s);
    if (!w) return;
    if (strcmp(w, "]") == 0) return;
  }
}

// A file stream must begin with a version line and starts with no source file. Any other stream
// goes on with the version and file already in force.
void parsePcode(pc_stream *s, bool fileStream) {
  if (fileStream) {
    // A wrong version line is reported against the input it heads (the
    // position an earlier input left would name another file).
    alert_setLocation(s->name, nullptr, nullptr, nullptr);
    char line[80];
    lexReadVersionLine(s, line);
    unsigned maj = 0, min = 0;
    // Both numbers must be read and the pair must be 4.0 or 3.2; anything else raises alert 718.
    if (sscanf(line, "Version %u.%u", &maj, &min) != 2 ||
        !((maj == 4 && min == 0) || (maj == 3 && min == 2)))
      alert_num(718, 4, 0);
    pcode_major = maj;
    pcode_minor = min;
    setSourceFile("");
  }
  rd.refLevelMask = rd.nextLevelMask = 1;
  // Attributes last for one parse only, while attribute types and sections stay known for later
  // inputs.
  hash_removeAll(rd.attrs);
  for (;;) {
    const char *w = lexGetWord(s);
    if (w == LEX_EOF) break;
    node_curLine = lex_curLine;
    int tok = tokenLookup(w);
    switch (tok) {
    case OP_ASM: {
      cg_node *n = readInlineAsm(s);
      // Inline assembly becomes a statement of one node and may be the first in its function, so
      // the record is created here just as in statement_record. Outside a function the node is
      // freed.
      if (n && rd.curFunc) {
        Vector *seq = vec_newDefault();
        vec_add(seq, n);
        if (!rd.curRec) {
          rd.curRec = new_func(rd.curFunc);
          rd.curRec->f_levels = (uint16_t)rd.nextLevelMask;
        }
        funcAddExpr(rd.curRec, seq);
      } else if (n) {
        nodeFree(n);
      }
      break;
    }
    case OP_REC_A:
      string_record(s);
      break;
    case OP_REC_C:
      constDefine(s);
      break;
    case OP_REC_E:
      statement_record(s);
      break;
    case OP_REC_F:
      lexExpect(s, ']');
      break;
    case OP_REC_I:
      init_record(s);
      break;
    case OP_REC_N:
      tagNames(s);
      break;
    case OP_REC_P:
      pragma_record(s);
      break;
    case OP_REC_S:
    case OP_REC_U:
      structDefine(s, tok);
      break;
    case OP_REC_T:
      t_record(s);
      break;
    case OP_REC_V:
      varDefine(s);
      break;
    case OP_REC_X:
      section_record(s);
      break;
    case OP_LBRACE:
      pushLine();
      break;
    case OP_RBRACE:
      block_end();
      break;
    default:
      // Only this one word is dropped; reading goes on with the next, so stray words are reported
      // one by one.
      alert_num(714);
    }
  }
}

// The answer can change during a parse, because setSourceFile switches the version along with the
// file.
bool pcodeIsV32(void) {
  return pcode_major == 3 && pcode_minor == 2;
}
