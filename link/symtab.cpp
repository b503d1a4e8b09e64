// The linker's symbol table: 47629 open-addressed slots whose order the
// outputs show, module tables of local psects and symbols, the SYM,
// SIGNAT, DABS and space-limit handlers, and the source-line list.
//
// Finding an entry and finding a free slot are constant time: an index on
// (kind, name) gives the slot, and a next-free forest (path-compressed)
// gives the slot linear probing would reach, so the slot order is exactly
// that of probing from the name's hash.
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

#include "alert.h"
#include "debug.h"
#include "install.h"
#include "link.h"
#include "osdep.h"
#include "strcache.h"

// Keeps the linker's symbols and fills them from object records. Global names live in the slot
// table, while a module's local psects and, in newer object formats, its local symbols live in
// that module's own tables, which are searched first. Records are handled once per pass: pass 0
// enters and defines names, pass 1 defines them again with settled values and gathers source
// lines, and pass 2 writes the locals. sym_enter finds or creates entries, sym_define gives them
// values, and together they keep nundef in step with the T_EXTERN entries. sym_init has to run
// before the first entry.
int32_t nundef;
uint32_t sym_serial;
std::vector<link_psect *> psect_list;
std::vector<link_line> lines;
std::vector<link_dabs> dabs_list;
std::vector<std::pair<uint8_t, uint32_t>> space_limits;
const char *cur_source;

namespace {

link_symbol *slots[SYM_SLOTS];
uint32_t nextfree[SYM_SLOTS + 1]; // union-find: the first free slot at or after i
std::unordered_map<std::string_view, uint32_t> slot_index[4]; // by kind, over pooled names
uint32_t used_slots;
std::unordered_map<std::string, size_t> dabs_index;
std::unordered_set<std::string> line_keys;

// Adds each character shifted left by its position modulo 16, wrapping at 32 bits. "ab" gives 97 +
// 196 = 293 and so starts at slot 293. The cast to unsigned keeps characters above 127 from being
// sign-extended; changing this function would change the slot order.
uint32_t name_hash(const char *name) {
  uint32_t h = 0;
  for (unsigned i = 0; name[i]; i++)
    h += (uint32_t)(uint8_t)name[i] << (i % 16);
  return h % SYM_SLOTS;
}

uint32_t find_free(uint32_t i) {
  uint32_t root = i;
  while (nextfree[root] != root)
    root = nextfree[root];
  // The second walk points each entry on the way straight at the root. With 5 leading to 6 and 6
  // to 7, find_free(5) returns 7 and leaves 5 leading to 7.
  while (nextfree[i] != root) {
    uint32_t n = nextfree[i];
    nextfree[i] = root;
    i = n;
  }
  return root;
}

// The free slot linear probing from h reaches.
uint32_t take_slot(uint32_t h) {
  if (used_slots >= SYM_SLOTS) alert_numNoLine(434, (int)SYM_SLOTS);
  uint32_t s = find_free(h);
  // SYM_SLOTS is the sentinel for nothing free up to the end, so the search wraps to slot 0 as
  // probing would.
  if (s == SYM_SLOTS) s = find_free(0);
  // Joins the taken slot to its successor. Slots are not given back, which is what lets the forest
  // only ever merge.
  nextfree[s] = s + 1;
  used_slots++;
  return s;
}

link_symbol *new_entry(const char *name, uint32_t flags) {
  link_symbol *s = new link_symbol();
  s->name = link_name(name);
  s->flags = flags;
  s->serial = ++sym_serial;
  s->file = cur_input;
  s->module = cur_module;
  // Psects and classes carry placement data. The memo is dropped because the new entry may be a
  // better match for the remembered name.
  if (flags & (SY_PSECT | SY_CLASS)) {
    s->ps = psect_new(s);
    sym_forgetPsect();
  }
  return s;
}

void count_undef(const link_symbol *s) {
  nundef++;
  if (opt.trace >= 3) fprintf(stderr, "nundef++: %s\n", s->name);
}

void uncount_undef(const link_symbol *s) {
  DB_ASSERT(nundef > 0);
  if (nundef > 0) nundef--;
  if (opt.trace >= 3) fprintf(stderr, "nundef-- == %d: %s\n", nundef, s->name);
}

link_symbol *global_find(const char *name, uint32_t kind) {
  // The kind is held in bits 14 and 15, so the shift gives an index from 0 to 3, and one name can
  // exist separately as a symbol, a psect and a class.
  auto &idx = slot_index[kind >> 14];
  auto it = idx.find(name);
  return it == idx.end() ? nullptr : slots[it->second];
}

link_symbol *local_find(std::unordered_map<std::string_view, link_symbol *> &idx,
                        const char *name) {
  auto it = idx.find(name);
  return it == idx.end() ? nullptr : it->second;
}

bool version3(void) {
  return obj_major >= 3;
}

} // namespace

