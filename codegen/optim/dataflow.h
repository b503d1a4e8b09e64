// Per-block variable records, the variable data flow and constant
// replacement of the per-function optimiser.
//
// A function's blocks (func_rec::f_blocks) each carry one var_rec per
// tracked variable (func_rec::f_vars, in that order), reached through the
// block's b_varmap.  One pass of constant replacement records every block
// (constRecordFunc), runs the data flow to its fixed point (varDataFlow),
// replaces reads of known constants (constReplaceBlocks), re-optimises the
// changed statements (constReoptimise) and looks for identical blocks
// (findIdenticalBlocks); after the last pass the dead single stores go
// (removeDeadStores).  Records are allocated zeroed and belong to their
// block; trees are changed in place and stay in the block's b_stmts.
//
// Indexes are 32 bits: V_NONE (-1) and V_END lie outside every index, so
// a block of any length works.
#pragma once
#include "cg.h"
#include <cstdint>

enum : uint32_t {
  V_DEADIN = 0x1,     // the value on entry is not needed
  V_INKNOWN = 0x2,    // v_inval is held on entry
  V_USED = 0x10,      // the block reads the variable
  V_SET = 0x20,       // the block sets all of it unconditionally
  V_SAMEIN = 0x40,    // working mark of the entry meet
  V_PARTSET = 0x80,   // the block sets it partly or under a condition
  V_FIRSTPRED = 0x100 // working mark of the entry meet
};
enum : uint32_t { VX_DEADOUT = 0x1, VX_OUTKNOWN = 0x2 };
enum : uint8_t { V_SKIP = 0x1 };
enum : int32_t { V_NONE = -1, V_END = 0x7fffffff };

struct var_rec {
  cg_symbol *v_sym;
  int64_t v_inval, v_outval;
  int32_t v_count, v_first, v_last, v_firstset, v_lastset;
  int32_t v_kind; // the symbol's storage kind, parameters counted as autos (2)
  uint32_t v_flags, v_xflags;
  uint8_t v_skip;
};

// Variable-block pairs one pass analyses at most.
enum : uint32_t { CONST_BUDGET = 2000 };

// The block's record of a variable, or null.
var_rec *blockVar(basic_block *b, const cg_symbol *sym);
// The record, made zeroed (with v_sym and v_kind) when missing.
var_rec *blockVarAdd(basic_block *b, cg_symbol *sym);
// Every block's b_vars again: its record of each variable of f_vars, in
// f_vars order (made when missing).
void blockVarsRebuild(func_rec *f);
// Predecessor lists from the successor lists (b_pred in b_index order).
void blockLinkPreds(func_rec *f);

// True when reads of the variable may not become constants and its stores
// must stay: its address is taken, it is volatile, or assembly code names
// it.
bool varPinned(const cg_symbol *sym);

// The budget: B_SKIP on every block, or V_SKIP on the records past the
// share of each block.  Clears b_flags first.
void constApplyBudget(func_rec *f);
// Initialises the records of every block that is not B_SKIP (V_SKIP ones
// keep theirs) and walks its trees with constUseVisitor.
void constRecordFunc(func_rec *f);
// Records one set of the variable at the block's b_cur; partial: the set
// may not write the whole variable, or may not happen.
void constNoteSet(basic_block *b, cg_symbol *sym, cg_node *assign, bool partial);
// The recording walk's visitor (ctx: the basic_block).
cg_node *constUseVisitor(void *ctx, cg_node *n, bool cond, bool marked, bool used);

// The variable data flow to its fixed point: V_DEADIN, VX_DEADOUT,
// V_INKNOWN with v_inval and VX_OUTKNOWN with v_outval.  The entry block
// is also entered from the function's start, where nothing is known.
// Returns the number of sweeps.
uint32_t varDataFlow(func_rec *f);

// Replaces the reads of sym in t by value; true when anything changed.
bool repltree(func_rec *f, cg_node *t, cg_symbol *sym, int64_t value);
// Replacement over every analysed block; true when anything was replaced.
bool constReplaceBlocks(func_rec *f);
// Every analysed block's trees folded, rewritten and lowered again; a tree
// that folds away is dropped, and an unconditional jump it becomes (a
// branch on a constant) is dropped and makes the block of its label the
// block's b_next.
void constReoptimise(func_rec *f);
// Identical blocks (same trees, same b_next) get b_merged: the earlier one.
// Returns the number of blocks newly mapped.
uint32_t findIdenticalBlocks(func_rec *f);
// Removes stores nobody reads: the block's only reference, a plain
// assignment, with the value dead on exit; the right operand's effects stay.
// Returns the number of stores removed.
uint32_t removeDeadStores(func_rec *f);

// One constant-replacement pass of the per-function optimiser over the
// blocks as the flow-graph update left them: the budget, the recording
// walk, the data flow, replacement, then the identical-block search.
// True when anything was replaced.
bool constPass(func_rec *f);
// removeDeadStores with no result, for the per-function step's hook.
void constDeadStores(func_rec *f);
