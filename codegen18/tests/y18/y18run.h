// The set-up the legacy dialect's and the interrupt module's tests share:
// one qvgen18 run's tables for a fixture chip, and objects declared at
// source positions.
#pragma once
#include "cg.h"
#include "chipinfo.h"
#include "lex.h"
#include "options.h"
#include "psect.h"
#include "reader.h"
#include "setup.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include "vector.h"
#include "y18check.h"
#include "y18intr.h"
#include "y18sect.h"
#include <string>
#include <vector>

namespace y18test {

const char *const kFile = "prog.c";

// One qvgen18 run's tables for K18BIG (RAM 4096 bytes) with a class for
// the sections named by -Psec=.
struct Y18Run {
  explicit Y18Run(const char *mode = "y18", const char *chipName = "K18BIG",
                  std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"qvgen18",
                                     std::string("-C") + K18_INI,
                                     std::string("-PKOR") + chipName,
                                     "-PMS0:code:0@CODE=00h-01FFFFh",
                                     "-PMS1:data:0@COMRAM=00h-05Fh",
                                     "-PMS1:data:0@BANK0=060h-0FFh",
                                     "-PMS1:data:0@BANK1=0100h-01FFh",
                                     "-PMS1:data:0@UDSEC=0200h-02FFh",
                                     "-Psec=ud1,UDSEC",
                                     "-Psec=boot,CODE",
                                     std::string("--cmode=") + mode};
    args.insert(args.end(), extra.begin(), extra.end());
    args.push_back("x.p1");
    std::vector<char *> av;
    for (std::string &s : args)
      av.push_back(s.data());
    av.push_back(nullptr);
    optInit();
    optParse((int)args.size(), av.data());
    chipinfo_t *chip = chipinfo_require(cg_opt.chipDb, cg_opt.chipName);
    cg_initTables(chip, cg_opt.spaces, 0);
    initChipTarget(chip);
    applyChipOptions((const char *const *)cg_opt.chipOptions->data, vec_size(cg_opt.chipOptions));
    y18sect_reset();
    y18check_reset();
    y18intr_reset();
    lex_curFile = cache_string(kFile);
    lex_curLine = 1;
  }
};

// An object (or, with type "(v", a function) declared at line.
inline cg_symbol *object(const char *name, const char *type, uint32_t line,
                         uint32_t storage = ST_GLOBAL) {
  cg_symbol *s = symNewBlank();
  s->s_basename = s->s_lexname = s->s_callname = s->s_realname = cache_string(name);
  s->s_class = C_VAR;
  s->s_storage = storage;
  s->s_type = typeParse(type);
  s->s_filename = cache_string(kFile);
  s->s_line = line;
  s->s_level = storage == ST_AUTO ? 2 : 0;
  return s;
}

} // namespace y18test