void sym_init(void) {
  for (auto &idx : slot_index)
    idx.reserve(1 << 16);
  // Each slot starts as its own root, the sentinel at SYM_SLOTS included. Left at zero, each
  // search would lead to slot 0.
  for (uint32_t i = 0; i <= SYM_SLOTS; i++)
    nextfree[i] = i;
}

link_symbol *sym_slot(uint32_t i) {
  return i < SYM_SLOTS ? slots[i] : nullptr;
}

link_symbol *sym_lookup(const char *name, uint32_t kind) {
  if (link_module *m = cur_mod()) {
    if (kind == SY_PSECT) {
      if (link_symbol *s = local_find(m->lpsect_index, name)) return s->psect ? s->psect : s;
    } else if (kind == 0) {
      if (link_symbol *s = local_find(m->lsym_index, name)) return s;
    }
  }
  return global_find(name, kind);
}

// Finds or creates an entry of the kind in flags. A local psect found in the module wins even when
// the flags ask for a global one, and a merged psect is answered by the one it went into.
link_symbol *sym_enter(const char *name, uint32_t flags) {
  uint32_t kind = flags & SY_KIND;
  if (link_module *m = cur_mod()) {
    if (kind == SY_PSECT) {
      if (link_symbol *s = local_find(m->lpsect_index, name)) return s->psect ? s->psect : s;
      if (!(flags & SY_GLOBAL)) {
        link_symbol *s = new_entry(name, flags);
        m->lpsects.push_back(s);
        m->lpsect_index[s->name] = s;
        return s;
      }
    } else if (kind == 0 && version3()) {
      if (link_symbol *s = local_find(m->lsym_index, name)) return s;
      if (!(flags & SY_GLOBAL)) {
        link_symbol *s = new_entry(name, flags);
        m->lsyms.push_back(s);
        m->lsym_index[s->name] = s;
        if (sym_type(s) == T_EXTERN) count_undef(s);
        return s;
      }
    }
  }
  if (link_symbol *s = global_find(name, kind)) {
    // The mask leaves out the low four type bits, so entering a name again can add flags but
    // cannot turn a definition back into a reference.
    s->flags |= flags & 0xFFF0;
    if (kind == SY_PSECT && s->psect) return s->psect;
    return s;
  }
  uint32_t slot = take_slot(name_hash(name));
  // A new plain symbol starts as T_EXTERN whatever type was asked for, and is counted undefined.
  // sym_define relies on this: it sees T_EXTERN, takes the symbol off the count and sets the real
  // type.
  uint32_t type = kind ? (flags & SY_TYPE) : (uint32_t)T_EXTERN;
  link_symbol *s = new_entry(name, (flags & 0xFFF0) | type);
  slots[slot] = s;
  // The key views the pooled s->name, not the caller's string, which may not live as long as the
  // index.
  slot_index[kind >> 14][s->name] = slot;
  if (!kind) count_undef(s);
  return s;
}

// The last psect found: SYM entries name the same psect again and again.
// Any new psect entry, and every new object, forgets it.
static struct PsectMemo {
  // Part of the key, because the same name can mean a different local psect in another module.
  const link_module *mod = nullptr;
  std::string name;
  link_symbol *found = nullptr;
} psect_memo;

void sym_forgetPsect(void) {
  psect_memo.found = nullptr;
}

static link_symbol *find_psect(const char *name);

link_symbol *sym_findPsect(const char *name) {
  link_module *m = cur_mod();
  if (psect_memo.found && psect_memo.mod == m && psect_memo.name == name) return psect_memo.found;
  link_symbol *s = find_psect(name);
  // Filled in after the search, because find_psect may create the psect and new_entry then clears
  // the memo.
  psect_memo.mod = m;
  psect_memo.name = name;
  psect_memo.found = s;
  return s;
}

static link_symbol *find_psect(const char *name) {
  if (link_module *m = cur_mod())
    if (link_symbol *s = local_find(m->lpsect_index, name)) return s->psect ? s->psect : s;
  link_symbol *s = global_find(name, SY_PSECT);
  if (s) return s->psect ? s->psect : s;
  // The psect with the empty name is the absolute psect.
  return sym_enter(name, SY_PSECT | SY_GLOBAL | (*name ? 0 : SY_ABS | SY_OVRLD));
}

