// The whole-program optimiser of qvgen: the call graph, reachability, the
// compiled stack and the output of every function, driven once by
// optimProgram after all p-code is read; and the small services the code
// writer calls while it selects code (select-register tracking, the call
// graph queries, depth texts).
//
// Ownership: the optimiser's records (call records, usage records, basic
// blocks, the per-function optimiser state) are allocated zeroed and live
// until the process exits; they hang off the program's symbols through a
// side table keyed by symbol, so cg.h's records stay as the reader made
// them.  The state is process-wide and single-threaded.
#pragma once
#include "cg.h"
#include "dag.h"
#include <cstdint>
#include <vector>

struct Metadata;

// ---- the run ----------------------------------------------------------------
// The whole-program step.  Writes the call graph, the placement lines, the
// reports and every function to the assembly output (asm_printf).  Returns
// false when the run must write no assembly (an error was counted, or a
// feature scan returned early).  Fatal messages end the process.
bool optimProgram(Metadata *md);

// The three parts of optimProgram: the analysis up to the placed frames
// (false: stop, nothing is written), the call graph with the placement
// lines and reports, and the functions.
bool optimAnalyse(void);
void optimWriteGraph(void);
void optimWriteFunctions(void);
// Set by the optimiser's test tool: optimProgram writes no function code.
extern bool optim_graphOnly;

// Hook the tests replace: the pointer-graph completion pass (true: the
// graph changed; null restores pointGraphComplete).
typedef bool (*optim_pointGraphFn)(void);
void optim_setPointGraphComplete(optim_pointGraphFn fn); // null: the default
// Hook the tests set: asked at the end of every allocation pass; true
// makes the pass count as changed (main is rebuilt by the next one).
// Null: no hook.
typedef bool (*optim_passChangedFn)(void);
void optim_setPassChanged(optim_passChangedFn fn);
// Passes of the completion loop in the last run.
uint32_t optim_pointGraphPasses(void);
// Allocation passes of the last run.
uint32_t optim_allocPasses(void);

// Phase state the code writer reads.
extern uint32_t optimStage;  // 1..6, see optimProgram
extern uint16_t intlevel;    // mask of the interrupt level being handled
extern cg_symbol *mainFunc;  // "_main", or null
extern Vector *definedFuncs; // functions with bodies, in reading order
extern Vector *externFuncs;  // called functions without a body
// Allocation passes: the queue of objects and functions a pass changed
// (each once); the pass counter allocPass and rebuildSet are the reader's
// (reader.h), beside symSetParsize.
extern Vector *allocQueue;

// ---- call graph -------------------------------------------------------------
// Arc labels (the traversal masks of the call graph).
enum : uint32_t { ARC_CALL = 1, ARC_ARG = 2 };
// Arc flag: a call through a pointer.
enum : uint32_t { ARCF_INDIRECT = 1 };
// c_flags values.
enum : uint16_t { CF_ONPATH = 1, CF_POINTER = 2, CF_FUNCTION = 4, CF_RETUSED = 0x80 };

struct usage_rec {
  varspace *u_space;
  uint32_t u_base, u_temps, u_params, u_vars;
};

struct call_rec {
  cg_symbol *c_sym;
  DagNode *c_node;
  uint16_t c_flags;
  uint32_t c_refs;
  Vector *c_usage;  // usage_rec per auto space, in space-list order
  uint32_t c_depth; // depth of the last walk (1 for its root)
};

// The optimiser's state of one symbol (functions, and objects it counts).
struct opt_sym {
  call_rec *calls;
  uint32_t callCount;  // reachability count of the current pass
  uint32_t savedCount; // the count copied at the last object pass
  uint16_t reachedLevels, curLevel, writtenLevels;
  uint32_t extIndex;  // position in externFuncs, from 1
  uint32_t localRefs; // local reference total
  uint32_t swNeed, swDepth;
  uint32_t swPushes; // the most bytes its own code pushes on the software stack
  uint32_t autosize, tempsize, savesize, parsavesize;
  uint32_t minParams; // the parameter-area minimum of -N (0: none)
  uint32_t minAutos;  // the auto bytes the front end or -N asked for
  bool minAutosSet;
  uint16_t autoLevels; // the levels dumpauto has handled
  // Select-register states: entry, after the prologue, exit, unchanged.
  uint64_t entryK, entryV, afterK, afterV, exitK, exitV, unchanged;
  bool entrySeen;
  bool retUsed;
  Vector *partners; // functions sharing an indirect call site with this one
};
// Forgets the optimiser's state of an earlier program (its symbols are
// gone): the side table and the call graph.  optimProgram starts with it.
void optim_reset(void);
// The state of a symbol, made on first use.
opt_sym *optSym(const cg_symbol *sym);
// Null when the symbol has none yet.
opt_sym *optSymFind(const cg_symbol *sym);

