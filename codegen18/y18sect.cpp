// The legacy dialect's section records and the sections current at each
// source position.
#include "y18sect.h"
#include "alert.h"
#include "bank18.h"
#include "chipinfo.h"
#include "chipopt18.h"
#include "compat18.h"
#include "debug.h"
#include "lex.h"
#include "psect.h"
#include "reader.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include "vector.h"
#include "y18psect.h"
#include "y18qual.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

enum { K_UDATA, K_IDATA, K_ROMDATA, K_CODE };

struct Sections {
  std::map<std::string, std::unique_ptr<y18_section>> bySignature;
  std::unordered_map<std::string, y18_section *> byName;
  std::vector<y18_section *> nameOrder; // the sections of byName, first seen first
  std::unordered_map<std::string, const char *> classOf;
  std::unordered_map<std::string, Vector *> sectionsOf; // class -> section names
  size_t entriesMapped = 0;                             // -Psec= entries entered
  std::map<std::string, std::unique_ptr<y18_state>> states;
  // File -> (line, state) in recording order.
  std::unordered_map<std::string, std::vector<std::pair<uint32_t, const y18_state *>>> positions;
  y18_state current{};
  // The symbols' states, and the symbols noted in a section (in the order
  // noted; the set keeps membership tests cheap).
  std::unordered_map<const cg_symbol *, const y18_state *> symState;
  std::vector<cg_symbol *> placed;
  std::unordered_set<const cg_symbol *> placedSet;
  std::vector<varspace *> spaces;
  bool distributed = false;
  bool absBuilt = false;
  Vector *absSymbols = nullptr;
};

// The tables own the vectors of class members, section members and the
// absolute sections' symbols (the symbols are the symbol table's).
void freeVectors(Sections &t) {
  for (auto &c : t.sectionsOf)
    if (c.second) vec_destroy(c.second);
  for (auto &s : t.bySignature)
    if (s.second && s.second->members) vec_destroy(s.second->members);
  if (t.absSymbols) vec_destroy(t.absSymbols);
}

struct SectionsHolder {
  Sections t;
  ~SectionsHolder() { freeVectors(t); }
};

Sections &tables() {
  static SectionsHolder h;
  return h.t;
}

const y18_state kEmpty{};

int kindSlot(int letter) {
  switch (letter) {
  case 'u':
    return K_UDATA;
  case 'i':
    return K_IDATA;
  case 'r':
    return K_ROMDATA;
  case 'c':
    return K_CODE;
  }
  return -1;
}

// The record's closing word once read: it is handed back to the shared
// pragma reader, which ends the record on it.
const char *g_end;

// The next word, or null at the end of input.
const char *word(pc_stream *s) {
  const char *w = lexGetWord(s);
  if (w == LEX_EOF) return nullptr;
  if (w[0] == ']') g_end = cache_string(w);
  return w;
}

// Reads up to and past the record's closing "]" (or the end of input).
void skipRecord(pc_stream *s) {
  for (const char *w = word(s); w && w[0] != ']'; w = word(s)) {
  }
}

void recordState(const y18_state *state) {
  const char *file = lex_curFile ? lex_curFile : "";
  tables().positions[file].push_back({lex_curLine, state});
}

const y18_state *intern(const y18_state &st) {
  char key[80];
  snprintf(key, sizeof key, "%p%p%p%p", (const void *)st.sec[0], (const void *)st.sec[1],
           (const void *)st.sec[2], (const void *)st.sec[3]);
  auto &slot = tables().states[key];
  if (!slot) slot = std::make_unique<y18_state>(st);
  return slot.get();
}

// The last address of the memory an absolute section of kind lies in,
// and its size (0 when the chip is not known).
uint64_t memorySize(int kind) {
  if (!writer_chip) return 0;
  return kind == 'r' ? chip_getROMTop(writer_chip) + 1 : writer_chip->ramsize;
}

// The -Psec= entries of the run not entered yet.
void mapEntries(void) {
  Sections &t = tables();
  Vector *v = chipopt18.sections;
  for (; v && t.entriesMapped < vec_size(v); t.entriesMapped++) {
    const chipopt18_section *e = (const chipopt18_section *)vec_elementAt(v, t.entriesMapped);
    if (e) y18sect_mapSection(e->name, e->cls);
  }
}