link_symbol *abs_psect(void) {
  return sym_findPsect("");
}

// Gives a name its value and psect. Two commons are merged, repeated definitions are ignored or
// reported, and what is left falls through to the assignments at the end. For T_REDIRECT the psect
// argument is the target symbol.
void sym_define(const char *name, link_symbol *psect, uint32_t value, uint32_t flags) {
  unsigned t = flags & SY_TYPE;
  link_symbol *s = sym_enter(name, flags);
  s->flags |= flags & 0xFFF0;
  unsigned st = sym_type(s);
  if (t == T_COMM && st == T_COMM) {
    // The largest common wins: values 4 and 10 leave 10, in either order. The first common does
    // not get here, as its fresh entry is still T_EXTERN.
    if (value > s->value) s->value = value;
    if (!s->psect)
      s->psect = psect;
    else if (s->psect != psect)
      alert_num(481, s->name);
    return;
  }
  // By pass 1 the types already show the definitions of pass 0, so the type cannot tell a
  // duplicate from the same definition seen again; the mark set at the end of this function can.
  bool defined = pass == 1 ? (s->marks & MK_DEFINED1) != 0 : (st != T_COMM && st != T_EXTERN);
  // A new module local already has its final type from sym_enter. It must not count as a
  // duplicate, or it would never receive its value.
  if (defined && ((s->flags & SY_GLOBAL) || st != t)) {
    if (!(s->flags & SY_GLOBAL) || t == T_COMM) return;
    // Repeating the same value in the same absolute overlaid psect is accepted as one definition.
    if (s->value == value && s->psect == psect && psect &&
        (psect->flags & (SY_OVRLD | SY_ABS)) == (SY_OVRLD | SY_ABS))
      return;
    if (!s->reported482) {
      s->reported482 = true;
      alert_num(482, s->name, sym_modname(s));
    }
    return;
  }
  if (st == T_EXTERN) {
    uncount_undef(s);
    if (!(flags & SY_GLOBAL)) s->flags &= ~SY_GLOBAL;
  }
  s->value = value;
  s->psect = psect;
  // Record values are relative to the current module's part of the psect, which starts at ps_base:
  // value 6 with ps_base 0x30 becomes 0x36. Parts of an overlaid psect share one start, and the
  // values of commons and redirects are not psect offsets, so these stay unchanged.
  if (t != T_COMM && t != T_REDIRECT && psect && psect->ps && !(psect->flags & SY_OVRLD))
    s->value += psect->ps->ps_base;
  s->flags = (s->flags & ~SY_TYPE) | t;
  s->file = cur_input;
  s->module = cur_module;
  if (pass == 1) s->marks |= MK_DEFINED1;
}

// ---- SYM records ----

namespace {

struct SymEntry {
  uint32_t value;
  uint16_t flags;
  // In a T_REDIRECT entry psname is the target symbol, and in a T_LINENO entry name is the line
  // number in decimal text.
  const char *psname, *name;
};

// Calls fn for each whole entry; a cut entry is 502 and ends the record.
template <class F> void for_each_sym(F fn) {
  BodyReader r = body_reader();
  while (r.more()) {
    SymEntry e;
    e.value = r.u32();
    e.flags = r.u16();
    e.psname = r.name();
    e.name = r.name();
    if (!body_check(r, "SYM")) return;
    fn(e);
  }
}

// The entry's value in bytes (units times the psect's delta).
uint32_t byte_value(const SymEntry &e, link_symbol *ps) {
  // Without a psect or with a zero delta the value is taken as bytes already; otherwise 0x10 with
  // delta 2 becomes 0x20.
  uint32_t d = ps && ps->ps ? ps->ps->ps_delta : 0;
  return d ? e.value * d : e.value;
}

void define_entry(const SymEntry &e) {
  unsigned t = e.flags & SY_TYPE;
  bool global = e.flags & SY_GLOBAL;
  switch (t) {
  case T_PLAIN:
    // Plain locals are not entered in the table; dosym2 writes them straight from the record.
    if (global) {
      link_symbol *ps = sym_findPsect(e.psname);
      sym_define(e.name, ps, byte_value(e, ps), e.flags);
    }
    break;
  case T_STACK:
  case T_REG:
    if (global) alert_num(483, e.name);
    break;
  case T_COMM: {
    link_symbol *ps = sym_findPsect(e.psname);
    sym_define(e.name, ps, e.value, e.flags);
    break;
  }
  case T_LOCAL: {
    link_symbol *ps = sym_findPsect(e.psname);
    // Stored as T_PLAIN, so later code need not know the type T_LOCAL.
    sym_define(e.name, ps, byte_value(e, ps), (e.flags & ~SY_TYPE) | T_PLAIN);
    break;
  }
  case T_REDIRECT:
    if (global) {
      link_symbol *target = sym_enter(e.psname, SY_GLOBAL);
      // A target that is still undefined has no psect, so the offset stays unscaled until the
      // entry is defined again in pass 1.
      uint32_t d = target->psect && target->psect->ps ? target->psect->ps->ps_delta : 0;
      sym_define(e.name, target, d ? e.value * d : e.value, e.flags);
    }
    break;
  case T_LINENO:
  case T_FILNAM:
  case T_EXTERN:
    break;
  default:
    alert_num(515, t);
    break;
  }
}

} // namespace

