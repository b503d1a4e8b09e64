// Program data, initialisers, source-line records and the start-up groups.
#include "data.h"
#include "alert.h"
#include "cgen.h"
#include "code.h"
#include "config.h"
#include "dbtrace.h"
#include "fold.h"
#include "func.h"
#include "intr.h"
#include "match.h"
#include "node.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "reader.h"
#include "reg.h"
#include "space.h"
#include "startup.h"
#include "storage.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace {
// ---- initialisers -------------------------------------------------------------
// The current initialiser list: the sequences of an aggregate's initialiser,
// taken one by one as the walk reaches them.
struct init_cursor {
  Vector *list;
  uint32_t pos;
  bool error;
};
init_cursor cur;

cg_node *peek(void) {
  if (!cur.list || cur.pos >= vec_size(cur.list)) return nullptr;
  Vector *seq = (Vector *)vec_elementAt(cur.list, cur.pos);
  return vec_size(seq) ? (cg_node *)vec_elementAt(seq, 0) : nullptr;
}

// The next entry of an aggregate's list; null (713 once per walk) when the
// list ended.
cg_node *need(void) {
  cg_node *f = peek();
  if (!f && !cur.error) {
    alert_num(713);
    cur.error = true;
  }
  return f;
}

// The tree of the entry at the cursor, rewritten; the cursor moves on.
cg_node *take_tree(void) {
  cg_node *t = treeFromSeq((Vector *)vec_elementAt(cur.list, cur.pos++));
  return t ? treeRewrite(t) : nullptr;
}

// Generates a data statement; when the rule set has no cover for it and a
// plain form exists (plain returns true), that form is written instead.
// The statement is freed.
void gen_data(cg_node *d, bool (*plain)(cg_node *)) {
  if (matchTree(d, cgrules::kStmtGoal, reg_freeSet()) == 0)
    emitMatchedTree(d);
  else if (!plain(d))
    genStatement(d); // reports the statement it cannot cover
  treeFree(d);
}

// The data EEPROM's initial values are plain bytes of the EEPROM range of
// the hex (one per word, the high byte 0), never program-memory table
// entries.
#ifndef QV_KOR18
bool in_eeprom_values(void) {
  const psect_desc *cur = psect_current();
  return cur && (cur->id & PSK_KIND) == PSK_IDATA && (cur->id & PSK_EEPROM);
}
#endif

// An integer constant as the program-memory table entries these cores
// read data from: "retlw" per byte, low byte first ("db" in the EEPROM).
bool plain_constant(cg_node *d) {
  cg_node *v = d->t_left;
  if (!v || v->t_op != CONST) return false;
  syncPsect(false);
#ifdef QV_KOR18
  const char *op = "db"; // read through the table pointer
#else
  const char *op = in_eeprom_values() ? "db" : "retlw";
#endif
  uint64_t x = (uint64_t)v->t_val;
  for (uint32_t i = 0, n = typeSize(v->t_type); i < n; i++, x >>= 8)
    asm_printf("\t%s\t%u\n", op, (unsigned)(x & 0xff));
  return true;
}

// A one-byte pointer's initial address (a conversion of an object's
// address plus a constant): the address's low byte; the bank pair comes
// from the pointer's targets.
bool plain_narrow_address(cg_node *d) {
  cg_node *c = d->t_left;
  if (!c || c->t_op != CONV || typeSize(c->t_type) != 1) return false;
  cg_node *a = c->t_left;
  int64_t offset = 0;
  if (a && a->t_op == OP_PLUS && a->t_right && a->t_right->t_op == CONST) {
    offset = a->t_right->t_val;
    a = a->t_left;
  }
  if (!a || a->t_op != OP_ADDR || !a->t_left || a->t_left->t_op != ID) return false;
  syncPsect(false);
#ifdef QV_KOR18
  const char *op = "db";
#else
  const char *op = in_eeprom_values() ? "db" : "retlw";
#endif
  asm_printf("\t%s\tlow(%s+%lld)\n", op, symGetName(a->t_left->t_sym), (long long)offset);
  return true;
}

// A label of an object: its name.
bool plain_label(cg_node *d) {
  cg_node *id = d->t_left;
  if (!id || id->t_op != ID) return false;
  syncPsect(false);
  asm_printf("%s:\n", symGetName(id->t_sym));
  return true;
}

