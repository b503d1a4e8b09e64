// The generated rule tables and the transition lookup.
#include "cgen.h"
#include "debug.h"

namespace cgrules {
#include "rules_tables.inc"
} // namespace cgrules

// Finds the rules that may match a goal and symbol and reads their records. The result of
// ruleTransition goes through cgen_candidates, and cgen_nextCandidate then yields rule numbers
// until 0; cgen_ruleApplies checks one against cg_mode. The lookups share the table set in cur, so
// switching tables during an iteration would mix two sets.
uint32_t cg_mode;

namespace {
const cg_ruletables generated = {
    cgrules::kRules,
    cgrules::kRuleCount,
    cgrules::kTrans,
    cgrules::kTransSlots,
    cgrules::kRuleList,
    cgrules::kRuleListSize,
    cgrules::kRuleBase,
    cgrules::kPredNames,
    sizeof cgrules::kPredNames / sizeof cgrules::kPredNames[0],
    cgrules::kRuleNames,
};
const cg_ruletables *cur = &generated;
} // namespace

const cg_ruletables &cgen_generatedTables(void) {
  return generated;
}
void cgen_useTables(const cg_ruletables *t) {
  cur = t ? t : &generated;
}

int ruleTransition(uint32_t goal, uint32_t symbol) {
  const cg_ruletables &t = *cur;
  // Such a goal names one rule directly: with ruleBase 300, goal 305 gives -5 if rule 5 has this
  // operator or is a chain rule.
  if (goal >= t.ruleBase) {
    uint32_t r = goal - t.ruleBase;
    if (r == 0 || r >= t.nrules) return 0;
    uint32_t op = t.rules[r].r_op;
    return op == symbol || op >= kFirstGoal ? -(int)r : 0;
  }
  // Linear probing: the first empty slot proves the pair absent. The table must be filled with
  // this same hash and step.
  uint32_t h = (uint32_t)(goal * symbol) % t.nslots;
  for (uint32_t n = 0; n < t.nslots; n++) {
    const cgrules::Transition &e = t.trans[h];
    if (e.next == 0) return 0;
    if ((uint32_t)e.goal == goal && (uint32_t)e.symbol == symbol) return e.next;
    h = h + 1 == t.nslots ? 0 : h + 1;
  }
  return 0; // a full table: the generator never writes one
}

cg_candidates cgen_candidates(int v) {
  return {v, v > 0 ? (uint32_t)v : 0, v == 0};
}

uint32_t cgen_nextCandidate(cg_candidates *c) {
  if (c->done) return 0;
  if (c->v < 0) {
    c->done = true;
    return (uint32_t)-c->v;
  }
  const cg_ruletables &t = *cur;
  if (c->pos >= t.nlist) {
    c->done = true;
    return 0;
  }
  // A negative entry is both the last candidate and the end mark: 4, 9, -12 yields 4, 9, 12 and
  // then 0.
  int e = t.list[c->pos++];
  if (e < 0) {
    c->done = true;
    return (uint32_t)-e;
  }
  return (uint32_t)e;
}

const cgrules::RuleRecord &cgen_rule(uint32_t r) {
  DB_ASSERT(r < cur->nrules);
  return cur->rules[r < cur->nrules ? r : 0];
}
uint32_t cgen_ruleCount(void) {
  return cur->nrules;
}

bool cgen_ruleApplies(uint32_t r) {
  uint32_t c = cgen_rule(r).r_cond;
  // A rule without condition bits applies in every mode.
  return (cg_mode & c) == c;
}

const char *cgen_ruleLoc(uint32_t r, uint32_t part) {
  const cgrules::RuleRecord &rec = cgen_rule(r);
  if (rec.r_nloc == 0) return nullptr;
  return rec.r_loc[part < rec.r_nloc ? part : rec.r_nloc - 1];
}

uint32_t cgen_resultKind(uint32_t r) {
  return cgen_rule(r).r_flags & RK_MASK;
}

const char *cgen_predName(uint32_t id) {
  return id < cur->npreds ? cur->predNames[id] : "";
}

const char *cgen_ruleName(uint32_t r) {
  return cur->ruleNames && r < cur->nrules ? cur->ruleNames[r] : "";
}
