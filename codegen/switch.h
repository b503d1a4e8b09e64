// Switch statements: a switch node (left operand the selector, right a
// comma chain of case branches ending in the default label constant) becomes
// a descriptor, one of seven dispatch strategies is chosen by estimated
// instructions and cycles and by the requested kind (the node's t_val, an
// index of switch_requests), selectors wider than one byte are split into
// a tree of byte-wide sub-switches, the choice is reported in a comment and
// the dispatch code is written. Every strategy dispatches on one byte in W.
//
// Case and default labels are written "l%u" and table labels "S%u", as
// the rules write labels: label numbers are unique in the program,
// interrupt-level copies included, so no level prefix is needed. The
// request is the "[p w ...]" record's (kept by an optimising build).
// Descriptors live for one switch.
#pragma once
#include <cstdint>

struct cg_node;
struct cg_symbol;
struct Vector;

extern const char *const switch_requests[11];

struct switch_case {
  uint64_t value; // masked to size
  uint32_t label;
  uint32_t size;
};

struct switch_info;
struct switch_strategy {
  const char *name;
  uint32_t sizes;   // bit n-1: n-byte selectors
  uint32_t request; // 1 << index of the request keyword served
  uint32_t flags;   // 0x1 fixed time, 0x100 unusable unless requested
  bool (*feasible)(switch_info *si);
  void (*generate)(switch_info *si);
  uint32_t reportFlags; // 0x1 listed in the report, 0x100 safe in an inlined function
};

struct switch_info {
  const switch_strategy *strategy;
  cg_node *node;
  Vector *cases; // switch_case *, sorted by unsigned value
  uint32_t size, offset, base;
  uint32_t request;
  uint32_t deflabel;
  uint64_t max, min;
  uint32_t instructions, cycles;
  uint32_t label;
  uint32_t serial;
  Vector *subs; // switch_info *
  char *text;   // the report, owned
};

// The strategy table, in choice order (code_init lists it).
const switch_strategy *switch_strategies(uint32_t *count);

// What the dispatch needs of code selection: the selector byte loaded into
// W (offset and base as in the template language), and a label statement
// for a sub-switch. The defaults load a byte of an object selector with
// movf and write the label line.
struct switch_hooks {
  void (*loadByte)(cg_node *node, uint32_t offset, uint32_t base);
  void (*label)(uint32_t label);
};
extern switch_hooks switch_hook;

void switchCollect(cg_node *node);
switch_info *switchChoose(switch_info *si);
switch_info *switchChooseStrategy(switch_info *si);
switch_info *switchPartition(switch_info *si);
switch_info *switchClone(const switch_info *si);
void switchFree(switch_info *si);
void switchSortCases(switch_info *si);
void switchMarkNoInline(const switch_info *si, cg_symbol *fn);
void switchEmit(switch_info *si);
int caseOrderUnsigned(const switch_case *a, const switch_case *b);
int caseOrderSigned(const switch_case *a, const switch_case *b);
int switchCandidateOrder(const switch_info *a, const switch_info *b);
