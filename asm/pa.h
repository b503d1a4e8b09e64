// Procedural abstraction ("--opt=space"): an instruction sequence that
// occurs more than once in a group of code psects moves into a new
// procedure "PL<n>", and every occurrence becomes a call of it (a jump,
// when the sequence ends in a return).
//
// The engine (sequence search, grouping, the rewrite) is shared by the
// assemblers of every core; what may be moved, the op texts compared and
// the sizes come from the target's hooks.
#pragma once
#include <cstddef>
#include <cstdint>

struct asm_op;
struct asm_symbol;
struct Vector;

// The CRC-32 of the engine's keys: reflected, polynomial 0xEDB88320,
// initial value 0xFFFFFFFF, no final inversion.
uint32_t pa_crc32(uint32_t crc, const void *data, size_t n);

struct pa_target {
  // The op may be moved into a procedure.
  bool (*eligible)(const asm_op *op);
  // The text two ops must share to match.
  const char *(*op_text)(asm_op *op);
  // Bytes a call of a procedure costs: shorter sequences are not taken.
  uint32_t (*min_length)(void);
  // Branches (jumps and skips), calls and returns.
  bool (*is_branch)(const asm_op *op);
  bool (*is_call)(const asm_op *op);
  bool (*is_return)(const asm_op *op);
  // Two branches that count as the same (their targets compared apart).
  bool (*same_branch)(const asm_op *a, const asm_op *b);
  // A new call of the label op (a jump to it with jump), its reference
  // entered; a new return; a call turned into a jump to its target.
  asm_op *(*new_call)(asm_op *label, bool jump);
  asm_op *(*new_return)(void);
  void (*make_jump)(asm_op *call);
  // Gives every op of the psect its address and size.
  void (*resize)(asm_symbol *psect);
  // The psect's ops stay where they are ("$" operands with an offset).
  bool (*leaves_alone)(asm_symbol *psect);
};
extern pa_target pa_hooks;

// Points the hooks at the baseline and mid-range ones (asm/pa_mid.cpp).
void pa_use_midrange(void);
// Starts a run.  Without out: a new empty procedure psect "pa_nodes<n>"
// (class CODE, delta 2, global), and each procedure goes into the psect
// most of its copies lie in; with out, every procedure goes into out.
// Returns the procedure psect.
asm_symbol *pa_start(asm_symbol *out = nullptr);
void pa_addpsect(asm_symbol *psect);
// One abstraction pass over the run's group; returns the group.  Without
// "space" nothing changes and the procedure psect stays out of the group;
// otherwise it joins it (the last psect chosen to hold a procedure, or the
// empty "pa_nodes<n>" psect).  Psects whose operands hold "$" with an
// offset are left as they are.
Vector *pa_abstract(void);