// In-line assembly among the values: its text.
bool plain_asm(cg_node *a) {
  if (a->t_op != OP_ASM || !a->t_text) return false;
  syncPsect(false);
  asm_printf("%s", a->t_text);
  return true;
}

// A data statement for one value.
void emit_value(cg_node *v) {
  gen_data(buildtree(INITOP, v, nullptr),
           [](cg_node *d) { return plain_constant(d) || plain_narrow_address(d); });
}

void pad(bool emit, uint64_t from, uint64_t to) {
  if (emit && to > from) emitSpace((uint32_t)(to - from));
}

uint64_t walk_at(cg_type *t, bool emit, cg_symbol *owner, int depth);

uint64_t scalar(cg_type *t, cg_node *v, bool emit, cg_symbol *owner) {
  if (!v) return 0;
  uint32_t tsize = typeSize(t);
  uint32_t size = typeIsPtr(t) ? tsize : typeSize(v->t_type);
  if (owner && v->t_point && typeIsPtr(t))
    pointAddTargetAt(symTarget(owner), 1, v->t_point, v->t_level);
  // A pointer object takes the value at its own width: a one-byte pointer
  // holding a two-byte address gets it converted, and a two-byte element
  // given a one-byte address gets the same address at two bytes (written
  // at one byte it would move the data after it).
  // An integer constant converted to a pointer (null, or a cast address)
  // is that constant at the pointer's width.
  if (emit && typeIsPtr(t) && v->t_op == CONV && v->t_left && v->t_left->t_op == CONST) {
    cg_node *c = nodeConstOfType(v->t_left->t_val, t);
    treeFree(v);
    v = c;
  }
  if (emit && typeIsPtr(t) && typeIsPtr(v->t_type) && typeSize(v->t_type) > tsize)
    v = buildtree(CONV, v, nodeNewType(t));
  else if (emit && typeIsPtr(t) && typeIsPtr(v->t_type) && typeSize(v->t_type) < tsize)
    v->t_type = t;
  if (emit) {
    if (typeIsBit(t)) alert_num(732);
    cg_node *keep = v;
    emit_value(keep);
    pad(true, size, tsize);
  } else {
    treeFree(v);
  }
  return std::max<uint64_t>(size, tsize);
}

// A run of bit-fields sharing one byte (of a union: its first member
// only): their values masked, shifted into place and combined into one
// byte of data.
uint32_t bitfield_run(cg_type *st, uint32_t i, bool emit, uint64_t *byte) {
  uint32_t n = (st->t_flags & TF_UNION) ? i + 1 : vec_size(st->t_members);
  cg_symbol *first = (cg_symbol *)vec_elementAt(st->t_members, i);
  uint64_t value = 0;
  uint32_t j = i;
  for (; j < n; j++) {
    cg_symbol *m = (cg_symbol *)vec_elementAt(st->t_members, j);
    if (!m->s_bitfield || m->s_offset != first->s_offset) break;
    cg_node *f = need();
    if (!f || f->t_op == EMPTY) break;
    if (!emit) {
      cur.pos++;
      continue;
    }
    cg_node *v = take_tree();
    int64_t x = v && v->t_op == CONST ? v->t_val : 0;
    if (v && v->t_op != CONST) alert_num(713);
    uint64_t mask = m->s_bitwidth >= 64 ? ~0ull : (1ull << m->s_bitwidth) - 1;
    bool wide = x < 0 ? (uint64_t)-x > (mask >> 1) + 1 : (uint64_t)x > mask;
    if (wide) alert_num(1376, (long)x, (unsigned)m->s_bitwidth);
    value |= ((uint64_t)x & mask) << m->s_bitpos;
    treeFree(v);
  }
  *byte = value;
  return j;
}

