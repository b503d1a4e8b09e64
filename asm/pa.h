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
};
extern pa_target pa_hooks;

// Points the hooks at the baseline and mid-range ones.
void pa_use_midrange(void);
// Starts a run: a new empty procedure psect "pa_nodes<n>" (class CODE,
// delta 2, global); returns it.
asm_symbol *pa_start(void);
void pa_addpsect(asm_symbol *psect);
// One abstraction pass over the run's group; returns the group.  Without
// "space" nothing changes and the procedure psect stays out of the group;
// otherwise it joins it (the last psect chosen to hold a procedure, or the
// empty "pa_nodes<n>" psect).  Psects whose operands hold "$" with an
// offset are left as they are.
Vector *pa_abstract(void);
