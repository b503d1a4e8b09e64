// The legacy dialect's queries.  The section records are read by the
// y18sect module, which only the qvgen18 program links (it works over the
// shared program model); where it is absent (the unit tests of the target
// modules) every query answers as outside the dialect.
#include "compat18.h"
#include "cmode.h"
#include "y18sect.h"

// Weak, so that the target modules link without the program model.
extern bool y18sect_parseRecord(int, pc_stream *) __attribute__((weak));
extern void y18sect_sectionEvent(int, cg_symbol *) __attribute__((weak));
extern bool y18sect_isSectionClass(const char *) __attribute__((weak));
extern int y18sect_cmpSections(const cg_symbol *, const cg_symbol *) __attribute__((weak));
extern const y18_section *y18sect_symSection(const cg_symbol *) __attribute__((weak));
extern const y18_section *y18sect_find(const char *) __attribute__((weak));
extern const char *y18sect_classOf(const char *) __attribute__((weak));
extern void y18sect_appendSectionSpaces(Vector *) __attribute__((weak));
extern uint32_t y18sect_sectionSize(const char *) __attribute__((weak));
extern int y18sect_checkSectionBank(const char *) __attribute__((weak));
extern Vector *y18sect_absSectionSymbols(void) __attribute__((weak));
extern void y18check_checkVarAttrs(cg_symbol *) __attribute__((weak));
extern Vector *y18asm_scan(const char *) __attribute__((weak));
extern const char *y18asm_inlineName(const char *) __attribute__((weak));
extern std::string y18asm_forwardDecls(void) __attribute__((weak));
extern std::string y18asm_tailEquates(void) __attribute__((weak));

// Either mode turns the dialect on, and only the low eight bits of the mask are looked at.
bool compat18_legacyMode(void) {
  return (cmode_mask(CMODE_Y18 | CMODE_Y18E) & 0xff) != 0;
}

bool compat_parseRecord(int letter, pc_stream *s) {
  // A weak function that is not linked has a null address, so its name is tested before the call,
  // here and in the other wrappers; without the test the call would jump to address zero. All
  // tests come before the stream is touched, so a refusal here leaves it as it was.
  if (!s || !compat18_legacyMode() || !y18sect_parseRecord) return false;
  return y18sect_parseRecord(letter, s);
}
void compat_sectionEvent(pc_event event, cg_symbol *sym) {
  // The symbol is passed on without a null test, because a new source file is reported with none.
  if (compat18_legacyMode() && y18sect_sectionEvent) y18sect_sectionEvent(event, sym);
}
int compat_cmpSections(const cg_symbol *a, const cg_symbol *b) {
  // The result 0 means that the sections give no order, so the caller has to fall back on its own.
  if (!a || !b || !compat18_legacyMode() || !y18sect_cmpSections) return 0;
  return y18sect_cmpSections(a, b);
}
Vector *compat_absSectionSymbols(void) {
  return compat18_legacyMode() && y18sect_absSectionSymbols ? y18sect_absSectionSymbols() : nullptr;
}
void compat_appendSectionSpaces(Vector *list) {
  if (list && compat18_legacyMode() && y18sect_appendSectionSpaces)
    y18sect_appendSectionSpaces(list);
}

namespace {
// The section of sym in the dialect, or null.
const y18_section *sectionOf(const cg_symbol *sym) {
  // The tests for a null symbol, the dialect and the linked module are gathered here, so the
  // queries by symbol need only check the result for null.
  return sym && compat18_legacyMode() && y18sect_symSection ? y18sect_symSection(sym) : nullptr;
}
const y18_section *named(const char *name) {
  // The same gate for queries by name; a null result covers both an unknown section and being
  // outside the dialect.
  return name && compat18_legacyMode() && y18sect_find ? y18sect_find(name) : nullptr;
}
} // namespace

varspace *compat_symSectionSpace(const cg_symbol *sym) {
  const y18_section *sec = sectionOf(sym);
  return sec ? sec->space : nullptr;
}
int compat_symSectionKind(const cg_symbol *sym) {
  const y18_section *sec = sectionOf(sym);
  return sec ? sec->kind : 0;
}
const char *compat_sectionName(const cg_symbol *sym) {
  const y18_section *sec = sectionOf(sym);
  return sec ? sec->name : nullptr;
}
const char *compat_sectionClass(const cg_symbol *sym) {
  const y18_section *sec = sectionOf(sym);
  // The class comes from a separate weak function, so finding the section does not prove that this
  // one is linked.
  return sec && y18sect_classOf ? y18sect_classOf(sec->name) : nullptr;
}
int compat_sectionKind(const char *name) {
  const y18_section *sec = named(name);
  return sec ? sec->kind : 0;
}
uint32_t compat_sectionSize(const char *name) {
  // The record found serves only as proof that the section exists; the size is then asked for by
  // name.
  return named(name) && y18sect_sectionSize ? y18sect_sectionSize(name) : 0;
}
int compat_checkSectionBank(const char *name) {
  // The fallback -3 is the bank code for no known bank.
  return named(name) && y18sect_checkSectionBank ? y18sect_checkSectionBank(name) : -3;
}
// The "-Psec=" classes are known in every mode.
bool compat_isSectionClass(const char *name) {
  return name && y18sect_isSectionClass && y18sect_isSectionClass(name);
}

Vector *compat_scanInlineAsm(const char *text) {
  // The dialect is not asked for here or in compat_inlineAsmName; only whether the scanner is
  // linked counts.
  return y18asm_scan ? y18asm_scan(text) : nullptr;
}
const char *compat_inlineAsmName(const char *name) {
  return name && y18asm_inlineName ? y18asm_inlineName(name) : nullptr;
}
std::string compat_forwardDecls(void) {
  // An empty string stands for nothing to declare, so the result can be written out without a
  // test.
  return compat18_legacyMode() && y18asm_forwardDecls ? y18asm_forwardDecls() : std::string();
}
std::string compat_tailEquates(void) {
  return compat18_legacyMode() && y18asm_tailEquates ? y18asm_tailEquates() : std::string();
}

void checkVarAttrs(cg_symbol *sym) {
  // There is no dialect test, so where the checks are linked they run on declarations in every
  // mode.
  if (sym && y18check_checkVarAttrs) y18check_checkVarAttrs(sym);
}