const char *resolve_source(const char *name, uint32_t value) {
  // Pooled first, so the result stays valid after the record buffer is reused.
  name = link_name(name);
  // A zero value marks a name to be kept as written. Otherwise the sources directory is tried, and
  // its path is used only if the file exists there.
  if (!value || osdep_isAbsPath(name)) return name;
  const char *dir = reg_path_mods(REG_SOURCES);
  if (!dir) return name;
  const char *joined = cache_pathJoin(dir, name);
  struct stat st;
  return stat(joined, &st) == 0 ? joined : name;
}

void dosym0(void) {
  for_each_sym([](const SymEntry &e) {
    unsigned t = e.flags & SY_TYPE;
    if ((t == T_LINENO || t == T_FILNAM) && (e.flags & SY_GLOBAL)) alert_num(483, e.name);
    // Entering the reference is enough: an unknown name becomes T_EXTERN and raises nundef until
    // something defines it.
    if (t == T_EXTERN)
      sym_enter(e.name, e.flags);
    else
      define_entry(e);
  });
}

void dosym1(void) {
  for_each_sym([](const SymEntry &e) {
    unsigned t = e.flags & SY_TYPE;
    if (t == T_FILNAM) {
      // Applies to the T_LINENO entries that follow, so the order of entries matters. Line entries
      // with no file name set are dropped.
      cur_source = resolve_source(e.name, e.value);
      return;
    }
    if (t == T_LINENO) {
      if (e.flags & SY_GLOBAL) alert_num(483, e.name);
      if (!cur_source) return;
      link_symbol *ps = sym_findPsect(e.psname);
      link_psect *p = ps->ps;
      uint32_t d = ps_delta(p);
      // The offset is kept in units of the psect's delta: value 8 with delta 2 and ps_base 0x20
      // gives (16 + 32) / 2 = 24.
      link_line l{(uint32_t)strtoul(e.name, nullptr, 10), ps, (byte_value(e, ps) + p->ps_base) / d,
                  cur_source, cur_name};
      std::string key =
          cache_sprintf("%s\n%u\n%s\n%u\n%u", l.filename, l.lineno, l.infile, l.offset, ps->serial);
      // The key covers file, line, object, offset and psect, so a line repeated at the same place
      // is listed once.
      if (line_keys.insert(key).second) lines.push_back(l);
      return;
    }
    if (t == T_EXTERN) return;
    define_entry(e);
  });
}

bool hidden_label(const char *name) {
  // One letter of the set followed by digits only: "l12" is hidden, "l" and "l1a" are not. The
  // empty name is tested first because strchr would match its terminator.
  if (!name[0] || !strchr("klfLSuh", name[0]) || !name[1]) return false;
  for (const char *p = name + 1; *p; p++)
    if (*p < '0' || *p > '9') return false;
  return true;
}

void write_local(link_symbol s) {
  if (opt.nolocals || opt.nosyms) return;
  if (opt.nolabels && hidden_label(s.name)) return;
  write_symline(s);
}

void dosym2(void) {
  for_each_sym([](const SymEntry &e) {
    unsigned t = e.flags & SY_TYPE;
    if (t > T_REDIRECT) {
      alert_num(515, t);
      return;
    }
    bool plain_local = t == T_PLAIN && !(e.flags & SY_GLOBAL);
    // Only entries that define_entry did not put in the table go on; the rest would otherwise be
    // written twice.
    if (!plain_local && t != T_LINENO && t != T_FILNAM && t != T_STACK && t != T_REG) return;
    link_symbol s = {};
    s.name = e.name;
    s.flags = e.flags;
    s.file = cur_input;
    s.module = cur_module;
    s.value = e.value;
    if (t != T_FILNAM) {
      link_symbol *ps = sym_findPsect(e.psname);
      s.psect = ps;
      // Stack and register values are not addresses, so no base is added. For the others, value 4
      // with ps_base 0x20 and ps_link 0x1000 gives 0x1024.
      if (t != T_STACK && t != T_REG) {
        link_psect *p = ps->ps;
        s.value = byte_value(e, ps);
        if (!(ps->flags & SY_OVRLD)) s.value += p->ps_base;
        if (!opt.reloc_out && !(ps->flags & SY_ABS)) s.value += p->ps_link;
      }
    }
    if ((t == T_PLAIN || t == T_LINENO || t == T_FILNAM) && e.value)
      s.name = resolve_source(s.name, e.value);
    write_local(s);
  });
}

