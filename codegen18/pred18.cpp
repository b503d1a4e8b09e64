// The rule predicates of the 18-series rule set: ids mapped to the shared
// evaluator by name, and the tests only this rule set has.
#include "alert.h"
#include "cg.h"
#include "hooks18.h"
#include "pred.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include <cstring>

namespace {

struct Named {
  uint32_t id;
  const char *name;
};
#define QV_PRED(id, name) {id, #name},
const Named ids18[] = {
#include "tables/predicates_18.def"
};
const Named idsShared[] = {
#include "tables/predicates.def"
};
#undef QV_PRED
constexpr uint32_t kMax18 = 293;

uint32_t sharedOf[kMax18];
bool mapped;

void buildMap() {
  mapped = true;
  for (const Named &a : ids18) {
    if (a.id >= kMax18) continue;
    sharedOf[a.id] = PRED18_OWN | a.id;
    for (const Named &b : idsShared)
      if (strcmp(a.name, b.name) == 0) {
        sharedOf[a.id] = b.id;
        break;
      }
  }
}

const char *name18(uint32_t id) {
  for (const Named &a : ids18)
    if (a.id == id) return a.name;
  return nullptr;
}

enum : uint32_t {
#define QV_PRED(id, name) P18_##name = id,
#include "tables/predicates_18.def"
#undef QV_PRED
};

// True when an absolute object's bytes lie in more than one bank (a
// placed object never crosses a bank: its space is one bank).
bool transbank(const cg_node *n) {
  if (!n || n->t_op != ID || !n->t_sym || !(n->t_sym->s_flags & SF_ABSADDR)) return false;
  uint32_t size = n->t_type ? typeSize(n->t_type) : 0;
  uint64_t addr = n->t_sym->s_absaddr;
  return size >= 2 && (addr >> 8) != ((addr + size - 1) >> 8);
}

} // namespace

uint32_t pred18_sharedId(uint32_t id18) {
  if (!mapped) buildMap();
  return id18 && id18 < kMax18 ? sharedOf[id18] : PRED18_OWN | id18;
}

bool pred18_eval(const cg_node *node, uint32_t id) {
  switch (id) {
  case P18_TRANSBANK_ID:
    return transbank(node);
  default:
    break;
  }
  const char *name = name18(id);
  if (name)
    alert_num(689, name);
  else
    alert_num(689, cache_sprintf("%u", id));
  return false;
}
