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

bool compat18_legacyMode(void) {
  return (cmode_mask(CMODE_Y18 | CMODE_Y18E) & 0xff) != 0;
}

bool compat_parseRecord(int letter, pc_stream *s) {
  if (!s || !compat18_legacyMode() || !y18sect_parseRecord) return false;
  return y18sect_parseRecord(letter, s);
}
void compat_sectionEvent(pc_event event, cg_symbol *sym) {
  if (compat18_legacyMode() && y18sect_sectionEvent) y18sect_sectionEvent(event, sym);
}
int compat_cmpSections(const cg_symbol *a, const cg_symbol *b) {
  if (!a || !b || !compat18_legacyMode() || !y18sect_cmpSections) return 0;
  return y18sect_cmpSections(a, b);
}
// Absolute sections get no symbols or spaces of their own in this build.
Vector *compat_absSectionSymbols(void) {
  return nullptr;
}
void compat_appendSectionSpaces(Vector *) {}
varspace *compat_symSectionSpace(const cg_symbol *) {
  return nullptr;
}
bool compat_isSectionClass(const char *name) {
  return name && y18sect_isSectionClass && y18sect_isSectionClass(name);
}

void checkVarAttrs(cg_symbol *) {}
