// Code-selection rule tables and their one lookup, ruleTransition.
//
// The tables are generated at build time by tools/rulegen/rulegen.py from
// codegen/rules/*.rules (constants in rules_gen.h, records in
// rules_tables.inc, both in the build tree). Everything here is static,
// read-only data; rule numbers index the record array and rule 0 is an
// all-zero record that is never a candidate.
#pragma once
#include "rules_gen.h"
#include <cstdint>

namespace cgrules {

// One rule. Predicate words: bits 0-12 the predicate id, 0x2000 negates,
// 0x4000 tests the left operand, 0x8000 the right one; the list ends at
// the first zero word. r_op is an operator code (< 97) or, for a chain
// rule, a goal. r_loc points at r_nloc location strings.
struct RuleRecord {
  uint32_t r_cond;
  uint32_t r_pred[4];
  uint32_t r_lwant;
  uint32_t r_rwant;
  int64_t r_low;
  int64_t r_high;
  uint32_t r_result;
  uint32_t r_scratch;
  uint64_t r_clobber;
  uint32_t r_op;
  uint32_t r_left;
  uint32_t r_right;
  const char *r_template;
  const char *r_after;
  uint32_t r_nloc;
  const char *const *r_loc;
  uint32_t r_flags;
};

// A transition slot: next 0 is empty, -r a single candidate rule r, and a
// positive next the index of a candidate list in the list pool.
struct Transition {
  int16_t goal;
  int16_t symbol;
  int16_t next;
};

} // namespace cgrules

// Symbols (operator codes) are below this; goals start here. A rule set
// whose operators end lower says so in its generated header.
#ifdef QV_RULES_FIRST_GOAL
constexpr uint32_t kFirstGoal = QV_RULES_FIRST_GOAL;
#else
constexpr uint32_t kFirstGoal = 97;
#endif

// Result kinds (r_flags bits 0-2) and flag bits of a rule record.
enum : uint32_t {
  RK_MASK = 7,
  RK_LOC = 0,
  RK_LEFT = 1,
  RK_RIGHT = 2,
  RK_OWN = 3,
  RK_LOC4 = 4,
  RK_NODE = 5,
  RK_NONE = 6,
  RK_SCRATCH = 7,
  RF_SAMEREG = 0x8,
  RF_CALL = 0x10,
  RF_LSHARE = 0x20,
  RF_RSHARE = 0x40,
  RF_HOLDSCRATCH = 0x80,
  RF_LOCREGS = 0x100,
  RF_LINHERIT = 0x200,
  RF_RINHERIT = 0x400,
  RF_SRCREG = 0x800,
  RF_RREG = 0x1000,
  RF_OWNREG = 0x2000,
  RF_VARREG = 0x4000,
  RF_RANGE = 0x10000,
  RF_NOTABLE = 0x20000,
};
enum : uint32_t { PRED_ID = 0x1fff, PRED_NOT = 0x2000, PRED_LEFT = 0x4000, PRED_RIGHT = 0x8000 };

// The table set the lookups read. The generated one is the default; tests
// install small tables of their own (cgen_useTables) and restore it.
struct cg_ruletables {
  const cgrules::RuleRecord *rules;
  uint32_t nrules; // records 0..nrules-1
  const cgrules::Transition *trans;
  uint32_t nslots; // a prime; the probe wraps
  const int16_t *list;
  uint32_t nlist;
  uint32_t ruleBase; // goals at or above stand for rule goal - ruleBase
  const char *const *predNames;
  uint32_t npreds;
  const char *const *ruleNames; // by rule number; null: unnamed
};
const cg_ruletables &cgen_generatedTables(void);
void cgen_useTables(const cg_ruletables *t); // null: the generated tables

// Run-time condition word: a rule applies when all its r_cond bits are set.
extern uint32_t cg_mode;

// 0 when no rule can match; -r when rule r is the only candidate; i > 0
// when the candidates are the list starting at list entry i.
int ruleTransition(uint32_t goal, uint32_t symbol);

// Candidate iteration over a ruleTransition result: first(v) gives the
// first rule (0 when v is 0), next(v, &pos) the following ones, 0 at the end.
struct cg_candidates {
  int v;
  uint32_t pos;
  bool done;
};
cg_candidates cgen_candidates(int v);
uint32_t cgen_nextCandidate(cg_candidates *c); // 0 when no more

// Field access by rule number (developer check: number below the count).
const cgrules::RuleRecord &cgen_rule(uint32_t r);
uint32_t cgen_ruleCount(void);
bool cgen_ruleApplies(uint32_t r);                   // its condition bits are all in cg_mode
const char *cgen_ruleLoc(uint32_t r, uint32_t part); // beyond the last: the last
uint32_t cgen_resultKind(uint32_t r);
const char *cgen_predName(uint32_t id); // "" for 0 or an unknown id
// The rule's name in the rule files (its "goal <- rhs" text when it has
// none); "" without a name table.
const char *cgen_ruleName(uint32_t r);
