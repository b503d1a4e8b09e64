// The start-up code of the legacy dialect's sections.
#include "y18start.h"
#include "compat18.h"
#include "startup18.h"
#include "strcache.h"
#include "vector.h"
#include "y18sect.h"

namespace {

// Calls each(name) for every section of kind in the class space; false
// when space is no class of sections.
template <typename F> bool eachSection(const char *space, int kind, F each) {
  // A refusal comes before any call of each, so the out list of a false result is left as it was.
  if (!space || !compat_isSectionClass(cache_string(space))) return false;
  const Vector *names = y18sect_classSections(space);
  for (uint32_t i = 0; names && i < vec_size(names); i++) {
    const char *name = (const char *)vec_elementAt(const_cast<Vector *>(names), i);
    // The kind is tested first, so only sections of the wanted kind are asked for their size. The
    // first size query also fixes the member lists, so the symbols must all be noted before this
    // runs.
    if (compat_sectionKind(name) != kind || !compat_sectionSize(name)) continue;
    each(name, std::string("Y18 Section: ") + name);
  }
  // True even when no section gave a block: a class of empty sections still keeps the writer from
  // handling the space as a whole.
  return true;
}

} // namespace

bool y18start_clearBlocks(const char *space, uint32_t counterFsr,
                          std::vector<y18start_block> &out) {
  return eachSection(space, 'u', [&](const char *name, const std::string &area) {
    out.push_back({name, "",
                   emitClearBss(area.c_str(), name, compat_checkSectionBank(name),
                                compat_sectionSize(name), false, counterFsr)});
  });
}

bool y18start_copyBlocks(const char *space, uint32_t counterFsr, std::vector<y18start_block> &out) {
  return eachSection(space, 'i', [&](const char *name, const std::string &area) {
    // Section "tab" is copied from psect "tab_i" to psect "tab".
    std::string idata = std::string(name) + "_i";
    out.push_back(
        {name, idata,
         emitCopyData(area.c_str(), idata.c_str(), name, compat_sectionSize(name), counterFsr)});
  });
}