uint64_t aggregate(cg_type *t, bool emit, cg_symbol *owner, int depth) {
  cg_type *u = typeNoQual(t);
  uint64_t size = 0;
  if (u->t_item == T_STRUCT) {
    bool isUnion = u->t_flags & TF_UNION;
    uint32_t n = vec_size(u->t_members);
    for (uint32_t i = 0; i < n;) {
      cg_node *f = need();
      if (!f) return size;
      if (f->t_op == EMPTY) break;
      cg_symbol *m = (cg_symbol *)vec_elementAt(u->t_members, i);
      pad(emit, size, m->s_offset);
      if (size < m->s_offset) size = m->s_offset;
      if (m->s_bitfield) {
        uint64_t byte = 0;
        i = bitfield_run(u, i, emit, &byte);
        if (emit) emit_value(nodeConstOfType((int64_t)byte, typeBasic("uc")));
        size = m->s_offset + 1;
      } else {
        // A member's pointer values belong to the owner's copy of it.
        cg_symbol *mo = owner && !isUnion ? memberInstance(owner, m, 0) : owner;
        size = m->s_offset + walk_at(m->s_type, emit, mo, depth + 1);
        i++;
      }
      if (isUnion) break; // one value, for the first member
    }
    pad(emit, size, typeSize(u));
    if (typeSize(u) > size) size = typeSize(u);
  } else {
    uint64_t esz = typeSize(u->t_sub);
    uint32_t count = 0;
    for (;;) {
      cg_node *f = need();
      if (!f) return size;
      if (f->t_op == EMPTY) break;
      if (f->t_op == OP_ASM) {
        if (emit) {
          if (cg_node *a = take_tree()) gen_data(a, plain_asm);
        } else {
          cur.pos++;
        }
        continue;
      }
      walk_at(u->t_sub, emit, owner, depth + 1);
      count++;
      size += esz;
    }
    if (u->t_dim && count > u->t_dim && !cur.error) {
      alert_num(240);
      cur.error = true;
    }
    if (u->t_dim && typeSize(u) > size) {
      pad(emit, size, typeSize(u));
      size = typeSize(u);
    }
  }
  cg_node *f = peek();
  if (!f || f->t_op != EMPTY) {
    if (!cur.error) alert_num(713);
    cur.error = true;
    return size;
  }
  cur.pos++;
  return size;
}

// Braces around a scalar: the value is skipped up to the matching close.
uint64_t skip_braced(cg_type *t) {
  for (int level = 1; level && cur.pos < vec_size(cur.list); cur.pos++) {
    cg_node *g = peek();
    if (!g) continue;
    if (g->t_op == LABEL)
      level++;
    else if (g->t_op == EMPTY)
      level--;
  }
  return typeSize(t);
}

bool is_aggregate(cg_type *t) {
  cg_type *u = typeNoQual(t);
  return u && (u->t_item == T_STRUCT || u->t_item == T_ARRAY);
}

uint64_t walk_at(cg_type *t, bool emit, cg_symbol *owner, int depth) {
  if (depth > (int)READ_MAXDEPTH) alert_num(1121);
  cg_node *f = peek();
  if (!f) return 0;
  if (f->t_op == LABEL) {
    cur.pos++;
    return is_aggregate(t) ? aggregate(t, emit, owner, depth) : skip_braced(t);
  }
  // Measuring (at the declaration) builds only the pointer values: their
  // targets must be in the pointer graph before it is completed.
  if (!emit && !(owner && typeIsPtr(t))) {
    cur.pos++;
    return typeSize(t);
  }
  return scalar(t, take_tree(), emit, owner);
}

// Starts a walk over an object's initialiser: the object's list becomes the
// current list; a scalar's value is its stored tree.
uint64_t walk_object(cg_symbol *sym, bool emit) {
  init_cursor saved = cur;
  uint64_t got = 0;
  if (sym->s_initlist && vec_size(sym->s_initlist)) {
    cur = {sym->s_initlist, 0, false};
    got = walk_at(sym->s_type, emit, sym, 0);
  } else if (sym->s_init) {
    cur = {nullptr, 0, false};
    got = scalar(sym->s_type, treeRewrite(treeCopy(sym->s_init)), emit, sym);
  }
  uint32_t size = typeSize(sym->s_type);
  if (!cur.error && size && got > size) alert_num(240);
  cur = saved;
  return got;
}

// ---- program data ---------------------------------------------------------------
std::unordered_set<const char *> end_labels; // interned names

