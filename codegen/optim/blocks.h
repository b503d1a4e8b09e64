// Basic blocks of one function and its flow graph.
//
// funcBuildBlocks cuts a function's statement trees (func_rec::f_trees;
// element 0, the entry LABEL, stays out: the function output writes it)
// into blocks: a label opens a block, a branch, jump or switch closes one,
// and a statement that starts using a register the open block has not used
// yet opens a new one (in-line assembly does not).  Each block holds copies
// of its statements (b_stmts); the function's trees stay as they are, so a
// later rebuild starts from them again.
//
// Numbers and order: f_blocks lists the blocks in program order; b_index
// is the length of f_blocks when the block was closed (0 the entry block)
// and stays when other blocks are removed.  b_succ and b_pred are kept in
// b_index order.  Every block has a label number (b_label): its own label,
// or a fresh one.
//
// Labels: blockOfLabel maps a label number to the block that stands for it
// now: the block the label map gives (the flow pass forwards the labels of
// empty blocks to their successors), then along b_merged (identical
// blocks) to the block that replaces it.  Use it, never b_label search.
//
// Variable records: block formation walks every statement with
// blockRefVisitor, which fills f_vars (the tracked variables, in order of
// first reference) and each block's records (b_vars in f_vars order,
// b_varmap by symbol); the var_rec type and its flags are the data flow's
// (dataflow.h).
//
// The per-function step (func_constReplace): blocks, linking, then passes
// of the flow-graph update until the graph stops changing; part of each
// pass is the constant-replacement hook (optim_constPass, null: nothing is
// replaced, as for a __minqcg function); then the dead-store hook, the
// register candidates, and one silent emission that measures the function.
//
// Ownership: blocks, their records and their statement copies belong to the
// function record until the next funcBuildBlocks or funcFreeBlocks.
#pragma once
#include "cg.h"

// Interned register-set union and difference (null is the empty set).
const BitSet *regUnion(const BitSet *a, const BitSet *b);
const BitSet *regMinus(const BitSet *a, const BitSet *b);
// Called when the call graph is built again (the cached closures go).
void blocks_callGraphChanged(void);

// ---- formation ------------------------------------------------------------------
// Frees the function's blocks (trees, records, maps) and empties f_blocks,
// f_vars and the label map.
void funcFreeBlocks(func_rec *f);
// Builds every block of the function from f_trees (see above).
void funcBuildBlocks(func_rec *f);
// Closes the open block of the function being built and opens a new one.
void blockClose(func_rec *f);
// Selects code for one statement under the free registers; 1 when code
// was selected or the function was queued for another pass, 0 on a
// reported failure (errors 1466 and 712 from the fourth allocation pass).
// regVars: variables whose values may be dropped from registers to make
// room (null: none).
uint32_t blockSelect(func_rec *f, cg_node *t, Vector *regVars);
// The first call-like node on the tree's evaluation path (the path is
// marked with NODELEFTREQ / NODENOTLEFT); null when there is none.
cg_node *markCallPath(cg_node *n);
// The recording visitor of block formation (ctx: the basic_block).
cg_node *blockRefVisitor(void *ctx, cg_node *n, bool cond, bool marked, bool used);
// Records one reference of s in b (a read when assign is null).
void blockNoteRef(basic_block *b, cg_symbol *s, cg_node *assign, bool cond);
// Records that fn uses s: s_usedby, and s_usedbyAll with every function
// fn reaches over call arcs (not for a function s).
void symNoteUser(cg_symbol *s, cg_symbol *fn);
// Forgets every user recorded by symNoteUser (a new program).
void blocks_reset(void);

// ---- the flow graph -------------------------------------------------------------
// The block that stands for a label now (see above); null when none.
basic_block *blockOfLabel(func_rec *f, uint64_t label);
// The label a block's final branch, jump or switch names at index i
// (i = 0 for branches and jumps; cases in order, then the default, for a
// switch); 0 past the last.
uint64_t blockBranchLabel(const cg_node *t, uint32_t i);
// Once after formation: each block's b_next (fall-through, or the target
// of its final unconditional jump, which is removed with its comment kept
// in b_jumpcomment; none after a switch).
void blockLink(func_rec *f);
// One update of the flow graph: b_next re-resolved, redundant branches
// removed (their condition kept when it has effects), b_succ/b_pred made
// again, empty blocks forwarded, unreachable blocks removed.  True when
// the graph changed.
bool blockFlowPass(func_rec *f);
// True when no predecessor chain of b reaches the entry block or a block
// numbered below start; proven collects blocks already shown unreachable.
bool blockUnreachable(basic_block *b, uint32_t depth, basic_block *start, Vector *proven);

// ---- the per-function step ------------------------------------------------------
// Constant replacement over the blocks of one pass (the recording walk,
// the data flow, replacement, identical blocks); true when anything was
// replaced.  Null: nothing is replaced.
extern bool (*optim_constPass)(func_rec *f);
// Re-optimisation of the blocks after a replacement (null: none).
extern void (*optim_constReoptimise)(func_rec *f);
// Dead single stores after the last pass (null: none are removed).
extern void (*optim_deadStores)(func_rec *f);
// True when the function takes the short path: its type carries __minqcg,
// or the option asks it for every function.
bool funcMinqcg(const cg_symbol *fn);
// The per-function optimiser of one allocation pass (see above).
void func_constReplace(cg_symbol *fn);
// Set by func_constReplace: a reentrant / a non-reentrant function was
// handled since the last reset.
extern bool optim_reentrantSeen, optim_nonReentrantSeen;

// ---- register candidates and tracking -----------------------------------------
// f_vars keeps only the variables that arrive in a register; no variable
// is given a register for a block in this build.
void funcRegCandidates(func_rec *f);
// Re-tracks a block: each statement re-optimised and selected again under
// the free registers; b_regs becomes the registers they use.  Answers 0.
uint32_t funcTrackValues(basic_block *b, cg_symbol *var);
// Marks the variables that need a memory location: every local is
// considered again, and the first referenced variable of each block gets
// the needs-storage mark.
void funcMarkStorage(Vector *vars, Vector *blocks);
