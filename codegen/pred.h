// Rule predicates: boolean tests on an expression node that a rule names
// by id (codegen/tables/predicates.def). pred_eval handles the generic ids
// and passes the others to pred_target; an id neither knows (0 included)
// is fatal 689 with its name. A null node is false for every id.
//
// Every id of the table is built. The symbol fields these cores do not
// have answer as empty: the control link (IS_CTRL never holds, IS_OPTION
// only needs the control-qualified absolute object) and the stack-return
// byte (clear). The operand-interference and volatility tests (OVERLAP,
// NOVERLAP, LONG_NOVERVOL, SIDE_EFFECT) ask the tree walks of interfere.h
// and leave their cache bits in the node's flags.
#pragma once
#include <cstdint>

struct cg_node;
struct ptr_target;

enum : uint32_t {
#define QV_PRED(id, name) PRED_##name = id,
#include "tables/predicates.def"
#undef QV_PRED
};

// One past the highest predicate number of the table, so that it can never
// fall behind the rows.
constexpr uint32_t pred_countOf() {
  uint32_t n = 0;
#define QV_PRED(id, name) n = (id) + 1 > n ? (id) + 1 : n;
#include "tables/predicates.def"
#undef QV_PRED
  return n;
}
constexpr uint32_t PRED_COUNT = pred_countOf();

bool pred_eval(const cg_node *node, uint32_t id);
bool pred_target(const cg_node *node, uint32_t id);
// The single set bit of v taken at the word width (64 bits when long long
// is 64-bit, else 32): its number, or -1. The most negative value of the
// width counts as its top bit; any other value of 0 or less has none.
int pred_singleBit(int64_t v);
// The pointer-target record of the value a node computes, as the pointer
// tests read it (its final form once the pointer graph is complete); null
// when the node has none.
ptr_target *pred_record(const cg_node *node);
