// Making the tables of a run.
#include "setup.h"
#include "data.h"
#include "lex.h"
#include "match.h"
#include "options.h"
#include "ptrgraph.h"
#include "reader.h"
#include "reg.h"
#include "space.h"
#include "storage.h"
#include "strcache.h"
#include "sym.h"
#include "target.h"
#include "types.h"

namespace {
// One typedef symbol per basic type code, marked built-in.
void make_type_names(void) {
  for (unsigned i = 0; i < cg_tgt->nbasics; i++) {
    cg_symbol *s = symFindOrAdd(cg_tgt->basics[i].code);
    s->s_class = C_TYPENAME;
    s->s_type = typeBasic(cg_tgt->basics[i].code);
    s->s_flags |= SF_BUILTIN;
    s->s_filename = "";
  }
}
} // namespace

void cg_initTables(const chipinfo_t *chip, mem_space *spaces, uint64_t inputBytes) {
  readerFree();
  lexReset();
  reg_forgetFreeSet();
  // The symbols of an earlier run go below: none of them stays current.
  cg_curFunction = nullptr;
  pointReset();
  dataReset();
  // The writer's per-run symbols (pseudo-targets) go with the symbols.
  storage_reset();
  sym_blockLevel = 0;
  sym_curScope = 0;
  symInit(inputBytes);
  typesInit(chip);
  make_type_names();
  spacesInit(spaces);
  readerInit();
  // The first names of -B, -N and -Q are referenced from assembly modules.
  for (uint32_t i = 0; cg_opt.asmRefOrder && i < vec_size(cg_opt.asmRefOrder); i++)
    noteAsmName((const char *)vec_elementAt(cg_opt.asmRefOrder, i));
}