bool is_extern_or_static(const cg_symbol *s) {
  return s->s_storage == ST_GLOBAL || s->s_storage == ST_STATIC;
}
bool declared_only(const cg_symbol *s) {
  return s->s_flags & SF_UNDEFINED;
}
bool fixed_address(const cg_symbol *s) {
  return (s->s_flags & SF_ABSADDR) && !(s->s_flags & (SF_DYNABSADDR | SF_PLACEDBYCG));
}

void write_initialiser(cg_symbol *sym) {
  symErrPos(sym);
  sym->s_flags |= SF_EMITTED;
  walk_object(sym, true);
}

void end_label(cg_symbol *sym) {
  const char *n = cache_string(symGetName(sym));
  if (!end_labels.insert(n).second) return;
  asm_printf("\tglobal __end_of%s\n__end_of%s:\n", n, n);
}

psect_desc *space_desc(varspace *v, uint32_t kind) {
  return v ? psect_forSpace(v, kind) : nullptr;
}
bool copies_initial_values(varspace *v) {
#ifdef QV_KOR18
  // The space of a legacy dialect's absolute section has no chip class.
  if (v && !v->v_class && space_desc(v, PSK_DATA)) return true;
#endif
  return v && v != spaceAbs() && v->v_class && space_desc(v, PSK_IDATA);
}

void add_to(Vector **slot, cg_symbol *sym) {
  if (!*slot) *slot = vec_newDefault();
  vec_add(*slot, sym);
}

// Text written straight to the output file, past the line buffer.
FILE *direct(void) {
  asm_flush();
  return asm_sink();
}

void write_const(cg_symbol *sym) {
  usePsect(sym, space_desc(sym->s_space, PSK_IDATA), 0);
  if (sym->s_filename && *sym->s_filename) symErrPos(sym);
  emitLineInfo(sym->s_line, sym->s_filename ? sym->s_filename : "", true);
  emitVarLabel(sym);
  write_initialiser(sym);
  end_label(sym);
}

void zero_size_check(cg_symbol *sym) {
  symErrPos(sym);
  if (sym->s_storage == ST_STATIC && !typeIsBit(sym->s_type) && typeSize(sym->s_type) == 0)
    alert_num(744, symGetName(sym));
}

const char *escape_file(const char *name) {
  std::string out;
  for (const char *p = name ? name : ""; *p; p++) {
    if (*p == '"' || *p == '\\') out += '\\';
    out += *p;
  }
  return cache_string(out.c_str());
}

const char *output_name(void) {
  return cg_opt.outputName ? cg_opt.outputName : "";
}

bool string_data_before(const cg_strlit *a, const cg_strlit *b) {
  if (a->length != b->length) return a->length > b->length;
  return a->number > b->number;
}

void write_strings(void) {
  if (!rd.strings || !vec_size(rd.strings)) return;
  usePsect(nullptr, psect_stringsRow(), 0);
  syncPsect(false);
  std::vector<cg_strlit *> pool;
  for (uint32_t i = 0; i < vec_size(rd.strings); i++)
    pool.push_back((cg_strlit *)vec_elementAt(rd.strings, i));
  std::stable_sort(pool.begin(), pool.end(), string_data_before);
  auto write = [](cg_strlit *s) {
    gen_data(buildtree(LABEL, nodeId(s->sym), nullptr), plain_label);
    emitStringData(s->bytes, s->length);
  };
  for (cg_strlit *s : pool)
    if (!s->length) write(s);
  for (cg_strlit *s : pool)
    if (s->length) write(s);
  for (uint32_t i = 0; rd.sharedStrings && i < vec_size(rd.sharedStrings); i++) {
    cg_strlit *s = (cg_strlit *)vec_elementAt(rd.sharedStrings, i);
    DB_ASSERT(s->host);
    if (!s->host) continue;
    asm_printf("%s\tequ\t%s+%u\n", symGetName(s->sym), symGetName(s->host->sym), s->offset);
  }
}

// ---- line records ----------------------------------------------------------------
struct line_state {
  const char *file; // last file written, or null
  int16_t line;
  bool active;
} lines;
} // namespace

