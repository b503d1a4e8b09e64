// Symbol records, the symbol table, assembler names and labels.
#include "sym.h"
#include "alert.h"
#include "dbtrace.h"
#include "lex.h"
#include "ptrgraph.h"
#include "space.h"
#include "strcache.h"
#include "types.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

// Creates the compiler's symbol records and finds them again by name, by string literal number or
// by owning variable and struct type. symInit must run first, since it builds the tables that the
// lookups and constructors use. Visible names live in one hash table: a deeper definition replaces
// the outer one and links to it through s_shadow, and symBlockClose follows those links back when
// a block ends. Assembler names are claimed in a second table, and labels come from one rising
// counter. Struct members accessed through a variable get their own copies, built on first use by
// memberInstance, whose memory spaces later follow the owner's.
uint32_t sym_curFileNo;
uint32_t sym_blockLevel;
uint32_t sym_curScope;

namespace {
HashTable *sym_table;
HashTable *asm_names;
HashTable *strlit_table;
// Owns the records made by symNewBlank; symInit frees whatever is still listed here. Member copies
// are kept apart in member_copies.
Vector *all_syms;
uint32_t serial_counter;
uint32_t label_counter;
std::unordered_map<uint64_t, uint32_t> label_map;
// Names entered at each block level, indexed by level, so that symBlockClose visits only the names
// of the closing block instead of the whole table.
std::vector<std::vector<const char *>> level_names;
// Member copies by (variable, struct type), and every copy made.
struct pair_hash {
  size_t operator()(const std::pair<const void *, const void *> &k) const {
    // Multiplying the first half by 31 makes the order of the pair count, so (a, b) and (b, a)
    // normally hash differently.
    return std::hash<const void *>()(k.first) * 31 + std::hash<const void *>()(k.second);
  }
};
std::unordered_map<std::pair<const void *, const void *>, Vector *, pair_hash> instance_map;
// Kept in creation order, which symSyncMemberSpaces relies on to reach an owner before its nested
// copies.
std::vector<cg_symbol *> member_copies;

void note_level_name(const char *name, uint32_t level) {
  // Levels 0 and 1 are not recorded, so closing a block never takes their names out of the table.
  if (level < 2) return;
  if (level_names.size() <= level) level_names.resize(level + 1);
  level_names[level].push_back(name);
}

uint32_t id_hash(const void *k) {
  return (uint32_t)(uintptr_t)k * 2654435761u;
}
// Tells only equal from unequal, which is enough for a hash table; it gives no order and cannot
// serve a sort.
int id_cmp(const void *a, const void *b) {
  return a == b ? 0 : 1;
}

// One bucket per 16 input bytes, held between the minimum and 1 << 22, then made odd. With a
// minimum of 199, 16000 bytes give 1000 and so 1001 buckets, while 1000 bytes give 62 and so 199.
uint32_t buckets_for(uint64_t bytes, uint32_t minimum) {
  uint64_t b = bytes / 16;
  if (b < minimum) b = minimum;
  if (b > (1u << 22)) b = 1u << 22;
  return (uint32_t)b | 1;
}
} // namespace

void symInit(uint64_t inputBytes) {
  // A fresh program: counters and maps start again (the old records leak,
  // as every record lives until exit anyway).
  serial_counter = 0;
  label_counter = 0;
  instance_map.clear();
  member_copies.clear();
  label_map.clear();
  level_names.clear();
  if (sym_table) {
    hash_destroy(sym_table);
    hash_destroy(asm_names);
    hash_destroy(strlit_table);
    // Each listed record is freed together with its vectors and attributes, so no symbol pointer
    // from the previous program may be used after this.
    for (uint32_t i = 0; i < vec_size(all_syms); i++) {
      cg_symbol *s = (cg_symbol *)vec_elementAt(all_syms, i);
      Vector *vs[] = {s->s_usedby, s->s_spacelist, s->s_paramlist,
                      s->s_locals, s->s_statics,   s->s_initlist};
      for (Vector *v : vs)
        if (v) vec_destroy(v);
      if (s->s_attrs) hash_destroy(s->s_attrs);
      bitset_destroy(s->s_regs);
      free(s);
    }
    vec_destroy(all_syms);
  }
  sym_table = hash_new(buckets_for(inputBytes, 199), hash_strHash, hash_strCmp);
  asm_names = hash_new(buckets_for(inputBytes, 1277), hash_strHash, hash_strCmp);
  strlit_table = hash_new(buckets_for(inputBytes / 4, 128), id_hash, id_cmp);
  all_syms = vec_new(1024);
}

