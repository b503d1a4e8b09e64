// Code coverage (--codecov=ram): every function's basic blocks and their
// successors are described to the outside tool qv-ccov (installation bin
// directory), which answers which blocks get a coverage point and which
// blocks each point proves. Each picked block gets a one-bit object
// "__ccovbit<block>_<n>" set to 1 by its first statement; every block is
// labelled "__ccov<n>_start_blk<block>" / "__ccov<n>_end_blk<block>"; the
// tables tell a debugger where the bits and the block ranges are.
//
// The exchange: the description in one exclusively created temp file, the
// answer in another whose name is passed with -o. A missing tool is fatal
// 2045; a tool exiting with status s ends the run with status s. Every
// number of the answer is checked against the function's blocks: a bad
// one ends the processing of that function.
#pragma once
#include <cstdint>

struct cg_symbol;
struct Vector;

struct coverage_point {
  cg_symbol *fn; // the function of the blocks
  cg_symbol *bit;
  Vector *blocks; // basic_block *: the picked block, then the blocks it covers
};

// functions: Vector of function symbols whose records hold their blocks.
// Null when nothing was picked.
Vector *coverage_run(Vector *functions);
void emitCoverageTables(Vector *points);
void coverage_reset(void);
// Places the new bit objects (null: each by placeSymbol, and it joins the
// objects the start-up code clears).
extern void (*coverage_placeBits)(Vector *bits);