void dofile2(void) {
  link_module *m = cur_mod();
  if (!m) return;
  for (link_symbol *ls : m->lsyms) {
    if (sym_type(ls) == T_EXTERN) continue;
    // Works on a copy, so the module's entry keeps its unplaced value.
    link_symbol s = *ls;
    // Does for locals what place_results does for the slot table, whose walk does not reach module
    // tables.
    if (s.psect && sym_isPsect(s.psect) && s.psect->psect) {
      s.value += s.psect->ps->ps_link;
      s.psect = s.psect->psect;
    }
    if (s.psect && s.psect->ps && !opt.reloc_out && !(s.psect->flags & SY_ABS))
      s.value += s.psect->ps->ps_link;
    write_local(s);
  }
}

void dosignat0(void) {
  BodyReader r = body_reader();
  while (r.more()) {
    uint16_t sig = r.u16();
    const char *name = r.name();
    if (!body_check(r, "SIGNAT")) return;
    // A name seen first in a signature is entered as T_EXTERN and so counts as undefined until it
    // is defined.
    link_symbol *s = sym_enter(name, SY_GLOBAL);
    if ((s->flags & SY_SIGNED) && s->signature != sig) {
      // On a mismatch the first signature is kept, and later ones are compared with it.
      alert_num(480, name, sym_modname(s), sig, s->signature);
    } else {
      s->signature = sig;
      s->flags |= SY_SIGNED;
    }
  }
}

namespace {
template <class F> void for_each_dabs(F fn) {
  BodyReader r = body_reader();
  while (r.more()) {
    link_dabs d = {};
    d.space = r.u8();
    d.address = r.u32();
    d.size = r.u32();
    d.name = link_name(r.name());
    if (!body_check(r, "DABS")) return;
    fn(d);
  }
}
} // namespace

// The index holds positions because dabs_list may move when it grows. For the same reason the
// returned pointer is good only until the next record is added.
link_dabs *dabs_find(const char *name) {
  auto it = dabs_index.find(name);
  return it == dabs_index.end() ? nullptr : &dabs_list[it->second];
}

void dodabs0(void) {
  for_each_dabs([](link_dabs d) {
    d.serial = ++sym_serial;
    uint64_t end = (uint64_t)d.address + d.size;
    // Compared before d is added, so it cannot clash with itself. Ranges are half open: 0x20 with
    // size 4 does not touch 0x24.
    for (const link_dabs &o : dabs_list)
      if (d.address < (uint64_t)o.address + o.size && o.address < end)
        alert_num(1482, d.name, o.name);
    dabs_list.push_back(d);
    if (*d.name) {
      // emplace keeps an existing entry, so for a repeated name dabs_find returns the first
      // record.
      dabs_index.emplace(d.name, dabs_list.size() - 1);
      sym_define(d.name, abs_psect(), d.address, SY_GLOBAL);
    }
  });
}

void dodabs1(void) {
  for_each_dabs([](link_dabs d) {
    if (!*d.name) return;
    link_dabs *rec = dabs_find(d.name);
    DB_ASSERT(rec != nullptr);
    if (!rec) return; // not entered in pass 0: passed over
    // Uses the address recorded in pass 0, so repeated records of one name define the same value
    // again and sym_define lets them pass.
    sym_define(d.name, abs_psect(), rec->address, SY_GLOBAL | (uint32_t)T_PLAIN);
  });
}

// Zero stands for no limit recorded.
uint32_t space_limit(uint8_t space) {
  for (auto &e : space_limits)
    if (e.first == space) return e.second;
  return 0;
}

void dorec21(void) {
  BodyReader r = body_reader();
  uint8_t space = r.u8();
  uint32_t limit = r.u32();
  if (!body_check(r, "space limit")) return;
  for (auto &e : space_limits)
    if (e.first == space) {
      // The tightest limit wins: 0x8000 followed by 0x4000 leaves 0x4000, in either order.
      if (limit < e.second) e.second = limit;
      return;
    }
  space_limits.emplace_back(space, limit);
}