HashTable *symTable(void) {
  return sym_table;
}
Vector *symAll(void) {
  return all_syms;
}
uint32_t symSerialCount(void) {
  return serial_counter;
}

cg_symbol *symNewBlank(void) {
  cg_symbol *s = (cg_symbol *)xmalloc(sizeof(cg_symbol));
  // Serials start at 1, which leaves 0 free to stand for "no tag" in instanceOrder.
  s->s_serial = ++serial_counter;
  s->s_type = typeVoid();
  s->s_filename = lex_curFile;
  s->s_line = lex_curLine;
  s->s_fileno = sym_curFileNo;
  s->s_usedby = vec_new(2);
  s->s_spacelist = vec_new(2);
  s->s_parmin = -1;
  s->s_paroff = 0;
  vec_add(all_syms, s);
  return s;
}

// Makes a compiler-made symbol with a placeholder name. It is not entered in the symbol table, so
// symLookup cannot find it through this call.
cg_symbol *symNew(void) {
  cg_symbol *s = symNewBlank();
  s->s_flags |= SF_INTERNAL;
  s->s_level = sym_blockLevel;
  s->s_scope = lex_curLine;
  s->s_basename = s->s_lexname = s->s_callname = cache_string("Fake");
  return s;
}

cg_symbol *symLookup(const char *name) {
  return (cg_symbol *)hash_get(sym_table, name);
}

cg_symbol *symForLevel(cg_symbol *fn, uint32_t mask) {
  if (!fn || !mask || !pointGraphCompleted || !fn->s_dupgroup) return fn;
  // The lowest set bit picks the copy: mask 6 gives level 1. The count is undefined for 0, which
  // the test for an empty mask above rules out.
  uint32_t level = (uint32_t)__builtin_ctz(mask);
  if (level >= vec_size(fn->s_dupgroup)) return fn;
  cg_symbol *c = (cg_symbol *)vec_elementAt(fn->s_dupgroup, level);
  return c ? c : fn;
}

cg_symbol *symFindOrAdd(const char *name) {
  // Found names need no interning (the table compares the text).
  cg_symbol *s = symLookup(name);
  // A C_SDECL entry stands for another symbol once s_canon is set, so callers get that one
  // instead.
  if (s) return s->s_class == C_SDECL && s->s_canon ? s->s_canon : s;
  // The symbol and level_names keep this pointer, so the text must be the interned copy and not
  // the caller's buffer.
  name = cache_string(name);
  s = symNewBlank();
  s->s_basename = s->s_lexname = s->s_callname = name;
  s->s_level = sym_blockLevel;
  s->s_scope = sym_curScope;
  hash_insert(sym_table, name, s);
  note_level_name(name, s->s_level);
  return s;
}

void symTableRemove(const char *name) {
  hash_remove(sym_table, name);
}
void symTableReplace(const char *name, cg_symbol *sym) {
  if (!hash_replace(sym_table, name, sym)) hash_insert(sym_table, name, sym);
}

