// Memory spaces and variable placement.
#include "space.h"
#include "alert.h"
#include "cacheconst.h"
#include "chipinfo.h"
#include "install.h"
#include "intr.h"
#include "lex.h"
#include "memspace.h"
#include "node.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "storage.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>
#include <vector>
#ifdef QV_KOR18
#include "compat18.h"
#include "misc18.h"
#include "space18.h"
#endif

namespace {
Vector *all_spaces;
uint32_t space_serial;
varspace *sp_code, *sp_data, *sp_abs, *sp_null, *sp_stack;
std::vector<varspace *> glob_spaces, bit_spaces, section_spaces;
std::unordered_map<const cg_symbol *, uint8_t> init_lists;
std::vector<cg_symbol *> list_const, list_data, list_bss, list_nv;
Vector *vec_const, *vec_data, *vec_bss, *vec_nv; // the same lists for the writers
bool spaces_built;

// Variable order: by space number, objects whose address is not taken
// first, lower alignment first, larger first, newer first.
bool variable_before(const cg_symbol *a, const cg_symbol *b) {
  if (a->s_space && b->s_space && a->s_space->v_space != b->s_space->v_space)
    return a->s_space->v_space < b->s_space->v_space;
#ifdef QV_KOR18
  // The legacy dialect places the objects of one section together.
  if (a->s_space && b->s_space)
    if (int c = compat_cmpSections(a, b)) return c < 0;
#endif
  bool aa = a->s_track & T_ADDR, ba = b->s_track & T_ADDR;
  if (aa != ba) return !aa;
  uint32_t al = typeAlign(a->s_type), bl = typeAlign(b->s_type);
  if (al != bl) return al < bl;
  uint32_t as = typeSize(a->s_type), bs = typeSize(b->s_type);
  if (as != bs) return as > bs;
  return a->s_serial > b->s_serial;
}

Vector *list_vector(Vector **slot, std::vector<cg_symbol *> &l) {
  std::stable_sort(l.begin(), l.end(), variable_before);
  if (!*slot) *slot = vec_newDefault();
  vec_removeAll(*slot);
  for (cg_symbol *s : l)
    vec_add(*slot, s);
  return *slot;
}

varspace *define(const char *name, uint32_t unit, varspace *parent, int32_t number,
                 uint32_t flags) {
  varspace *v = (varspace *)xmalloc(sizeof(varspace));
  v->v_name = cache_string(name);
  v->v_unit = unit ? unit : 8;
  v->v_parent = parent;
  v->v_space = number;
  v->v_flags = flags;
  v->v_bank = -3;
  v->v_serial = ++space_serial;
  vec_add(all_spaces, v);
  return v;
}

int bank_of(const char *name) {
#ifdef QV_KOR18
  // The 18-series class names: COMRAM is the access bank (-1).
  int32_t b = space18_bankOfClass(name);
  return b >= -1 ? b : -3;
#endif
  const char *p = name;
  while (*p && !isdigit((unsigned char)*p))
    p++;
  if (!*p) return -3;
  int n = 0;
  while (isdigit((unsigned char)*p))
    n = n * 10 + (*p++ - '0');
  return n;
}

// The bank qualifiers bank0..bank3 ask for the classes BANK0..BANK3.
uint64_t selbits_of(const char *cls) {
  if (strncmp(cls, "BANK", 4) == 0 && isdigit((unsigned char)cls[4]) && !cls[5] && cls[4] < '4')
    return (uint64_t)Q_BANK0 << (cls[4] - '0');
  return 0;
}

bool is_bit(const cg_symbol *s) {
  return typeIsBit(s->s_type);
}
uint32_t obj_size(const cg_symbol *s) {
  return typeIsFtn(s->s_type) ? 0 : is_bit(s) ? 1 : typeSize(s->s_type);
}

void remove_space(varspace *v) {
  // Its bit space goes with it.
  for (uint32_t i = 0; i < vec_size(all_spaces);) {
    varspace *c = (varspace *)vec_elementAt(all_spaces, i);
    if (c->v_parent == v && c->v_unit < 8) {
      vec_removeAt(all_spaces, i);
      bit_spaces.erase(std::remove(bit_spaces.begin(), bit_spaces.end(), c), bit_spaces.end());
    } else {
      i++;
    }
  }
  vec_remove(all_spaces, v);
  auto drop = [v](std::vector<varspace *> &l) {
    l.erase(std::remove(l.begin(), l.end(), v), l.end());
  };
  drop(glob_spaces);
  drop(bit_spaces);
}

// Space order: children before parents, larger first, then newer first.
bool space_before(const varspace *a, const varspace *b) {
  if (a->v_rank != b->v_rank) return a->v_rank < b->v_rank;
  if (b->v_parent == a || a->v_parent == b) return a->v_parent == b;
  if (a->v_size != b->v_size) return a->v_size > b->v_size;
  return a->v_serial > b->v_serial;
}

varspace *split_copy(varspace *x, uint32_t base, uint32_t size) {
  varspace *h =
      define(cache_sprintf("%sh", x->v_name), x->v_unit, x->v_parent, x->v_space, x->v_flags | 0x8);
  h->v_bank = x->v_bank;
  h->v_selbits = x->v_selbits;
  h->v_class = x->v_class;
  h->v_base = base;
  h->v_size = size;
  h->v_hasdata = x->v_hasdata;
  return h;
}

// Cuts the absolute objects out of the data spaces they overlap.
void build_spaces(Vector *allocList) {
  if (spaces_built) return;
  spaces_built = true;
#ifdef QV_KOR18
  // The legacy dialect's absolute sections are reserved at their
  // addresses by symbols of their own, before the program's own absolute
  // objects.
  if (Vector *secs = compat_absSectionSymbols())
    for (uint32_t i = 0; i < vec_size(secs); i++)
      vec_add(allocList, vec_elementAt(secs, i));
#endif
  for (uint32_t i = 0; i < vec_size(allocList); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(allocList, i);
    if (!(s->s_flags & SF_ABSADDR) || typeIsFtn(s->s_type)) continue;
    if (typeQuals(s->s_type) & Q_CONST) {
      s->s_space = sp_code;
      continue;
    }
    uint64_t a = is_bit(s) ? s->s_absaddr / 8 : s->s_absaddr;
    uint64_t size = is_bit(s) ? 1 : typeSize(s->s_type);
    if (!size) size = 1;
    if (!s->s_space || !(s->s_space->v_flags & 0x40)) s->s_space = sp_abs;
    std::vector<varspace *> spaces;
    for (uint32_t j = 0; j < vec_size(all_spaces); j++)
      spaces.push_back((varspace *)vec_elementAt(all_spaces, j));
    for (varspace *x : spaces) {
      if (x->v_space != 1 || !x->v_class || (x->v_flags & 0x4) || !x->v_size) continue;
      if (vec_indexOf(all_spaces, x) < 0) continue; // went with its byte space
      // Bit spaces count in bits from their byte base: the object's bytes
      // are cut from them as bits.
      uint64_t f = x->v_unit < 8 ? 8 : 1;
      uint64_t lo = (uint64_t)x->v_base * f, hi = lo + x->v_size;
      uint64_t A = a * f, S = size * f;
      if (A + S <= lo || A >= hi) continue;
      if (A >= lo && is_bit(s) == (f == 8)) s->s_space = x;
      if (A <= lo && A + S >= hi) {
        remove_space(x);
        if (s->s_space == x) s->s_space = sp_abs;
      } else if (A <= lo) {
        x->v_size = (uint32_t)(hi - (A + S));
        x->v_base = (uint32_t)(a + size);
        x->v_flags |= 0x8;
      } else if (A + S < hi) {
        varspace *h = split_copy(x, (uint32_t)(a + size), (uint32_t)(hi - (A + S)));
        x->v_name = cache_sprintf("%sl", x->v_name);
        x->v_size = (uint32_t)(A - lo);
        x->v_flags |= 0x8;
        auto add_after = [&](std::vector<varspace *> &l) {
          auto it = std::find(l.begin(), l.end(), x);
          if (it != l.end()) l.insert(it + 1, h);
        };
        add_after(glob_spaces);
        add_after(bit_spaces);
      } else {
        x->v_size = (uint32_t)(A - lo);
        x->v_flags |= 0x8;
      }
    }
  }
  // A bit space lies in the byte space of its class that holds its base.
  for (varspace *b : bit_spaces) {
    varspace *p = b->v_parent;
    if (!p || (b->v_base >= p->v_base && b->v_base < p->v_base + p->v_size)) continue;
    for (uint32_t j = 0; j < vec_size(all_spaces); j++) {
      varspace *c = (varspace *)vec_elementAt(all_spaces, j);
      if (c->v_unit == 8 && c->v_class == b->v_class && b->v_base >= c->v_base &&
          b->v_base < c->v_base + c->v_size)
        b->v_parent = c;
    }
  }
  // Symbols whose space went are placed again.
  for (uint32_t i = 0; i < vec_size(allocList); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(allocList, i);
    if (s->s_space && vec_indexOf(all_spaces, s->s_space) < 0) placeSymbol(s);
  }
  // The objects completion marked for linear addressing (enhanced core
  // only) take their memory now; the allocation passes leave them there.
  // Its messages name no reading position (the reader is past the inputs).
  if (space_linearUsed) {
    alert_setLocation(nullptr, nullptr, nullptr, nullptr);
    emitAbsData();
    const char *file = node_curFile && *node_curFile ? node_curFile : nullptr;
    alert_setLocation(file, file ? &lex_curLine : nullptr, nullptr, nullptr);
  }
}

uint8_t list_of(const cg_symbol *s) {
  auto it = init_lists.find(s);
  return it == init_lists.end() ? IL_NONE : it->second;
}

varspace *section_space(cg_symbol *sym, bool *mismatch) {
  uint8_t il = list_of(sym);
  uint32_t code = il == IL_BSS ? 1 : il == IL_DATA ? 32 : il == IL_NV ? 64 : 0;
  if (!code) return nullptr;
  if (is_bit(sym)) code |= 0x80;
  for (varspace *v : section_spaces)
    if (v->v_name == sym->s_section) {
      if (v->v_seccode && v->v_seccode != code) {
        *mismatch = true;
        return nullptr;
      }
      return v;
    }
  varspace *v =
      define(sym->s_section, is_bit(sym) ? 1 : 8, nullptr, 1, 0x20 | (is_bit(sym) ? 0x2 : 0));
  vec_remove(all_spaces, v);
  vec_add(all_spaces, v);
  v->v_size = 0x8ffffff;
  // The section's psects go where the linker places the chip's general
  // data memory: the class of the RAM space (or of the first data space).
  if (varspace *ram = spaceByName("RAM"); ram && ram->v_class)
    v->v_class = ram->v_class;
  else if (!glob_spaces.empty())
    v->v_class = glob_spaces.front()->v_class;
  v->v_seccode = code;
  v->v_hasdata = code & 32;
  section_spaces.push_back(v);
  return v;
}

// The qualifier bits of the object's type that ask for a data space (near
// for the common memory, the bank qualifiers): those some data space has
// as its selecting bits and room (the bank qualifiers always count). A
// near object on a chip whose common memory is all temporaries is placed
// as any other.
uint64_t selecting_bits(const cg_symbol *sym) {
  uint64_t mask = 0xf0000ull;
  for (varspace *v : glob_spaces)
    if (v->v_size) mask |= v->v_selbits;
  return typeQuals(sym->s_type) & mask;
}

// The space for an object, or null; report false: the no-space marker.
varspace *const NO_SPACE = (varspace *)~(uintptr_t)0;
varspace *cache_place(cg_symbol *sym);

#ifdef QV_KOR18
// The spaces of the legacy dialect's absolute sections, made by their
// records while the program is read, join the spaces of globals.
void add_section_spaces(void) {
  Vector *l = vec_newDefault();
  for (varspace *v : glob_spaces)
    vec_add(l, v);
  compat_appendSectionSpaces(l);
  for (uint32_t i = (uint32_t)glob_spaces.size(); i < vec_size(l); i++)
    glob_spaces.push_back((varspace *)vec_elementAt(l, i));
  vec_destroy(l);
}

// In the legacy dialect a space of sections (an absolute section's own,
// or the class of sections) holds only the objects of its sections: the
// start-up code clears and copies it section by section, never as a
// whole, so any other object there would keep its initial garbage.
bool section_space_takes(const varspace *v, const cg_symbol *sym) {
  if (!compat18_legacyMode() || !compat_isSectionClass(v->v_name)) return true;
  return compat_symSectionSpace(sym) == v;
}
#endif

varspace *place_variable(cg_symbol *sym, bool report) {
#ifdef QV_KOR18
  add_section_spaces();
#endif
  if (sym->s_section) {
    bool mismatch = false;
    varspace *v = section_space(sym, &mismatch);
    if (mismatch) alert_numOnce(1435, sym->s_basename, sym->s_section);
    if (v) return v;
  }
  if (typeIsFtn(sym->s_type)) return nullptr;
  uint64_t sel = selecting_bits(sym);
  if ((sym->s_flags & SF_UNDEFINED) && !(sym->s_flags & SF_ABSADDR) && !sel) return nullptr;
  std::vector<varspace *> *first = nullptr, qualified;
  bool global = sym->s_storage >= ST_GLOBAL;
  if (is_bit(sym)) {
    first = &bit_spaces;
  } else if (sel && cg_opt.addrqualMode != 1) {
    for (varspace *v : glob_spaces)
      if (v->v_selbits & sel) qualified.push_back(v);
    first = &qualified;
  } else {
    first = &glob_spaces;
  }
  (void)global;
  // Linear memory takes only the objects the linear placement puts there
  // by address.
  auto may_take = [&](varspace *v) {
#ifdef QV_KOR18
    if (!section_space_takes(v, sym)) return false;
#endif
    return !(v->v_flags & 0x10) && varspaceCanHold(v, sym);
  };
  auto search = [&](std::vector<varspace *> &l) -> varspace * {
    if (sym->s_space && std::find(l.begin(), l.end(), sym->s_space) != l.end() &&
        may_take(sym->s_space))
      return sym->s_space;
    for (varspace *v : l)
      if (may_take(v)) return v;
    return nullptr;
  };
  // Without chip data classes (a run by hand without -PMS) DATA takes every
  // object, unlimited.
  if (glob_spaces.empty() && !(sym->s_flags & SF_ABSADDR)) return sp_data;
  if (varspace *v = search(*first)) return v;
  if (first == &qualified && cg_opt.addrqualMode != 4)
    if (varspace *v = search(glob_spaces)) return v;
  if (sym->s_flags & SF_ABSADDR) return sp_abs;
  if (!report) return NO_SPACE;
  uint32_t size = obj_size(sym);
  symErrPos(sym);
  alert_num(1250, (long)size, size == 1 ? "" : "s", sym->s_basename);
  return nullptr;
}

int64_t priority(const cg_symbol *s) {
  if (s->s_flags & SF_ABSADDR) return 0;
  int64_t w = obj_size(s) ? obj_size(s) : 1;
  uint64_t q = typeQuals(s->s_type);
  if (q & ~0x7ff3ull & 0xffffffull) {
    if (cg_opt.addrqualMode == 4) return std::min<int64_t>(w, 0x3fffffff) + 0x3fffffff;
    w *= 3;
  }
  if (is_bit(s)) w = 2 * w + 5;
  if (q & Q_VOLATILE) w *= 2;
  return ((list_of(s) == IL_NV ? w : w + 5) * 256);
}

bool alloc_pass(bool qualifiedOnly, bool report) {
  for (uint32_t i = 0; i < vec_size(all_spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(all_spaces, i);
    v->v_bytes = v->v_bits = v->v_nvbits = v->v_nested = 0;
  }
  std::vector<cg_symbol *> cand;
  for (auto *l : {&list_nv, &list_bss, &list_data})
    for (cg_symbol *s : *l) {
      if (s->s_flags & SF_ABSADDR) continue;
      if (s->s_flags & SF_UNDEFINED) {
        if (!selecting_bits(s)) alert_numOnceNoLine(2028, s->s_basename);
        continue;
      }
      if (qualifiedOnly && !(typeQuals(s->s_type) & Q_PLACING)) continue;
      cand.push_back(s);
    }
  std::stable_sort(cand.begin(), cand.end(), [](const cg_symbol *a, const cg_symbol *b) {
    int64_t pa = priority(a), pb = priority(b);
    if (pa != pb) return pa > pb;
    return a->s_serial < b->s_serial;
  });
  bool all = true;
  for (cg_symbol *s : cand) {
    if (strncmp(s->s_basename, "___BTEMP", 8) == 0) continue;
    varspace *v = place_variable(s, report);
    if (v == NO_SPACE) return false;
    if (!v) {
      all = false;
      continue;
    }
    s->s_space = v;
    if (is_bit(s))
      (list_of(s) == IL_NV ? v->v_nvbits : v->v_bits)++;
    else
      v->v_bytes += obj_size(s);
  }
  // Nested usage: each parent counts what its children hold, the deepest
  // spaces first.
  std::vector<std::pair<int, varspace *>> byDepth;
  for (uint32_t i = 0; i < vec_size(all_spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(all_spaces, i);
    int d = 0;
    for (varspace *p = v->v_parent; p && d < 64; p = p->v_parent)
      d++;
    byDepth.emplace_back(-d, v);
  }
  std::stable_sort(byDepth.begin(), byDepth.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  for (auto &e : byDepth)
    if (e.second->v_parent) e.second->v_parent->v_nested += varspaceUsed(e.second);
  return all;
}
} // namespace

void spacesInit(mem_space *chipSpaces) {
  all_spaces = vec_newDefault();
  space_serial = 0;
  glob_spaces.clear();
  bit_spaces.clear();
  section_spaces.clear();
  init_lists.clear();
  list_const.clear();
  list_data.clear();
  list_bss.clear();
  list_nv.clear();
  vec_const = vec_data = vec_bss = vec_nv = nullptr;
  spaces_built = false;
  sp_code = define("CODE", 8, nullptr, 0, 0);
  sp_data = define("DATA", 8, nullptr, 1, 0);
  sp_abs = define("ABS", 8, nullptr, 1, 0x40);
  sp_null = define("NULL", 8, nullptr, -1, 0);
  sp_stack = define("STACK", 8, sp_data, 1, 0);
  std::vector<varspace *> eeprom, far;
  for (mem_space *ms = chipSpaces; ms; ms = ms->next) {
    for (mem_class *c = ms->classes; c; c = c->next) {
      int n = 0;
      for (discrete_range *r = c->ranges; r; r = r->next, n++) {
        const char *name = n ? cache_sprintf("%s_%d", c->name, n) : c->name;
        if (spaceByName(name)) continue;
        bool data = ms->number == 1;
        varspace *v =
            define(name, 8, data ? sp_data : nullptr, (int32_t)ms->number, data ? 0x1 : 0);
        v->v_base = r->lo;
        v->v_size = r->hi - r->lo + 1;
        v->v_bank = bank_of(c->name);
        v->v_class = c;
        v->v_selbits = selbits_of(c->name);
        // The data EEPROM has a data descriptor too: its initialised objects
        // are written with their values in its psect (the EEPROM range of
        // the hex), never copied at start-up.
        v->v_hasdata = data || ms->number == 3;
        if (ms->number == 3) eeprom.push_back(v);
#ifdef QV_KOR18
        // The far RAM (off-chip memory in the program-memory space) is
        // bank -4 and takes the far-qualified objects (spaceAcceptsVar),
        // offered after the other spaces.  Its initialised objects are
        // written with their values in its data psect, never copied at
        // start-up (warning 1408 there).
        if (space18_bankOfClass(c->name) == -4) {
          v->v_bank = -4;
          v->v_hasdata = true;
          far.push_back(v);
        }
#endif
        if (!data) continue;
        glob_spaces.push_back(v);
        varspace *b = define(cache_sprintf("BIT%s", name), 1, v, (int32_t)ms->number, 0x2 | 0x1);
        b->v_base = v->v_base;
        b->v_size = v->v_size * 8;
        b->v_bank = v->v_bank;
        b->v_class = c;
        b->v_selbits = v->v_selbits;
        b->v_hasdata = true;
        bit_spaces.push_back(b);
      }
    }
  }
  std::stable_sort(glob_spaces.begin(), glob_spaces.end(), space_before);
  // The data EEPROM takes the eeprom-qualified objects (and only those:
  // spaceAcceptsVar), read and written through the helpers; after the
  // data spaces, which keep their order.
  glob_spaces.insert(glob_spaces.end(), eeprom.begin(), eeprom.end());
#ifdef QV_KOR18
  glob_spaces.insert(glob_spaces.end(), far.begin(), far.end());
#endif
  std::stable_sort(bit_spaces.begin(), bit_spaces.end(), space_before);
  cacheconst_hook.placeVariable = cache_place;
  cacheconst_hook.moveToData = symMoveToDataList;
}

Vector *spaceAll(void) {
  return all_spaces;
}

varspace *spaceByName(const char *name) {
  for (uint32_t i = 0; i < vec_size(all_spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(all_spaces, i);
    if (strcmp(v->v_name, name) == 0) return v;
  }
  return nullptr;
}

uint32_t varspaceUsed(const varspace *v) {
  return v->v_bytes + v->v_nested + (v->v_bits + 7) / 8 + (v->v_nvbits + 7) / 8;
}

uint8_t symInitList(const cg_symbol *sym) {
  return list_of(sym);
}

namespace {
std::vector<cg_symbol *> *list_for(uint8_t il) {
  switch (il) {
  case IL_CONST:
    return &list_const;
  case IL_DATA:
    return &list_data;
  case IL_BSS:
    return &list_bss;
  case IL_NV:
    return &list_nv;
  default:
    return nullptr;
  }
}

// The RAM space a const object would take as initialised data.
varspace *cache_place(cg_symbol *sym) {
  uint8_t il = list_of(sym);
  init_lists[sym] = IL_DATA;
  varspace *v = place_variable(sym, false);
  init_lists[sym] = il;
  return v == NO_SPACE || (v && v->v_space != 1) ? nullptr : v;
}
} // namespace

void symSetInitList(cg_symbol *sym, uint8_t list) {
  if (std::vector<cg_symbol *> *from = list_for(list_of(sym)))
    from->erase(std::remove(from->begin(), from->end(), sym), from->end());
  if (std::vector<cg_symbol *> *to = list_for(list)) {
    to->push_back(sym);
    init_lists[sym] = list;
  } else {
    init_lists.erase(sym);
  }
}

void symMoveToDataList(cg_symbol *sym) {
  symSetInitList(sym, IL_DATA);
}

varspace *placeVariable(cg_symbol *sym, bool report) {
  return place_variable(sym, report);
}

varspace *spaceNoSpace(void) {
  return NO_SPACE;
}

bool varspaceCanHold(const varspace *v, cg_symbol *sym) {
  if (!v || v == NO_SPACE) return false;
  if (!spaceAcceptsVar(v, sym)) return false;
  // Special-function registers hold only the objects declared there.
  if ((v->v_flags & 0x4) && !(sym->s_flags & SF_ABSADDR)) return false;
  uint32_t s = obj_size(sym);
  if ((sym->s_flags & SF_ABSADDR) && !typeIsFtn(sym->s_type) && !(v->v_flags & 0x40)) return false;
  if (list_of(sym) == IL_DATA && !v->v_hasdata) return false;
  if (is_bit(sym)) {
    if (!(v->v_flags & 0x2)) return false;
    uint32_t bits = list_of(sym) == IL_NV ? v->v_nvbits : v->v_bits;
    if (bits % 8) return true; // a started byte has room
  } else if (v->v_unit < 8) {
    return false;
  }
  if (v->v_size == 0) return false;
  // A bit space counts its size in bits; a new bit needs one more byte.
  uint64_t cap = is_bit(sym) ? v->v_size / 8 : v->v_size;
  if (varspaceUsed(v) + (uint64_t)s > cap) return false;
  for (const varspace *p = v->v_parent; p; p = p->v_parent)
    if (p->v_size && varspaceUsed(p) + (uint64_t)s > p->v_size) return false;
  return true;
}

void placeSymbol(cg_symbol *sym) {
  const cg_symbol *fn = sym->s_owner;
  while (fn && !typeIsFtn(fn->s_type))
    fn = fn->s_owner;
  bool constObj = sym->s_storage >= ST_GLOBAL && (typeQuals(sym->s_type) & Q_CONST);
  if (typeIsFtn(sym->s_type)) {
#ifdef QV_KOR18
    misc18_farFunction(sym); // placed as a plain function
#endif
    sym->s_space = nullptr;
    return;
  }
  if (fn && (fn->s_track & TR_STACK) && (sym->s_storage == ST_AUTO || sym->s_storage == ST_PARAM)) {
    sym->s_space = sp_stack;
    return;
  }
  if (constObj) {
    sym->s_space = sp_code;
    return;
  }
  varspace *v = place_variable(sym, false);
  sym->s_space = v == NO_SPACE ? nullptr : v;
}

bool space_absSeen, space_sectionsUsed, space_linearUsed;

namespace {
// The range [a, a + n) of a space's units (bit spaces count bits from
// their byte base).
bool space_holds(const varspace *v, uint64_t a, uint64_t n) {
  uint64_t lo = v->v_unit < 8 ? (uint64_t)v->v_base * 8 : v->v_base;
  return a >= lo && a + n <= lo + v->v_size;
}

bool in_include_dir(const cg_symbol *sym) {
  const char *dir = reg_path_mods(REG_INCLUDE);
  if (!dir || !*dir || !sym->s_filename) return false;
  size_t n = strlen(dir);
  return strncmp(sym->s_filename, dir, n) == 0 && (sym->s_filename[n] == '/' || dir[n - 1] == '/');
}

// Linear access is judged against the banked data spaces.
bool banked_space_exists(void) {
  for (uint32_t i = 0; i < vec_size(all_spaces); i++) {
    const varspace *v = (const varspace *)vec_elementAt(all_spaces, i);
    if (v->v_space == 1 && v->v_unit == 8 && v->v_bank >= 0 && v->v_size) return true;
  }
  return false;
}

#ifdef QV_KOR18
bool bytes_in_data_spaces(uint64_t at, uint64_t size) {
  for (uint64_t a = at; a < at + size; a++) {
    bool found = false;
    for (uint32_t i = 0; i < vec_size(all_spaces) && !found; i++) {
      const varspace *v = (const varspace *)vec_elementAt(all_spaces, i);
      found = v->v_space == 1 && v->v_unit == 8 && v->v_size && space_holds(v, a, 1);
    }
    if (!found) return false;
  }
  return true;
}
#endif

// An absolute data object takes the first data space holding it.
void place_absolute(cg_symbol *sym) {
  bool bit = is_bit(sym);
  uint64_t a = bit ? sym->s_absaddr / 8 : sym->s_absaddr;
  uint64_t size = bit ? 1 : typeSize(sym->s_type);
  if (btemp.size && a >= btemp.base && a < (uint64_t)btemp.base + btemp.size)
    alert_numOnce(2084, symGetName(sym));
  if (a >= 0x2000 && type_chip) {
    uint64_t banked = chip_linearToBanked(type_chip, (uint32_t)a);
    sym->s_absaddr = bit ? banked * 8 + (sym->s_absaddr & 7) : banked;
  }
  uint64_t at = sym->s_absaddr;
  for (uint32_t i = 0; i < vec_size(all_spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(all_spaces, i);
    if (v->v_space != 1 || (bit ? v->v_unit != 1 : v->v_unit <= 1) || !v->v_size) continue;
    if (!space_holds(v, at, bit ? 1 : size)) continue;
    sym->s_space = v;
    if (v->v_flags & 0x4) sym->s_flags |= SF_VOLACCESS;
    return;
  }
  // ABS, the fall-back of absolute objects, is no data space of the chip.
  if (sym->s_space && sym->s_space->v_space == 1 && sym->s_space != sp_abs) return;
  if (sym->s_flags & SF_INTERNAL) {
    sym->s_space = sp_data;
    return;
  }
#ifdef QV_KOR18
  // On the 18-series cores an object whose bytes lie in two banks is
  // reached a byte at a time: it lies in data memory when each of its bytes
  // lies in a data space.
  if (!bit && size > 1 && bytes_in_data_spaces(at, size)) {
    sym->s_space = sp_data;
    return;
  }
#endif
  if (in_include_dir(sym) || glob_spaces.empty()) return;
  symErrPos(sym);
  alert_numOnce(1262, symGetName(sym), "data");
  // Back to the reading position.
  const char *file = node_curFile && *node_curFile ? node_curFile : nullptr;
  alert_setLocation(file, file ? &lex_curLine : nullptr, nullptr, nullptr);
}
} // namespace

void symComplete(cg_symbol *sym) {
  if (!sym) return;
  if (typeIsFtn(sym->s_type)) {
    // Interrupt qualifiers and specification, once the attributes are in.
    setupInterruptFunc(sym);
    return;
  }
  bool localStatic = sym->s_storage == ST_STATIC && sym->s_level >= 2 && sym->s_owner;
  // A bit auto of a compiled-stack function was placed in a bit space (its
  // offset there counts bits); the software stack of a reentrant function
  // holds bytes only.
  if (sym->s_storage == ST_AUTO && typeIsBit(sym->s_type) && sym->s_space == sp_stack)
    alert_numOnce(698);
  if ((localStatic || sym->s_storage == ST_AUTO) && symAttrTest(sym, "__address__"))
    alert_num(1457, symCName(sym));
#ifdef QV_KOR18
  // The 18-series build ignores far before near on a local static (a
  // symbol is completed once, so the message comes once).
  if (localStatic && (typeQuals(sym->s_type) & Q_FAR)) {
    alert_num(1324, "far");
    sym->s_type = typeQualify(typeNoQual(sym->s_type), typeQuals(sym->s_type) & ~(uint64_t)Q_FAR);
  }
#endif
  if (localStatic && (typeQuals(sym->s_type) & Q_NEAR)) {
    alert_numOnce(1324, "near");
    sym->s_type = typeQualify(typeNoQual(sym->s_type), typeQuals(sym->s_type) & ~(uint64_t)Q_NEAR);
  }
  bool absolute = sym->s_flags & SF_ABSADDR;
  if (sym->s_space && sym->s_space->v_space == 0) {
    const cg_symbol *owner = (sym->s_flags & SF_MEMBER) ? sym->s_owner : nullptr;
    if (absolute || (owner && (owner->s_flags & SF_ABSADDR))) {
      sym->s_flags |= SF_VOLACCESS;
      space_absSeen = true;
      if (sym->s_absaddr && type_chip && type_chip->romsize && sym->s_absaddr >= type_chip->romsize)
        alert_numOnce(1262, symGetName(sym), "code");
    } else if (sym->s_section) {
      space_sectionsUsed = true;
    }
  }
  if (sym->s_storage >= ST_GLOBAL && (typeQuals(sym->s_type) & Q_CONST)) {
    sym->s_space = sp_code;
    return;
  }
  if (hasEnhancedCore() && banked_space_exists() && needsLinearAccess(sym)) {
    // Placed later in linear memory (the writer's linear placement).
    if (absolute) {
      sym->s_flags = (sym->s_flags & ~(uint64_t)SF_ABSADDR) | SF_DYNABSADDR;
      if (sym->s_absaddr < 0x2000 && type_chip)
        sym->s_absaddr = chip_bankedToLinear(type_chip, (uint32_t)sym->s_absaddr);
    }
    sym->s_flags |= SF_LINEARACCESS;
    space_linearUsed = true;
    return;
  }
  if (absolute) place_absolute(sym);
}

void placeVariables(Vector *allocList) {
  build_spaces(allocList);
  // The lists keep what earlier calls sorted into them: each object is
  // queued once.
  for (uint32_t i = 0; i < vec_size(allocList); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(allocList, i);
    if (s->s_storage < ST_GLOBAL || typeIsFtn(s->s_type)) continue;
    uint64_t q = typeQuals(s->s_type);
    bool hasInit = s->s_init || (s->s_initlist && vec_size(s->s_initlist));
    uint8_t il;
    if (q & Q_CONST) {
      if (!hasInit && !(s->s_flags & (SF_UNDEFINED | SF_ABSADDR))) alert_num(746, symCName(s));
      il = IL_CONST;
      if (!s->s_space) s->s_space = sp_code;
      list_const.push_back(s);
    } else if (hasInit) {
      il = IL_DATA;
      list_data.push_back(s);
    } else if (!(q & Q_PERSISTENT) && !symAttrTest(s, "__noload__")) {
      il = IL_BSS;
      list_bss.push_back(s);
      // Cleared at start-up: the pointer may hold the null pointer.
      if (!pointGraphCompleted && typeIsPtr(s->s_type))
        pointAddTargetAt(symTarget(s), 1, symTarget(addrTargetSym(s->s_type, nullptr, 0, true)), 0);
    } else {
      il = IL_NV;
      list_nv.push_back(s);
    }
    init_lists[s] = il;
  }
  vec_removeAll(allocList);
  list_vector(&vec_const, list_const);
  list_vector(&vec_data, list_data);
  list_vector(&vec_bss, list_bss);
  list_vector(&vec_nv, list_nv);
}

Vector *dataList(void) {
  return list_vector(&vec_data, list_data);
}
Vector *constList(void) {
  return list_vector(&vec_const, list_const);
}
Vector *bssList(void) {
  return list_vector(&vec_bss, list_bss);
}
Vector *persistList(void) {
  return list_vector(&vec_nv, list_nv);
}
varspace *spaceAbs(void) {
  return sp_abs;
}
varspace *spaceDefine(const char *name, uint32_t unit, varspace *parent, int32_t number,
                      uint32_t flags) {
  return define(name, unit, parent, number, flags);
}
bool symInIncludeDir(const cg_symbol *sym) {
  return sym && in_include_dir(sym);
}

void allocGlobals(bool qualifiedOnly) {
  if (!alloc_pass(qualifiedOnly, false)) alloc_pass(qualifiedOnly, true);
}
