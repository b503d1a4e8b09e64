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
#include "stream.h"
#include "types.h"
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

void switch18_loadByte(cg_node *node, uint32_t offset, uint32_t base) {
  cg_node *sel = node ? node->t_left : nullptr;
  uint32_t whole = sel && sel->t_type ? typeSize(sel->t_type) : 1;
  uint32_t part = base ? whole / base : whole, at = offset * part;
  if (sel && sel->t_op == CONV && sel->t_left && sel->t_left->t_type) {
    // the widened object (L of the conversion) and its extension
    uint32_t inner = typeSize(sel->t_left->t_type);
    std::string byte = inner > 1 ? "(~" + std::to_string(at < inner ? at : inner - 1) + "/" +
                                       std::to_string(inner) + "L)"
                                 : "(L)";
    std::string text;
    if (at < inner)
      text = "E1Lmovf " + byte + "E2L,w";
    else if (typeArith(sel->t_left->t_type) != AR_SIGNED)
      text = "movlw 0";
    else
      text = "E1Lmovf " + byte + "E2L,w\nandlw 80h\nbtfss status,2\nmovlw 0ffh";
    expandTemplateLine(sel, text.c_str(), 0);
    return;
  }
  std::string text =
      base > 1 ? "E1Lmovf (~" + std::to_string(offset) + "/" + std::to_string(base) + "L)E2L,w"
               : "E1Lmovf (L)E2L,w";
  expandTemplateLine(node, text.c_str(), 0);
}

std::string macro18_text(const char *line) {
  std::string s = line;
  size_t p = s.find("\t3,");
  if (p != std::string::npos) s.replace(p, 3, "\tstatus,");
  return s;
}