// The space of a new section: its own for an absolute data section (from
// its address to the end of the memory, the data ones also their own
// class), none for a code section, else its class's space.
void giveSpace(y18_section *sec) {
  if (sec->kind == 'c') return;
  if (!sec->absolute) {
    mapEntries();
    if (const char *cls = y18sect_classOf(sec->name)) {
      sec->space = spaceByName(cls);
      DB_ASSERT(sec->space != nullptr);
    }
    return;
  }
  std::string lower = sec->name;
  for (char &c : lower)
    c = (char)tolower((unsigned char)c);
  const char *name = cache_sprintf("%s_ABS", lower.c_str());
  bool rom = sec->kind == 'r';
  varspace *v = spaceDefine(name, 8, rom ? spaceByName("CODE") : nullptr, rom ? 0 : 1, 0x20);
  v->v_base = sec->address;
  uint64_t top = memorySize(sec->kind);
  v->v_size = top > sec->address ? (uint32_t)(top - sec->address) : 0;
  v->v_seccode = (uint32_t)sec->kind;
  v->v_hasdata = sec->kind == 'i';
  sec->space = v;
  if (rom) return;
  v->v_bank = (int32_t)(sec->address >> 8);
  y18sect_mapSection(sec->name, name);
  y18sect_addSectionSpace(v);
}

// An "S" record after its pragma word: kind, overlay, access, name, then
// an optional separator and address.  A record that cannot be used keeps
// nothing and changes no current section.
void parseSection(pc_stream *s) {
  const char *kw = word(s);
  if (!kw || kw[0] == ']') {
    alert_numOnce(714);
    return;
  }
  int kind = kw[0];
  if (kindSlot(kind) < 0) {
    alert_numOnce(714);
    skipRecord(s);
    return;
  }
  // The overlay and access words: only their first characters count.
  char flags[2];
  for (char &f : flags) {
    const char *w = word(s);
    if (!w || w[0] == ']') {
      alert_numOnce(714);
      return;
    }
    f = w[0];
  }
  bool overlay = flags[0] == '1', access = flags[1] == '1';
  const char *nw = word(s);
  if (!nw) {
    alert_numOnce(714);
    return;
  }
  y18_state next = tables().current;
  if (nw[0] == ']') {
    // A directive without a name: that kind returns to the ordinary
    // placement.
    next.sec[kindSlot(kind)] = nullptr;
  } else {
    const char *name = cache_string(nw);
    bool absolute = false;
    uint32_t address = 0;
    const char *sep = word(s);
    if (!sep) {
      alert_numOnce(714);
      return;
    }
    if (sep[0] != ']') {
      const char *addr = word(s);
      if (!addr || addr[0] == ']' || !isdigit((unsigned char)addr[0])) {
        alert_numOnce(714);
        if (addr && addr[0] != ']') skipRecord(s);
        return;
      }
      // An address past 32 bits is no address of this family.
      errno = 0;
      unsigned long long v = strtoull(addr, nullptr, 10);
      skipRecord(s);
      if (errno == ERANGE || v > UINT32_MAX) {
        alert_numOnce(714);
        return;
      }
      absolute = true;
      address = (uint32_t)v;
    }
    // A section name becomes a psect name: it must be an assembler
    // identifier.
    if (!is_asm_ident(name)) {
      alert_num(1432, name);
      return;
    }
    if (overlay)
      alert_typeText("W", "Section attribute \"overlay\" is not supported and will be ignored");
    if (absolute && kind != 'c') {
      uint64_t size = memorySize(kind);
      if (size && address >= size) {
        alert_num(498, name, (unsigned long)address, (unsigned long)(size - 1));
        return;
      }
    }
    char tail[48];
    snprintf(tail, sizeof tail, "%c%u%u%u%u", kind, (unsigned)access, (unsigned)overlay,
             (unsigned)absolute, (unsigned)address);
    std::string sig = std::string(name) + tail;
    Sections &t = tables();
    auto &slot = t.bySignature[sig];
    if (!slot) {
      auto named = t.byName.find(name);
      if (named != t.byName.end()) {
        t.bySignature.erase(sig);
        alert_typeText("E", "Section \"%s\" has been redefined", name);
        cleanup(1);
      }
      slot = std::make_unique<y18_section>(
          y18_section{kind, name, access, overlay, absolute, address, nullptr, nullptr});
      giveSpace(slot.get());
      t.byName.emplace(name, slot.get());
      t.nameOrder.push_back(slot.get());
    }
    next.sec[kindSlot(kind)] = slot.get();
  }
  tables().current = next;
  recordState(intern(next));
}

} // namespace

