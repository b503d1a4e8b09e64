// The 18-series answers of the writer's hook points: psect flag words and
// the start-up code of the program's areas, from the spaces the shared
// placement made and the builders of startup18.
#include "bank18.h"
#include "hooks18.h"
#include "options.h"
#include "psect.h"
#include "space.h"
#include "space18.h"
#include "startup18.h"
#include "storage.h"
#include "vector.h"
#include <cstring>

uint32_t cg18_mode;

namespace {
const char *const kCinit = "psect cinit,class=CODE,reloc=2,delta=1\n";

bool programMemory(const std::string &flags) {
  return flags.find("delta=2") != std::string::npos;
}

uint32_t counterFsr() {
  return startup18_counterFsr(cg_opt.stackModel);
}

int32_t areaBank(const varspace *v) {
  if (v->v_bank == -1) return BANK18_ACCESS;
  return v->v_bank >= 0 ? v->v_bank : BANK18_UNKNOWN;
}
} // namespace

std::string psect18_flags(const std::string &flags) {
  if (!programMemory(flags)) return flags;
  std::string out;
  bool reloc = false;
  size_t i = 0;
  while (i <= flags.size()) {
    size_t j = flags.find(',', i);
    if (j == std::string::npos) j = flags.size();
    std::string w = flags.substr(i, j - i);
    i = j + 1;
    if (w.empty() || w.compare(0, 6, "merge=") == 0 || w.compare(0, 6, "split=") == 0) continue;
    if (w == "delta=2") w = "delta=1";
    if (w.compare(0, 6, "reloc=") == 0) reloc = true;
    if (!out.empty()) out += ",";
    out += w;
  }
  if (!reloc) out += ",reloc=2";
  return out;
}

std::string startup18_hookStart(void) {
  startup18_reset();
  return std::string(kCinit) + emitInitStart(0);
}

std::string startup18_hookClear(Vector *spaces) {
  std::string out;
  for (uint32_t i = 0; spaces && i < vec_size(spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(spaces, i);
    uint32_t size = storage_bssSize(v);
    if (!size || v->v_space == 3) continue;
    const char *ps = psect_forSpace(v, PSK_BSS)->name;
    if (!psect_declared(ps)) continue;
    out += kCinit;
    out += "\tglobal __p";
    out += ps;
    out += "\n";
    out += emitClearBss(v->v_name, ps, areaBank(v), size, v->v_unit == 1, counterFsr());
  }
  return out;
}

std::string startup18_hookCopy(Vector *spaces) {
  std::string out;
  for (uint32_t i = 0; spaces && i < vec_size(spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(spaces, i);
    uint32_t size = storage_dataSize(v);
    if (!size || v->v_space == 3) continue;
    const char *ip = psect_forSpace(v, PSK_IDATA)->name, *dp = psect_forSpace(v, PSK_DATA)->name;
    if (!psect_declared(ip) || !psect_declared(dp)) continue;
    out += kCinit;
    out += "\tglobal __p";
    out += ip;
    out += ",__p";
    out += dp;
    out += "\n";
    out += emitCopyData(v->v_name, ip, dp, size, counterFsr());
  }
  return out;
}

std::string startup18_hookEnd(void) {
  return std::string(kCinit) + emitInitEnd(0, false, "");
}
