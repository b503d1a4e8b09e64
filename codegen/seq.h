// Special code sequences of the templates: the escape E<n> runs sequence
// n on the node a template selected. One dispatch table maps numbers to
// sequences; a number it does not list is error 679 and writes nothing.
// Sequences write through the assembly stream (nothing while muted).
//
// Table rows are added by the module that owns a sequence (additive lines
// in seq.cpp's table); the comparison, shift, copy and pointer-widening
// generators belong to the writer's modules.
#pragma once
#include <cstdint>

struct cg_node;

// Runs sequence n on node for rule index ruleIndex; returns the new
// `zero` of the template expansion (zero unchanged by most sequences).
uint32_t doExtraSpecial(cg_node *node, int n, uint32_t zero, uint32_t ruleIndex);
// The most bytes the code written so far left pushed on the software
// stack (func_incstack at its highest); the optimiser resets it to 0
// before it measures a function.
extern int32_t seq_incstackPeak;
// The bank suffix of an operand in bank b: "^0<b x bank size>h" for a
// bank of 1 or more (the low 8 bits of it when lowByte), nothing for bank
// 0 and common memory, "&0<bank size - 1>h" for an unknown bank.
void emitBankSuffix(int32_t bank, bool lowByte);
// The function whose parameter area a call's arguments and wide result
// use: the called function, or for a call through a pointer its first
// target that is a function of the program (the targets of one pointer
// share the area's location); null when there is none.
struct cg_symbol;
cg_symbol *callAreaFunc(const cg_node *call);
// Label facts: the select-register state (known bits, their values) kept
// at a label node when its label is written (nothing while muted), and
// found again by label number at a jump to it in the same function and
// interrupt level; false when none was kept.
void seq_noteLabelFacts(cg_node *label);
bool seq_labelFacts(const cg_node *label, uint64_t *known, uint64_t *values);
// True when the value rule ruleIndex of node produces is an immediate.
bool isLiteralOperand(const cg_node *node, uint32_t ruleIndex);

// A sequence: node, zero, rule index -> new zero.
typedef uint32_t (*eseq_fn)(cg_node *node, uint32_t zero, uint32_t ruleIndex);
struct eseq_row {
  int n;
  eseq_fn fn;
};
// The table (sorted by number) and its size.
const eseq_row *eseq_table(uint32_t *count);