namespace {

void parseInit(pc_stream *s) {
  for (int n = 1; n <= 8; n++) {
    const char *w = word(s);
    if (!w) {
      alert_numOnce(714);
      return;
    }
    if (w[0] == ']') {
      if (n != 8) alert_numOnce(714);
      return;
    }
  }
  alert_numOnce(714);
  skipRecord(s);
}

} // namespace

void y18sect_reset(void) {
  freeVectors(tables());
  tables() = Sections{};
  y18psect_reset();
}

bool y18sect_parseRecord(int letter, pc_stream *s) {
  if (letter != 'S' && letter != 'I') return false;
  g_end = nullptr;
  if (letter == 'I')
    parseInit(s);
  else
    parseSection(s);
  if (g_end) lexPushBack(g_end);
  return true;
}

const y18_state *y18sect_stateAt(const char *file, uint32_t line) {
  auto it = tables().positions.find(file ? file : "");
  if (it == tables().positions.end()) return nullptr;
  const y18_state *found = nullptr;
  for (const auto &p : it->second) {
    if (p.first > line) break;
    found = p.second;
  }
  return found;
}

namespace {

bool isFunction(const cg_symbol *sym) {
  return sym->s_type && typeIsFtn(typeNoQual(sym->s_type));
}

bool hasState(const cg_symbol *sym) {
  auto it = tables().symState.find(sym);
  return it != tables().symState.end() && it->second && it->second != &kEmpty;
}

void noteSymbol(cg_symbol *sym) {
  Sections &t = tables();
  if (y18sect_symSection(sym) && t.placedSet.insert(sym).second) t.placed.push_back(sym);
}

// The symbol takes the sections current at its declaration position.
void assign(cg_symbol *sym) {
  tables().symState[sym] = y18sect_stateAt(sym->s_filename, sym->s_line);
  noteSymbol(sym);
}

} // namespace

void y18sect_sectionEvent(int event, cg_symbol *sym) {
  DB_ASSERT(sym || event == PE_FILESTART);
  switch (event) {
  case PE_FILESTART:
    // A file that starts without a state of its own clears the current
    // sections; a file entered again keeps what the records left.
    if (!y18sect_stateAt(lex_curFile, lex_curLine)) {
      tables().current = kEmpty;
      recordState(&kEmpty);
    }
    return;
  case PE_DECLARE:
    if (!sym || (sym->s_flags & SF_UNDEFINED) || hasState(sym)) return;
    assign(sym);
    return;
  case PE_INIT:
    if (!sym) return;
    if (sym->s_storage == ST_GLOBAL || (sym->s_storage == ST_STATIC && !hasState(sym))) assign(sym);
    return;
  }
  DB_ASSERT(!"unknown section event");
}

const y18_section *y18sect_find(const char *name) {
  if (!name) return nullptr;
  auto it = tables().byName.find(name);
  return it == tables().byName.end() ? nullptr : it->second;
}

const y18_section *y18sect_ofSpace(const varspace *v) {
  if (!v) return nullptr;
  for (const y18_section *sec : tables().nameOrder)
    if (sec->absolute && sec->space == v) return sec;
  return nullptr;
}

const y18_section *y18sect_symSection(const cg_symbol *sym) {
  if (!sym || !sym->s_type) return nullptr;
  auto it = tables().symState.find(sym);
  const y18_state *st = it == tables().symState.end() ? nullptr : it->second;
  if (!st) return nullptr;
  uint64_t q = typeQuals(sym->s_type);
  if (isFunction(sym)) {
    const y18_section *c = st->sec[K_CODE];
    mapEntries();
    return c && (c->absolute || y18sect_classOf(c->name)) ? c : nullptr;
  }
  if (sym->s_storage < ST_GLOBAL) return nullptr;
  const y18_section *sec;
  uint64_t rom = y18qual_bit("rom");
  if (rom && (q & rom) && compat18_legacyMode())
    sec = st->sec[K_ROMDATA];
  else if (sym->s_init || (sym->s_initlist && vec_size(sym->s_initlist)))
    sec = st->sec[K_IDATA];
  else if (typeIsBit(sym->s_type))
    return nullptr;
  else
    sec = st->sec[K_UDATA];
  bool nearObj = (q & y18qual_bit("near")) != 0;
  return sec && sec->access == nearObj ? sec : nullptr;
}

void y18sect_mapSection(const char *section, const char *cls) {
  if (!section || !cls) return;
  Sections &t = tables();
  cls = cache_string(cls);
  t.classOf.emplace(section, cls);
  Vector *&names = t.sectionsOf[cls];
  if (!names) names = vec_newDefault();
  const char *name = cache_string(section);
  if (vec_indexOf(names, name) < 0) vec_add(names, (void *)name);
}

