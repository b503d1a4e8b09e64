// The stack-depth estimate: for every reached function, the hardware-stack
// levels its call tree uses below it, the depth of the stack when it is
// entered and the software-stack bytes its callees push, summed over the
// interrupt levels (an interrupt may arrive while any lower level runs).
//
// Inputs: the call graph (call arcs), each function's own levels
// (s_levelcost, from the call-stack planning) and own software-stack need
// (opt_sym::swNeed).  Results: s_stackdepth (the hardware-stack depth:
// the carried depth plus what the tree below uses),
// s_entrydepth (the levels in use once the function is entered), and the
// per-root figures of stackEstimateRoot.  All ones is unknown: a call into
// a cycle through a function that uses levels lies below; sums saturate.
// The estimate's scratch state lives only while stackEstimate runs.
#pragma once
#include "cg.h"
#include <cstdint>

// Runs the estimate over main and the interrupt roots (roots: interrupt
// roots first, main last, as the optimiser lists them).
void stackEstimate(Vector *roots);

struct PtrSet;
// The walk below f: false when f is already on the walk, else true after
// its figures are raised.  rec holds the recursive arcs met.
bool computeStackDepth(cg_symbol *f, PtrSet *rec);
// Sets the levels in use when entered for every function below f, whose
// own value is set.
void propagateCallDepth(cg_symbol *f, PtrSet *rec);

struct stack_figures {
  uint32_t hwBelow; // largest (levels + levels below) over the callees
  uint32_t swBelow; // largest (own bytes + bytes below) over the callees
};
// The figures the last estimate left for a function (zero when none).
stack_figures stackFigures(const cg_symbol *fn);
// Levels and bytes of a root: its own levels plus those below it, and its
// own bytes plus those below it.
uint32_t stackRootLevels(const cg_symbol *root);
uint32_t stackRootBytes(const cg_symbol *root);

// The levels the calls below f use, from its callees' own levels and the
// levels below them as the call-stack planning left them (callees are
// planned first): the estimated depth the planning of f reads, so that
// only a leaf takes the string table's level.  All ones when f calls a
// recursive function or itself.
uint32_t stackLevelsBelow(const cg_symbol *f);