// Callers must go on with the returned symbol, which may not be the one passed in. A new name or
// one from another level enters the table; a redefinition at the same level keeps the old record,
// so pointers already taken to it stay valid.
cg_symbol *symDefineGlobal(cg_symbol *sym) {
  cg_symbol *old = symLookup(sym->s_lexname);
  if (!old) {
    hash_insert(sym_table, sym->s_lexname, sym);
    note_level_name(sym->s_lexname, sym->s_level);
    return sym;
  }
  if (old == sym) return sym;
  if (old->s_level != sym->s_level) {
    // The hidden symbol stays reachable here; symBlockClose needs the link to restore it.
    sym->s_shadow = old;
    symTableReplace(sym->s_lexname, sym);
    note_level_name(sym->s_lexname, sym->s_level);
    return sym;
  }
  sym->s_shadow = old->s_shadow;
  sym->s_track = old->s_track;
  cg_type *nt = typeNoQual(sym->s_type);
  // A later declaration may give the array a larger size: if the old type takes 4 bytes and the
  // new one 20, the kept symbol takes the new type. A smaller or equal size changes nothing.
  if (nt && nt->t_item == T_ARRAY && typeSize(sym->s_type) > typeSize(old->s_type))
    old->s_type = sym->s_type;
  return old;
}

// The literal's number is itself the hash key, cast to a pointer, so repeated calls with one n
// share a single STR_n symbol.
cg_symbol *symStringLit(uint32_t n) {
  cg_symbol *s = (cg_symbol *)hash_get(strlit_table, (void *)(uintptr_t)n);
  if (s) return s;
  uint32_t level = sym_blockLevel;
  s = symNew();
  s->s_basename = s->s_lexname = s->s_callname = cache_sprintf("STR_%u", n);
  s->s_flags |= SF_STRLIT;
  s->s_storage = ST_STATIC;
  s->s_level = 0;
  s->s_class = C_VAR;
  s->s_type = typeMergeQual(typeBasic("uc"), Q_CONST);
  // A string literal lies in program memory (its pointers are code pointers).
  s->s_space = spaceByName("CODE");
  (void)level;
  hash_insert(strlit_table, (void *)(uintptr_t)n, s);
  return s;
}

const char *symGetName(const cg_symbol *sym) {
  return sym->s_basename;
}

// The order of the tests decides the result: a static from a level above 1 shows its real name
// first, then a leading underscore is dropped ("_main" gives "main") unless the symbol is
// internal, and only then do declarations and members fall back on s_realname.
const char *symCName(const cg_symbol *sym) {
  if (sym->s_storage == ST_STATIC && sym->s_level > 1 && sym->s_realname) return sym->s_realname;
  if (sym->s_lexname && sym->s_lexname[0] == '_' && !(sym->s_flags & SF_INTERNAL))
    return sym->s_lexname + 1;
  if ((sym->s_class == C_SDECL || sym->s_class == C_EDECL || sym->s_ismemb) && sym->s_realname)
    return sym->s_realname;
  return sym->s_lexname ? sym->s_lexname : sym->s_realname;
}

// Returns null when the claim succeeds, otherwise the symbol that already holds the name. A second
// claim by the same symbol returns that symbol, not null.
cg_symbol *asmNameClaim(cg_symbol *sym, const char *name) {
  cg_symbol *o = (cg_symbol *)hash_get(asm_names, name);
  if (o) return o;
  hash_insert(asm_names, name, sym);
  return nullptr;
}

