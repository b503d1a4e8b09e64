// Tree matching and rule cover: finds for a statement tree a cover by the
// code-selection rules (cgen.h) that the registers allow, records the
// chosen rules and registers on the nodes (cg_node's code-selection
// fields) and writes the cover's code through the template expander
// (stream.h).
//
// Search: first fit over the generated candidate lists with backtracking;
// failures are remembered per (node, goal, available, held, wanted sets)
// for the duration of one matchTree. Register sets passed in and kept on
// nodes are interned (reg_internSet) and never changed in place.
//
// Status of a match: 0 success; else bits: 1 no rule fits the node's shape
// or predicates, 2 registers missing (match_conflicts() names them), 4
// registers present but not acceptable; 7 nothing was tried.
#pragma once
#include "bitset.h"
#include <cstdint>

struct cg_node;
struct cg_symbol;

// The function whose statements are being written (null outside one).
extern cg_symbol *cg_curFunction;

enum : uint32_t { MATCH_NORULE = 1, MATCH_NOREGS = 2, MATCH_BADREGS = 4, MATCH_UNTRIED = 7 };

uint32_t matchTree(cg_node *tree, uint32_t goal, const BitSet *regs);
uint32_t matchNode(cg_node *node, uint32_t goal, const BitSet *avail, const BitSet *held,
                   const BitSet *want);

// Matches a statement with goal 97 and the current function's free
// registers and writes its code; an uncovered statement is error 712 once
// per source line and writes nothing.
void genStatement(cg_node *tree);
// The temporary-area bytes a statement's cover takes (0 when it has none
// or no cover), and the most any statement of a function takes: the size
// its frame keeps for them (matched with the function as the current one;
// nothing is written).
uint32_t match_tempBytes(cg_node *tree);
uint32_t match_funcTempBytes(cg_symbol *fn);
// Writes the code of a tree matched earlier.
void emitMatchedTree(cg_node *tree);
void emitTree(cg_node *node);

// Applies rewrite rules (goal 375) until none applies; the 30th rewrite of
// one tree is fatal 1059.
cg_node *rewriteTree(cg_node *tree);
cg_node *applyRewrite(cg_node *tree);

void prepareTree(cg_node *tree);
const BitSet *treeRegUse(cg_node *node);
void setNodeRegs(cg_node *node);
uint32_t resultRegister(cg_node *node, uint32_t index);

// Matcher state others read: the conflict set of the last failure, the
// call-conflict flag, the rule under test (read by predicates), whether a
// rewrite is in progress, the number of matchTree calls.
const BitSet *match_conflicts(void);
bool match_callConflict(void);
uint32_t match_currentRule(void);
bool match_inRewrite(void);
uint64_t match_treeCount(void);

// The registers the current function's statements may use (the set the
// function-entry code keeps); reg_freeSet() until a function sets it.
void match_setFunctionRegs(const BitSet *regs);
// Registers clobbered by the statements written so far in the function.
const BitSet *match_functionClobbers(void);
void match_resetFunction(void);
