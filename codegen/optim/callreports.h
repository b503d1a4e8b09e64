// The call-graph reports around the call-graph tables: the pointer list,
// the critical paths of each auto space and the call-graph trees, written
// to the assembly output (asm_printf) as ";!" comment lines.
#pragma once
#include "cg.h"

struct PtrSet;
struct ptr_target;

// One function's tree line and, below it, its callees: " (ROOT)" at
// depth 0, " (ARG)" for an argument-order arc, " *" for a call through a
// pointer.  An arc met a second time below one root is skipped once (so a
// function reached twice through one arc is expanded under its first
// path only); a function already on the path is not written again.
void printCallTree(cg_symbol *fn, uint32_t depth, bool arg, bool ptr, PtrSet *arcs);
// The heading and every root's tree (roots: interrupt roots first, main
// last; main's tree comes first).
void writeCallGraphGraphs(Vector *roots);
// For each auto space in turn, under a heading per root, the calls whose
// callee's frame ends where the caller's begins (";!    None." under a
// heading that got none), then an empty line.
void writeCriticalPaths(Vector *roots, Vector *spaces);
// The Address spaces block: per memory space (in the order given) its size,
// compiled-stack high-water mark, used size, cost and usage in per cent.
void writeAddressSpaces(Vector *spaces);
// Every pointer of the program with its targets, four to a line (records
// of the global target set, in creation order).
void writePointerList(void);
// A pointer's targets in the order the reports list them (creation
// order); the caller destroys the vector.
Vector *reportTargets(const ptr_target *r);
// The names of the registers of set in ascending number, ", " between
// them, memory temporaries (TEMPREG and above) left out; null when no
// register is listed.  Interned.
const char *regListText(const BitSet *set);
// The HTML report's "C Symbol Information" table of the globals (in the
// order given) and its "Pointer list with targets" table.  Names, types and
// target texts go in as cell arguments, so the HTML layer escapes them.
void htmlSymbolTables(Vector *globals);
// The HTML "Function Information" table: per function its parameters,
// autos, return value and registers used (funcs: in the level walk's
// order).
void htmlFuncInfo(cg_symbol *fn);
void htmlFunctionInformation(Vector *funcs);