// The serial keeps clashing names apart. Symbol "_f" with serial 12 from main.c becomes
// "_f@main$F12"; a file stem with other characters, such as "my-file", is left out and gives
// "_f$F12".
const char *symClashName(cg_symbol *sym) {
  const char *n = sym->s_realname ? sym->s_realname : sym->s_callname;
  const char *b = sym->s_filename && *sym->s_filename ? cache_basename(sym->s_filename) : nullptr;
  if (b) {
    size_t len = strcspn(b, ".");
    bool plain = true;
    for (size_t i = 0; i < len; i++) {
      char c = b[i];
      if (!(c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
        plain = false;
    }
    if (plain) return cache_sprintf("%s@%.*s$F%u", n, (int)len, b, sym->s_serial);
  }
  return cache_sprintf("%s$F%u", n, sym->s_serial);
}

// Builds "function@name": "_count" in "_main" becomes "main@count", or "main@count_57" for serial
// 57 if that is taken. The first character of the variable's name is dropped whatever it is.
// s_lexname stays as it was, so the symbol table key still matches.
void localName(cg_symbol *sym, cg_symbol *func) {
  if (!func || (func->s_track & TR_STACK)) return;
  const char *fn = func->s_basename;
  if (fn[0] == '_' && ((fn[1] >= 'a' && fn[1] <= 'z') || (fn[1] >= 'A' && fn[1] <= 'Z'))) fn++;
  const char *src = sym->s_realname ? sym->s_realname : sym->s_lexname;
  const char *tail = src[0] ? src + 1 : src;
  const char *name = cache_sprintf("%s@%s", fn, tail);
  if (asmNameClaim(sym, name)) {
    name = cache_sprintf("%s@%s_%d", fn, tail, (int)sym->s_serial);
    asmNameClaim(sym, name);
  }
  sym->s_basename = sym->s_callname = name;
}

// Within a nonzero scope the same n always gives the same label, so a forward jump and its later
// definition agree. Scope 0 ignores the caller's n and takes a fresh number, so each such call
// makes a new label.
uint32_t labelFor(uint32_t scope, uint32_t n) {
  if (scope == 0) n = ++label_counter;
  // Scope fills the high 32 bits and n the low ones: scope 3 with n 7 gives 0x300000007, so equal
  // numbers in different scopes cannot collide.
  uint64_t key = ((uint64_t)scope << 32) | n;
  auto it = label_map.find(key);
  if (it != label_map.end()) return it->second;
  uint32_t l = ++label_counter;
  label_map.emplace(key, l);
  return l;
}

uint32_t labelCount(void) {
  return label_counter;
}

// Reserves the labels up to n, so that labelFor hands out higher ones. The counter is never
// lowered here, which would repeat labels already given.
void labelRaise(uint32_t n) {
  if (n > label_counter) label_counter = n;
}

// Expects sym_blockLevel to be the new block's level already, and drops names left from an earlier
// block at that level.
void symBlockOpen(void) {
  if (level_names.size() <= sym_blockLevel) level_names.resize(sym_blockLevel + 1);
  level_names[sym_blockLevel].clear();
}

// Called after the block level was lowered: every name entered at a deeper
// level gets back the outer symbol it hid, or leaves the table.
void symBlockClose(void) {
  uint32_t closed = sym_blockLevel + 1;
  if (closed >= level_names.size()) return;
  std::vector<const char *> names;
  names.swap(level_names[closed]);
  for (const char *name : names) {
    cg_symbol *cur = symLookup(name);
    // A name can be listed more than once; after its first visit the table holds the outer symbol
    // or nothing, and the repeat is skipped.
    if (!cur || cur->s_level <= sym_blockLevel) continue;
    cg_symbol *keep = cur->s_shadow;
    // Hidden symbols can themselves belong to closed levels. Back at level 2, a chain of levels 4,
    // 3, 1 restores the one at level 1.
    while (keep && keep->s_level > sym_blockLevel)
      keep = keep->s_shadow;
    if (keep)
      symTableReplace(name, keep);
    else
      symTableRemove(name);
  }
}

// Only unlists the record, testing the newest entry first to spare a search. It is not freed, and
// a table entry for its name must be removed separately.
void symDiscard(cg_symbol *sym) {
  if (vec_top(all_syms) == sym)
    vec_pop(all_syms);
  else
    vec_remove(all_syms, sym);
}

void *symAttrGet(const cg_symbol *sym, const char *name) {
  if (!sym || !sym->s_attrs || !name) return nullptr;
  return hash_get(sym->s_attrs, cache_string(name));
}
bool symAttrTest(const cg_symbol *sym, const char *name) {
  // An attribute stored with a null value counts as absent.
  return symAttrGet(sym, name) != nullptr;
}

bool symNeedsGlobal(const cg_symbol *sym) {
  if (sym->s_refcount) return true;
  bool kept = (sym->s_flags & (SF_ABSADDR | 0x1000)) || (typeQuals(sym->s_type) & Q_VOLATILE);
  // An unreferenced symbol that is volatile or has one of the tested flags is still kept, unless
  // its space has flag 0x4; having no space at all also keeps it.
  return kept && (!sym->s_space || !(sym->s_space->v_flags & 0x4));
}

void symErrPos(const cg_symbol *sym) {
  // Static because alert_setLocation receives its address, which must stay valid after this
  // function returns. The next call overwrites the value behind that pointer.
  static unsigned line;
  line = sym ? sym->s_line : 0;
  const char *file = sym && sym->s_filename && *sym->s_filename ? sym->s_filename : nullptr;
  alert_setLocation(file, file ? &line : nullptr, nullptr, nullptr);
}

void symSetTrack(cg_symbol *sym, uint32_t value) {
  sym->s_trackval = value;
  // TR_KNOWN and TR_UNKNOWN are kept mutually exclusive. The 64-bit cast matters because
  // complementing a narrower unsigned mask would clear the upper bits of s_track.
  sym->s_track = (sym->s_track & ~(uint64_t)TR_UNKNOWN) | TR_KNOWN;
}

void symClearTrack(cg_symbol *sym) {
  sym->s_trackval = 0;
  sym->s_track = (sym->s_track & ~(uint64_t)TR_KNOWN) | TR_UNKNOWN;
}

// ---- member copies ----
namespace {
cg_symbol *copy_member(cg_symbol *var, cg_symbol *m, uint32_t depth) {
  cg_symbol *c = (cg_symbol *)xmalloc(sizeof(cg_symbol));
  *c = *m;
  // The assignment copied pointers only, so lists that belong to one object are reset or replaced
  // here. The remaining ones are still shared with the member, and listing the copy in all_syms
  // would make symInit free them twice.
  c->s_instances = nullptr;
  c->s_point = c->s_addrpoint = nullptr;
  c->s_usedby = vec_new(2);
  c->s_spacelist = vec_new(2);
  c->s_usedbyAll = nullptr;
  c->s_owner = var;
  c->s_depth = depth;
  c->s_flags |= SF_MEMBER;
  c->s_space = var->s_space;
  c->s_storage = var->s_storage;
  const char *mn = m->s_realname ? m->s_realname : m->s_basename;
  // The owner's name is already dotted when it is a copy itself, so nesting gives "v.s.x".
  c->s_basename = c->s_callname =
      cache_sprintf("%s.%s", var->s_basename ? var->s_basename : "", mn);
  member_copies.push_back(c);
  return c;
}
} // namespace

// Returns the copy of member that belongs to var, or var itself when no copy applies. The first
// request for a struct type copies all its members at once, so later requests only index by s_idx.
cg_symbol *memberInstance(cg_symbol *var, cg_symbol *member, uint32_t depth) {
  if (!var || !member) return var;
  cg_type *vt = typeNoQual(var->s_type);
  if ((var->s_flags & SF_INTERNAL) && vt && vt->t_item == T_ARRAY) return var;
  cg_type *st = member->s_struct ? typeNoQual(member->s_struct) : nullptr;
  DB_ASSERT(st);
  if (!st || !st->t_members) return var;
  auto key = std::make_pair((const void *)var, (const void *)st);
  auto it = instance_map.find(key);
  Vector *copies;
  if (it != instance_map.end()) {
    copies = it->second;
  } else {
    copies = vec_newDefault();
    instance_map.emplace(key, copies);
    if (!var->s_instances) var->s_instances = vec_newDefault();
    sym_instance *e = (sym_instance *)xmalloc(sizeof(sym_instance));
    e->tag = st->t_tag;
    e->copies = copies;
    vec_add(var->s_instances, e);
    for (uint32_t i = 0; i < vec_size(st->t_members); i++) {
      cg_symbol *m = (cg_symbol *)vec_elementAt(st->t_members, i);
      cg_symbol *c = copy_member(var, m, depth);
      vec_add(copies, c);
      cg_type *u = typeNoQual(c->s_type);
      // Array levels are peeled off so that arrays of pointers and arrays of structs are treated
      // like single ones.
      while (u && u->t_item == T_ARRAY)
        u = typeNoQual(u->t_sub);
      if (u && u->t_item == T_PTR) {
        // Every copy of a pointer member shares its targets with the
        // struct type's member, and so with the member of every other
        // object of that type.
        ptr_target *a = symTarget(c), *b = symTarget(m);
        pointGlobalAdd(a);
        pointGlobalAdd(b);
        pointAddTarget(a, b, 1);
        pointAddTarget(b, a, 1);
      }
      // A nested struct is expanded at once with the copy as its owner. Its first member only
      // serves to name the struct type. The recursion ends because a struct cannot contain itself
      // by value.
      if (u && u->t_item == T_STRUCT && u->t_members && vec_size(u->t_members))
        memberInstance(c, (cg_symbol *)vec_elementAt(u->t_members, 0), depth);
    }
  }
  DB_ASSERT(member->s_idx < vec_size(copies));
  if (member->s_idx >= vec_size(copies)) return var;
  return (cg_symbol *)vec_elementAt(copies, member->s_idx);
}

int instanceOrder(const void *a, const void *b) {
  const sym_instance *x = *(const sym_instance *const *)a, *y = *(const sym_instance *const *)b;
  // Sorting by tag serial gives an order that does not depend on addresses; entries without a tag
  // get 0 and come first.
  uint32_t sx = x->tag ? x->tag->s_serial : 0, sy = y->tag ? y->tag->s_serial : 0;
  return sx < sy ? -1 : sx > sy ? 1 : 0;
}

// The caller owns the returned vector, but its entries still belong to var. A null var gives an
// empty vector.
Vector *symInstancesSorted(const cg_symbol *var) {
  Vector *v = vec_newDefault();
  for (uint32_t i = 0; var && var->s_instances && i < vec_size(var->s_instances); i++)
    vec_add(v, vec_elementAt(var->s_instances, i));
  vec_sort(v, instanceOrder);
  return v;
}

void symSetMemberSpaces(cg_symbol *sym) {
  if (!sym || !sym->s_instances) return;
  // Marks the symbols on the current path so the recursion does not enter one again; the mark is
  // cleared on the way out.
  sym->s_flags |= SF_VISITING;
  for (uint32_t i = 0; i < vec_size(sym->s_instances); i++) {
    sym_instance *e = (sym_instance *)vec_elementAt(sym->s_instances, i);
    for (uint32_t j = 0; j < vec_size(e->copies); j++) {
      cg_symbol *c = (cg_symbol *)vec_elementAt(e->copies, j);
      c->s_space = sym->s_space;
      if (!(c->s_flags & SF_VISITING)) symSetMemberSpaces(c);
    }
  }
  sym->s_flags &= ~(uint64_t)SF_VISITING;
}

// Skips only a symbol whose walk is still in progress; a call after that walk has ended does it
// again.
void symSetMemberSpacesOnce(cg_symbol *sym) {
  if (sym && !(sym->s_flags & SF_VISITING)) symSetMemberSpaces(sym);
}

void symSyncMemberSpaces(void) {
  // Copies are made after their owners, so one walk in creation order
  // reaches nested copies after their owners took their spaces.
  for (cg_symbol *c : member_copies)
    if (c->s_owner) c->s_space = c->s_owner->s_space;
}
