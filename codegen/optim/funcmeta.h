// The program metadata's records of the call graph: one function record
// per function sized in the compiled-stack passes (its C name, source,
// stack model, reached levels, stack figures and a callee record per
// call), and the interrupt levels with their roots and stack figures.
//
// The records belong to the metadata object of the run (set with
// funcmeta_set; null: no metadata output, and every call does nothing).
// They are made once and updated by every pass, so the last pass's values
// are the ones written.  A failed metadata call ends the run
// (metadataFatal).
#pragma once
#include "optim.h"

void funcmeta_set(Metadata *md);
// The function's record: C name, source, uses-compiled-stack (neither
// reentrant nor recursive), recursive and the reached-levels mask.
void funcmeta_function(cg_symbol *fp);
// A callee record for fp -> g: an argument-order arc or a call, called
// through a pointer or not.
void funcmeta_callee(cg_symbol *fp, cg_symbol *g, bool argCall, bool indirect);
// The figures known once fp's callees are handled: whether any recorded
// callee is external and its software-stack bytes (kept for reentrant
// functions only).
void funcmeta_stack(cg_symbol *fp, bool callsExternal, uint32_t swBytes);
// fp's own hardware-stack levels, once its call stack is planned.
void funcmeta_hwLevels(cg_symbol *fp);
// The main line's level and root, and each interrupt level with its
// roots (interrupt functions) and its other registered functions (marked
// external), with the stack figures of the last estimate.
void funcmeta_levels(cg_symbol *mainFn);
