// Constant caching: selected const objects move from program memory into
// initialised RAM, which the start-up code copies, so that their reads
// become data-memory reads. The whole-program step runs the pass once,
// after the global placement of objects and before the data-size summary,
// unless a minimal-mode bit is set.
//
// Candidates: first the const targets of pointers that may reach both
// program memory and RAM (or of single-target pointers), then every other
// cacheable const object, each group in serial order. On a baseline or
// plain mid-range core an object reached by a const-only pointer with
// several targets is never cached. Auto mode weighs the saving per access
// against the start-up copy a new RAM space costs.
//
// Placement of one object and the move from the const list to the data
// list belong to the space module; it offers them through cacheconst_hook.
// Without them no object is cached.
#pragma once
#include <cstdint>

struct cg_symbol;
struct varspace;
struct Metadata;
struct Vector;

// 0 off; 1 auto (cost-checked); 2 or 3 on (no cost check).
uint32_t cacheconst_enabled(Metadata *md);
// The pass. functions: the program's functions (their statement trees give
// the use counts); changed: receives each moved object once (may be null).
// Returns the bytes moved. A metadata failure ends the run (metadataFatal).
uint32_t cacheconst_alloc(Metadata *md, Vector *functions, Vector *changed);

// The target's answers.  The start-up copy's cost of an object and what
// each read of it saves (on the 18-series 14 plus its bytes, and the
// table-pointer bytes a read loads).
uint32_t cacheInitCost(const cg_symbol *sym);
uint32_t cacheAccessSaving(const cg_symbol *sym);
bool constCacheable(const cg_symbol *sym);
// Whether a const-only pointer's several targets stay in program memory:
// false on the enhanced mid-range cores, true on the others and the
// 18-series.
bool constCacheCore(void);
// Whether the RAM space found for an object may take it: an object of
// more than one byte never goes to a BIGRAM space (on the 18-series a
// space whose name begins with it; there a space without a name takes
// nothing).
bool constCacheWorth(const cg_symbol *sym, const varspace *v);

struct cacheconst_hooks {
  // The RAM space an object would take (null: none).
  varspace *(*placeVariable)(cg_symbol *sym);
  // Moves an object from the const list to the data list.
  void (*moveToData)(cg_symbol *sym);
};
extern cacheconst_hooks cacheconst_hook;