const char *y18sect_classOf(const char *section) {
  if (!section) return nullptr;
  auto it = tables().classOf.find(section);
  return it == tables().classOf.end() ? nullptr : it->second;
}

bool y18sect_isSectionClass(const char *name) {
  if (!name) return false;
  mapEntries();
  return tables().sectionsOf.count(name) != 0;
}

const Vector *y18sect_classSections(const char *cls) {
  if (!cls) return nullptr;
  mapEntries();
  auto it = tables().sectionsOf.find(cls);
  return it == tables().sectionsOf.end() ? nullptr : it->second;
}

void y18sect_addSectionSpace(varspace *v) {
  DB_ASSERT(v != nullptr);
  auto &l = tables().spaces;
  if (v && std::find(l.begin(), l.end(), v) == l.end()) l.push_back(v);
}

void y18sect_appendSectionSpaces(Vector *list) {
  DB_ASSERT(list != nullptr);
  if (!list) return;
  for (varspace *v : tables().spaces)
    if (vec_indexOf(list, v) < 0) vec_add(list, v);
}

int y18sect_cmpSections(const cg_symbol *a, const cg_symbol *b) {
  if (!a || !b) return 0;
  // Objects of different spaces are ordered by their spaces, so that the
  // order stays one order when objects without sections are compared too.
  const varspace *va = a->s_space, *vb = b->s_space;
  if (va && vb && va != vb) return va->v_serial < vb->v_serial ? -1 : 1;
  const y18_section *A = y18sect_symSection(a), *B = y18sect_symSection(b);
  if (!A && !B) return 0;
  // In one space the objects of sections come first.
  if (!A || !B) return va && va == vb ? (A ? -1 : 1) : 0;
  if (A == B && A->absolute) {
    int c = strcmp(a->s_filename ? a->s_filename : "", b->s_filename ? b->s_filename : "");
    if (c) return c;
    if (a->s_line != b->s_line) return a->s_line < b->s_line ? -1 : 1;
    return a->s_serial < b->s_serial ? -1 : a->s_serial > b->s_serial ? 1 : 0;
  }
  return strcmp(A->name, B->name);
}

uint32_t y18sect_sectionSize(const char *name) {
  y18_section *sec = const_cast<y18_section *>(y18sect_find(name));
  if (!sec) return 0;
  Sections &t = tables();
  if (!t.distributed) {
    t.distributed = true;
    // Membership through a set, so that large sections stay linear.
    std::unordered_set<const cg_symbol *> member;
    for (cg_symbol *sym : t.placed) {
      y18_section *in = const_cast<y18_section *>(y18sect_symSection(sym));
      if (!in || !member.insert(sym).second) continue;
      if (!in->members) in->members = vec_newDefault();
      vec_add(in->members, sym);
    }
  }
  uint32_t size = 0;
  for (uint32_t i = 0; sec->members && i < vec_size(sec->members); i++)
    size += typeSize(((const cg_symbol *)vec_elementAt(sec->members, i))->s_type);
  return size;
}

int y18sect_checkSectionBank(const char *name) {
  const y18_section *sec = y18sect_find(name);
  if (!sec || (sec->kind != 'u' && sec->kind != 'i')) return -ESRCH;
  if (sec->absolute) return rangeBank(sec->address, y18sect_sectionSize(name));
  DB_ASSERT(sec->space != nullptr);
  return sec->space ? sec->space->v_bank : -ESRCH;
}

Vector *y18sect_absSectionSymbols(void) {
  Sections &t = tables();
  if (t.absBuilt) return t.absSymbols;
  t.absBuilt = true;
  for (const y18_section *sec : t.nameOrder) {
    if (!sec->absolute || sec->kind == 'r' || sec->kind == 'c') continue;
    if (!t.absSymbols) t.absSymbols = vec_newDefault();
    cg_symbol *s = symNewBlank();
    s->s_basename = s->s_lexname = s->s_callname = s->s_realname =
        cache_sprintf("y18abssec_%s", sec->name);
    s->s_class = C_VAR;
    s->s_storage = ST_GLOBAL;
    s->s_flags |= SF_ABSADDR | SF_INTERNAL;
    s->s_absaddr = sec->address;
    s->s_type = typeArrayOf(typeParse("Vuc"), y18sect_sectionSize(sec->name));
    noteAsmName(s->s_basename); // kept as a name referenced from assembly
    vec_add(t.absSymbols, s);
  }
  return t.absSymbols;
}