uint32_t initWalk(cg_type *type, cg_node *tree, bool emit, bool nested, cg_symbol *owner) {
  (void)nested;
  uint64_t got;
  if (tree && tree->t_op == LABEL) {
    treeFree(tree);
    got = is_aggregate(type) ? aggregate(type, emit, owner, 0) : skip_braced(type);
  } else {
    got = scalar(type, tree, emit, owner);
  }
  uint32_t size = typeSize(type);
  if (!cur.error && size && got > size) {
    alert_num(240);
    cur.error = true;
  }
  return got > UINT32_MAX ? UINT32_MAX : (uint32_t)got;
}

uint32_t initMeasure(cg_symbol *sym) {
  if (!sym->s_initlist) return 0;
  uint64_t got = walk_object(sym, false);
  return got > UINT32_MAX ? UINT32_MAX : (uint32_t)got;
}

void emitLineInfo(uint32_t line, const char *file, bool force) {
  if (asm_muted()) return;
  DB_ASSERT(!lines.active);
  if (lines.active) return;
  lines.active = true;
  if (!file) file = "";
  bool isOutput = strcmp(file, output_name()) == 0;
  bool newFile = force || !lines.file || strcmp(file, lines.file) != 0;
  if (newFile) {
    syncPsect(false);
    asm_printf("\tfile\t\"%s\"\n", escape_file(file));
    lines.file = nullptr;
  }
  if (isOutput) {
    asm_printf("\tline\t#\n");
  } else if (newFile || lines.line != (int16_t)line) {
    syncPsect(false);
    asm_printf("\tline\t%d\n", (int)(int16_t)line);
  }
  lines.file = cache_string(file);
  if (!isOutput) lines.line = (int16_t)line;
  lines.active = false;
}

void lineRecordSetLine(uint32_t line) {
  lines.line = (int16_t)line;
}

void lineRecordRepeat(void) {
  if (lines.file) emitLineInfo((uint32_t)(uint16_t)lines.line, lines.file, true);
}

