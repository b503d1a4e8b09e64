// The legacy dialect's queries, answering as outside the dialect.
#include "compat18.h"
#include "cmode.h"

bool compat18_legacyMode(void) {
  return (cmode_mask(CMODE_Y18 | CMODE_Y18E) & 0xff) != 0;
}

bool compat_parseRecord(int, pc_stream *) {
  return false;
}
void compat_sectionEvent(pc_event, cg_symbol *) {}
int compat_cmpSections(const cg_symbol *, const cg_symbol *) {
  return 0;
}
Vector *compat_absSectionSymbols(void) {
  return nullptr;
}
void compat_appendSectionSpaces(Vector *) {}
varspace *compat_symSectionSpace(const cg_symbol *) {
  return nullptr;
}
bool compat_isSectionClass(const char *) {
  return false;
}

void checkVarAttrs(cg_symbol *) {}
