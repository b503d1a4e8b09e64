// The psects of the legacy dialect's sections.
#include "y18psect.h"
#include "cg.h"
#include "code.h"
#include "compat18.h"
#include "psect.h"
#include "strcache.h"
#include "types.h"
#include "y18sect.h"
#include <array>
#include <map>
#include <set>

namespace {

// The bss, data and idata descriptors of each section, and the text
// descriptor of each code section.
std::map<const y18_section *, std::array<psect_desc, 3>> descs;
std::map<const y18_section *, psect_desc> texts;
std::set<const y18_section *> published; // absolute sections' addresses written

// Gives the index into a section's descriptor triple; -1 marks any other kind and must be tested
// before indexing.
int slotOf(uint32_t kind) {
  switch (kind & PSK_KIND) {
  case PSK_BSS:
    return 0;
  case PSK_DATA:
    return 1;
  case PSK_IDATA:
    return 2;
  }
  return -1;
}

// Fills all three slots on the first request for a section. Callers may keep the returned pointer
// until y18psect_reset, because std::map does not move its elements.
psect_desc *sectionDesc(const y18_section *sec, int slot) {
  auto it = descs.find(sec);
  if (it == descs.end()) {
    std::array<psect_desc, 3> d{};
    if (sec->kind == 'r') {
      // A romdata section's constants lie in program memory.
      for (psect_desc &p : d)
        p = {sec->name, "class=CONST,space=0,delta=1,reloc=2,noexec", PSK_IDATA, 1};
    } else {
      const char *cls = y18sect_classOf(sec->name);
      // The absolute test comes first because giveSpace also maps an absolute data section to a
      // class: "buf" gets "buf_ABS", yet its psect must take ABS1.
      const char *ram = sec->absolute || !cls
                            ? "class=ABS1,space=1,delta=1,noexec"
                            : cache_sprintf("class=%s,space=1,delta=1,noexec", cls);
      d[0] = {sec->name, ram, PSK_BSS, 1};
      d[1] = {sec->name, ram, PSK_DATA, 1};
      d[2] = {cache_sprintf("%s_i", sec->name), "class=CODE,space=0,delta=1,noexec", PSK_IDATA, 1};
    }
    it = descs.emplace(sec, d).first;
  }
  return &it->second[slot];
}

// An absolute code or romdata section's address, published once before
// its psect is first written.
void publish(const y18_section *sec) {
  // The mute test precedes the insert, so a call while output is off leaves the section unmarked
  // and a later one still writes the address.
  if (!sec->absolute || asm_muted() || !published.insert(sec).second) return;
  const char *n = cache_sprintf("y18abssec_%s", sec->name);
  asm_printf("global %s\n%s equ %u\n", n, n, (unsigned)sec->address);
}

} // namespace

psect_desc *y18psect_forSymbol(const cg_symbol *sym, const psect_desc *asked) {
  if (!sym || !asked || !compat18_legacyMode()) return nullptr;
  int slot = slotOf(asked->id);
  if (slot < 0 || (asked->id & PSK_BIT)) return nullptr;
  const y18_section *sec = y18sect_symSection(sym);
  if (!sec || (sec->kind != 'u' && sec->kind != 'i' && sec->kind != 'r')) return nullptr;
  // The section's psect holds the objects placed in its space.
  if (!sec->space || sym->s_space != sec->space) return nullptr;
  if (sec->kind == 'r' && !sec->absolute) return nullptr;
  // Only romdata is published here; absolute udata and idata sections get their symbol from
  // y18sect_absSectionSymbols.
  if (sec->kind == 'r') publish(sec);
  return sectionDesc(sec, slot);
}

psect_desc *y18psect_forSpace(const varspace *v, uint32_t kind) {
  int slot = slotOf(kind);
  const y18_section *sec = slot < 0 ? nullptr : y18sect_ofSpace(v);
  return sec ? sectionDesc(sec, slot) : nullptr;
}

psect_desc *y18psect_forFunction(const cg_symbol *fn) {
  if (!fn || !compat18_legacyMode() || !fn->s_type || !typeIsFtn(typeNoQual(fn->s_type)))
    return nullptr;
  // This call also enters pending -Psec= entries, so the class lookup below can see them.
  const y18_section *sec = y18sect_symSection(fn);
  if (!sec || sec->kind != 'c') return nullptr;
  auto it = texts.find(sec);
  if (it == texts.end()) {
    const char *cls = y18sect_classOf(sec->name);
    const char *flags = sec->absolute || !cls
                            ? "class=CODE,space=0,delta=1,reloc=2"
                            : cache_sprintf("class=%s,space=0,delta=1,reloc=2", cls);
    it = texts.emplace(sec, psect_desc{sec->name, flags, PSK_TEXT, 1}).first;
  }
  // Called on every request, not just at creation, since the descriptor may have been made while
  // output was muted.
  publish(sec);
  return &it->second;
}

// The keys are record addresses, and y18sect_reset frees the records; a stale entry could match a
// new section allocated at the same address.
void y18psect_reset(void) {
  descs.clear();
  texts.clear();
  published.clear();
}
