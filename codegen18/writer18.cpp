// The 18-series answers of the writer's hook points: psect flag words and
// the start-up code of the program's areas, from the spaces the shared
// placement made and the builders of startup18.
#include "alert.h"
#include "bank18.h"
#include "chipopt18.h"
#include "compat18.h"
#include "errata18.h"
#include "func.h"
#include "hooks18.h"
#include "mode18.h"
#include "options.h"
#include "psect.h"
#include "psect18.h"
#include "space.h"
#include "space18.h"
#include "startup18.h"
#include "storage.h"
#include "stream.h"
#include "tblptr18.h"
#include "types.h"
#include "vector.h"
#include "y18start.h"
#include <algorithm>
#include <cstring>
#include <vector>

uint32_t cg18_mode;

namespace {
const char *const kCinit = "psect cinit,class=CODE,reloc=2,delta=1\n";

bool programMemory(const std::string &flags) {
  return flags.find("delta=2") != std::string::npos;
}

uint32_t counterFsr() {
  return startup18_counterFsr(cg_opt.stackModel);
}

// The far RAM (bank -4) is neither cleared nor copied at start-up: its
// objects keep what the off-chip memory holds.
bool farArea(const varspace *v) {
  return v->v_bank == -4;
}

int32_t areaBank(const varspace *v) {
  if (v->v_bank == -1) return BANK18_ACCESS;
  return v->v_bank >= 0 ? v->v_bank : BANK18_UNKNOWN;
}

// In the legacy dialect the start-up code walks a sorted copy of the
// spaces (larger first, then the later made first), leaving the
// program's own order alone; null (the spaces as they are) outside it.
Vector *sortedSpaces(Vector *spaces) {
  if (!spaces || !compat18_legacyMode()) return nullptr;
  std::vector<varspace *> l;
  for (uint32_t i = 0; i < vec_size(spaces); i++)
    l.push_back((varspace *)vec_elementAt(spaces, i));
  std::stable_sort(l.begin(), l.end(), [](const varspace *a, const varspace *b) {
    if (a->v_size != b->v_size) return a->v_size > b->v_size;
    return a->v_serial > b->v_serial;
  });
  Vector *out = vec_newDefault();
  for (varspace *v : l)
    vec_add(out, v);
  return out;
}

// A space that is the class of sections is cleared (copied) section by
// section, never as a whole; true when v is one.
bool sectionBlocks(const varspace *v, bool copy, std::string &out) {
  std::vector<y18start_block> blocks;
  bool sections = copy ? y18start_copyBlocks(v->v_name, counterFsr(), blocks)
                       : y18start_clearBlocks(v->v_name, counterFsr(), blocks);
  if (!sections) return false;
  for (const y18start_block &b : blocks) {
    if (!psect_declared(b.psect.c_str()) || (copy && !psect_declared(b.idata.c_str()))) continue;
    out += kCinit;
    out += b.text;
  }
  return true;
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
  psect18_measure(); // before the table-pointer width is frozen
  startup18_reset(cg18_mode & MODE18_LFSROK);
  return std::string(kCinit) + emitInitStart(errata18_forChip(chipopt18.errata, writer_chip));
}

std::string startup18_hookClear(Vector *spaces) {
  std::string out;
  Vector *order = sortedSpaces(spaces);
  if (order) spaces = order;
  for (uint32_t i = 0; spaces && i < vec_size(spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(spaces, i);
    if (sectionBlocks(v, false, out)) continue;
    uint32_t size = storage_bssSize(v);
    if (!size || v->v_space == 3 || farArea(v)) continue;
    const char *ps = psect_forSpace(v, PSK_BSS)->name;
    if (!psect_declared(ps)) continue;
    out += kCinit;
    out += "\tglobal __p";
    out += ps;
    out += "\n";
    out += emitClearBss(v->v_name, ps, areaBank(v), size, v->v_unit == 1, counterFsr());
  }
  if (order) vec_destroy(order);
  return out;
}

std::string startup18_hookCopy(Vector *spaces) {
  std::string out;
  Vector *order = sortedSpaces(spaces);
  if (order) spaces = order;
  for (uint32_t i = 0; spaces && i < vec_size(spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(spaces, i);
    if (sectionBlocks(v, true, out)) continue;
    uint32_t size = storage_dataSize(v);
    if (!size || v->v_space == 3) continue;
    if (farArea(v)) {
      // the off-chip far RAM keeps its objects' values: nothing to copy into
      alert_numOnce(1408);
      continue;
    }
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
  if (order) vec_destroy(order);
  return out;
}

std::string startup18_hookEnd(void) {
  // (written after every function: the width is the frozen one)
  return std::string(kCinit) +
         emitInitEnd(activeTblptrBytes(), cg_opt.minqcg != 0, initIntFlagsText().c_str());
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