// Gives the symbol its call record when it has none (kind 4 for a function
// type, 2 otherwise); the first call makes the call-graph universe.
call_rec *new_callrec(cg_symbol *sym);
call_rec *symCalls(const cg_symbol *sym); // null when none
DagUniverse *callGraph(void);             // null before the first record
// Records the arc caller -> callee; true when the arc is new.
bool funcAddCall(cg_symbol *caller, cg_symbol *callee, bool valueUsed, uint32_t arcFlags);
// The function a CALL node calls directly (its left operand an ID of a
// function), or null.
cg_symbol *callDirectCallee(const cg_node *n);
// The functions a CALL node may call: its direct callee, or each target
// of the pointer it calls through (as the copy for the caller's levels,
// known once the pointer graph is complete); empty for other nodes.
std::vector<cg_symbol *> callTargets(const cg_node *n, const cg_symbol *caller);
// True for a function whose call-graph node has no out-arcs (calls nothing).
bool funcCallArcs(const cg_symbol *sym);
// True when an owner up the chain uses the software stack (reentrant).
bool symOwnerFunc(const cg_symbol *sym);
// The value with its low byte ANDed with the levels declared for the
// function's body (the main line only when none were).
uint32_t funcFlagMask(const cg_symbol *fn, uint32_t value);
// Writes the FNCALL lines of the functions reachable from root, collecting
// their placed locals into locals (each once); true when any was visited.
bool emitFnCalls(cg_symbol *root, Vector *locals);
// The functions reachable from root over the arcs the mask selects, in
// topological order (a new vector of DagNode *); sets every c_depth (1 for
// the root, else one more than the deepest caller before it).
Vector *callOrder(cg_symbol *root, uint32_t mask);
// Clears every arc and records the arcs of every statement again.  First,
// the functions a pointer may hold become reentrant together when some
// of them are (markCalledFunc on each); last, spreadPointerMarks.
void buildCallGraph(void);
// Function pointers and the functions they may hold share their marks:
// recursive and reentrant spread from either side to the other, and a
// target whose parameter list is as long as the pointer's gets the
// targets of the pointer's parameters in its own pointer parameters, place
// by place.
void spreadPointerMarks(void);
// The functions that share an indirect call site with fn (the targets of
// one call through a pointer), found by the last buildCallGraph; null
// when none.
Vector *funcPartners(const cg_symbol *fn);
// Warning 1481 for each non-reentrant function that the roots reach and
// that can itself reach one of its partners with parameters (that call
// shares, and may overwrite, the function's parameter area).
void checkPartnerCalls(Vector *roots);
// Usage record of a function for a space, or null.
usage_rec *findUsage(const cg_symbol *fn, const varspace *space);

// Orderings (compare functions over pointers to the elements).
int cmpFuncName(const void *a, const void *b);
int cmpDepthDesc(const void *a, const void *b);     // DagNode *
int cmpFuncDepthDesc(const void *a, const void *b); // cg_symbol *
int cmpPlacedLocals(const void *a, const void *b);  // cg_symbol *
int cmpGlobalsForDebug(const void *a, const void *b);
int cmpLocalsForInfo(const void *a, const void *b);

// ---- select-register tracking ---------------------------------------------------
extern uint64_t bankKnown, bankValues, bankUsed, bankChanged;
extern bool bankTrackUsed, bankTrackChanged;
struct bank_state {
  uint64_t known, values;
};
uint64_t bankTrackSet(uint64_t mask, uint64_t values);
void bankTrackForget(uint64_t mask);
bool bankTrackKnown(uint64_t mask);
uint64_t bankTrackValue(uint64_t mask);
void bankTrackFuncEntry(cg_symbol *fn, uint64_t mask, uint64_t values);
bank_state bankTrackMerge(bank_state a, bank_state b);
void bankTrackCall(const cg_node *n);
void bankTrackCallPtr(const cg_node *n);
// Starts a function's tracking: nothing known, used and changed all ones.
void bankTrackStart(void);

// ---- reports ----------------------------------------------------------------
// "unknown (due to recursion)" or "?" for the unknown depth, else decimal.
const char *depthString(uint32_t depth, bool recursive);
// "Metadata error: %s" for the metadata's last error, then exit status 1.
[[noreturn]] void metadataFatal(Metadata *md);

// Depths and byte counts: all ones is unknown, sums saturate.
enum : uint32_t { DEPTH_UNKNOWN = 0xffffffffu };
static inline uint32_t depthAdd(uint32_t a, uint32_t b) {
  return a == DEPTH_UNKNOWN || b == DEPTH_UNKNOWN || a + b < a ? DEPTH_UNKNOWN : a + b;
}
static inline uint32_t depthMax(uint32_t a, uint32_t b) {
  return a == DEPTH_UNKNOWN || b == DEPTH_UNKNOWN ? DEPTH_UNKNOWN : a > b ? a : b;
}
// a less the part b of it (unknown stays unknown).
static inline uint32_t depthLess(uint32_t a, uint32_t b) {
  return a == DEPTH_UNKNOWN ? a : b > a ? 0 : a - b;
}
// A software-stack byte count and a hardware-stack level count.
struct stack_use {
  uint32_t sw, hw;
};