void emitSpaceGroups(Vector *spaces) {
  // The storage of one list of objects; its size with the bits taken up to
  // whole bytes. Objects to initialise get a forced line record first.
  auto write = [](Vector *objs, bool initialised) {
    uint32_t bytes = 0, bits = 0;
    for (uint32_t j = 0; objs && j < vec_size(objs); j++) {
      cg_symbol *s = (cg_symbol *)vec_elementAt(objs, j);
      symErrPos(s);
      if (initialised) {
        emitLineInfo(s->s_line, s->s_filename ? s->s_filename : "", true);
        if (fixed_address(s)) noteAbsInitError(s);
      }
      emitVariables(s);
      if (typeIsBit(s->s_type))
        bits++;
      else
        bytes += typeSize(s->s_type);
    }
    return bytes + (bits + 7) / 8;
  };
  bool anyInit = false, anyClear = false;
  for (uint32_t i = 0; spaces && i < vec_size(spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(spaces, i);
    v->v_clearsize = write(v->v_clearobjs, false);
    v->v_initsize = write(v->v_initobjs, true);
    anyInit |= v->v_initsize != 0;
    anyClear |= v->v_clearsize != 0;
  }
  // The storage lines leave the selected bank unknown to the start-up code.
  if (writer_bank.forget) writer_bank.forget(TRACK_ALL_BUT_LEVELS);
  if (anyInit && (cg_opt.runtimeFlags & RT_INIT)) {
    emitLineInfo(0, output_name(), false);
    emitCopyIdata(spaces);
  }
  if (anyClear && (cg_opt.runtimeFlags & RT_CLEAR)) {
    emitLineInfo(0, output_name(), false);
    emitClearBss(spaces);
  }
}

int emitProgramData(void) {
  Vector *data = dataList(), *consts = constList(), *bss = bssList(), *nv = persistList();
  auto at = [](Vector *v, uint32_t i) { return (cg_symbol *)vec_elementAt(v, i); };
  // 1. Initialised objects: written in place where the space copies
  // nothing, else kept for the start-up copy.
  for (uint32_t i = 0; i < vec_size(data); i++) {
    cg_symbol *s = at(data, i);
    if (is_extern_or_static(s)) emitAbsSymbol(s);
    if (!copies_initial_values(s->s_space)) {
      if (fixed_address(s)) {
        noteAbsInitError(s);
        continue;
      }
      if (psect_desc *d = space_desc(s->s_space, PSK_DATA)) usePsect(s, d, 0);
      emitVarLabel(s);
      write_initialiser(s);
      end_label(s);
    } else {
      add_to(&s->s_space->v_initobjs, s);
    }
  }
  // 2. Their initial values in the idata psects.
  for (uint32_t i = 0; i < vec_size(data); i++) {
    cg_symbol *s = at(data, i);
    if (!copies_initial_values(s->s_space)) continue;
    usePsect(s, space_desc(s->s_space, PSK_IDATA), 0);
    emitLineInfo(s->s_line, s->s_filename ? s->s_filename : "", false);
    fprintf(direct(), "\n;initializer for %s\n", symGetName(s));
    emitRomVarLabel(s);
    write_initialiser(s);
  }
  // 3. and 4. Constant objects: the empty ones, then the others aligned.
  auto placedConst = [](const cg_symbol *s) {
    return !(s->s_flags & SF_ABSADDR) && !declared_only(s);
  };
  for (uint32_t i = 0; i < vec_size(consts); i++) {
    cg_symbol *s = at(consts, i);
    if (placedConst(s) && typeSize(s->s_type) == 0) write_const(s);
  }
  uint64_t offset = 0;
  for (uint32_t i = 0; i < vec_size(consts); i++) {
    cg_symbol *s = at(consts, i);
    if (is_extern_or_static(s)) emitAbsSymbol(s);
    if (!placedConst(s) || typeSize(s->s_type) == 0) continue;
    uint64_t align = (uint64_t)typeAlign(s->s_type) + 1;
    for (; offset % align; offset++) {
      gen_data(treeRewrite(buildtree(INITOP, nodeConstOfType(0, typeBasic("uc")), nullptr)),
               plain_constant);
    }
    write_const(s);
    offset += typeSize(s->s_type);
  }
  // 5. Absolute constant objects.
  for (uint32_t i = 0; i < vec_size(consts); i++) {
    cg_symbol *s = at(consts, i);
    if (is_extern_or_static(s)) emitAbsSymbol(s);
    if (!(s->s_flags & SF_ABSADDR) || declared_only(s)) continue;
    bool hasInit = s->s_init || (s->s_initlist && vec_size(s->s_initlist));
    if (!hasInit) {
      emitVariables(s);
      continue;
    }
    usePsect(s, space_desc(s->s_space, PSK_IDATA), 0);
    syncPsect(true);
    emitVarLabel(s);
    write_initialiser(s);
    end_label(s);
  }
  // 6. and 7. Cleared objects (for the start-up clearing) and persistent
  // ones (written where they are); extern and static ones are announced,
  // and those only declared here get no storage.
  auto storage_wanted = [](cg_symbol *s) {
    zero_size_check(s);
    if (!is_extern_or_static(s)) return true;
    emitAbsSymbol(s);
    return !declared_only(s);
  };
  for (uint32_t i = 0; i < vec_size(bss); i++) {
    cg_symbol *s = at(bss, i);
    if (storage_wanted(s) && s->s_space) add_to(&s->s_space->v_clearobjs, s);
  }
  for (uint32_t i = 0; i < vec_size(nv); i++) {
    cg_symbol *s = at(nv, i);
    if (storage_wanted(s) && notBtempSymbol(s)) emitVariables(s);
  }
  // 8. Strings; 9. floating constants.
  write_strings();
  for (uint32_t n = 1; n <= floatConstCount(); n++)
    emitFloatConst(n, cache_sprintf("%#.17g", floatConstValue(n)));
  // 10. Configuration words.
  configWrite(direct(), cg_opt.pragmaConfigMode);
  // 11. The start-up code with every space's storage.
  fprintf(direct(), "\tfile\t\"%s\"\n\tline\t#\n", escape_file(output_name()));
  emitInitStart();
  emitSpaceGroups(spaceAll());
  // The interrupt-vector table base (nothing where no table exists).
  emitIvtBase();
  // The end of the start-up code ("psect cinit" again, then the jump to
  // main).
  emitInitEnd();
  asm_flush();
  return ferror(asm_sink()) ? -1 : 0;
}

void emitStrings(void) {
  write_strings();
}

void dataReset(void) {
  end_labels.clear();
  lines = {};
  cur = {};
}
