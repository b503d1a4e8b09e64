// Symbols and psects: one table for ordinary symbols, psects and classes,
// three namespaces told apart by the S_PSECT and S_CLASS bits.  A psect is
// a symbol record whose psect part is in use; it owns a psect node holding
// its op list.
#pragma once
#include "expr.h"
#include "ops.h"
#include <cstdint>
#include <cstdio>

struct Vector;
struct PtrSet;
struct SkipList;

// s_flags
enum : uint64_t {
  S_GLOBAL = 0x10,
  S_PURE = 0x20,
  S_OVRLD = 0x40,
  S_ABS = 0x80,
  S_PSECT = 0x100,
  S_UNDEF = 0x200,
  S_BIT = 0x400,
  S_LOCAL = 0x800,
  S_NOTE = 0x1000,
  S_MACRO = 0x1000,
  S_CLASS = 0x8000,
  S_EXTERN = 0x10000,
  S_GLOBALSEEN = 0x20000,
  S_EQU = 0x40000,
  S_FNADDR = 0x80000,
  S_FNROOT = 0x100000,
  S_SIGNAT = 0x200000,
  S_SET = 0x400000,
  S_MERGED = 0x1000000,
  S_FNSIZE = 0x2000000,
  S_USESRTS = 0x10000000,
  S_BASESET = 0x20000000,
  S_DABS = 0x40000000,
};

enum { SPACE_NOTE = 6 };
enum { SYM_CHAINS = 60493 };
// s_refcnt value that pins a symbol (GLOBAL, EXTRN, LOCAL, PUBLIC).
enum { SYM_PINNED = 32767 };

struct psect_node;

struct asm_psect {
  uint64_t p_base, p_top, p_curr, p_written, p_size, p_reloc;
  struct asm_symbol *p_class;
  struct asm_symbol *p_with;
  psect_node *p_node;
  SkipList *p_pagestats;
  uint32_t p_level;
  int32_t p_number;
  int32_t p_cline;
  uint8_t p_space, p_delta, p_pad;
  int8_t p_merge;
  int32_t p_split;
  uint32_t p_group;
  uint8_t p_inline, p_keep, p_noexec;
  uint8_t p_lowdata; // 18-series "lowdata": its addresses lie below 1000h
  uint16_t p_limit;  // 18-series "limit=", 0 when not given
  uint32_t p_optim;
  Vector *p_jumps, *p_returns, *p_calls;
  uint8_t p_ccovlabels;
  uint64_t p_chainlen;    // p_top over the psect and its "with" chain (merging)
  uint64_t p_maxpagesel;  // largest page-statistics count (merge candidates)
  uint32_t p_inlinestate; // 0 not tested, 1 inlinable, 2 not inlinable
  uint8_t p_bigseg;       // the object's psect flag BIGSEG (0x100) is set
};

struct asm_symbol {
  const char *s_name;
  asm_value s_value;
  asm_psect s_psect;
  const char *s_file;
  int64_t s_line;
  asm_symbol *s_next;
  asm_symbol *s_labpsect;
  PtrSet *s_fncalls, *s_fnargs, *s_fnbreaks;
  Vector *s_fnindir; // 16-bit signatures (stored as uintptr_t)
  asm_op *s_defop;
  Vector *s_fnalign;
  uint64_t s_flags;
  uint16_t s_labnum;
  uint16_t s_signat;
  uint16_t s_refcnt;
  uint16_t s_fnsize2, s_fnsize1;
  // Named by an FNCALL, FNARG or FNBREAK pair: written to the object (as
  // a local symbol unless global) so the linker can resolve the pair.
  uint8_t s_fnpaired;
  uint32_t s_serial;
  Vector *s_exits;
  asm_symbol *s_exitctx;
  // Macro part (owned by the macro reader).
  void *s_macro;
};

struct psect_node {
  asm_symbol *pn_psect;
  asm_op pn_head, pn_tail;
};

// All psect nodes in order of creation.
extern Vector *ps_list;
// The absolute psect "".
extern asm_symbol *abs_psect;
// Length of the longest name given to sym_add.
extern uint16_t symname_max;
// Cross-reference output (the driver opens it), or null.
extern FILE *sym_crf;
// Source position that new records take (the front end keeps it current).
extern const char *sym_curfile;
extern int64_t sym_curline;

asm_symbol *sym_add(const char *name, uint64_t kind);
asm_symbol *sym_find(const char *name);
asm_symbol *sym_newlabel(void);
void sym_init(void);
// After sym_sort the chain array is one ordered array: count and slots.
uint32_t sym_sort(void);
asm_symbol **sym_sorted(void);
void sym_unhash(asm_symbol *s);
void sym_rehash(asm_symbol *s);
asm_symbol *sym_clone(const asm_symbol *s);
void sym_free(asm_symbol *s);
Vector *psect_order(void);
asm_symbol *sym_defconst(const char *name, int64_t value);
void note_inlined(asm_symbol *fn, asm_symbol *psect, int marker);
void emit_inlined(void);
// Visits every record of the table, chain by chain in chain order, each
// chain in link order (the object writer's order).
void sym_each(void (*fn)(asm_symbol *s, void *arg), void *arg);
uint32_t sym_hash(const char *name);
uint32_t sym_count(void);

// Psect node of a psect, and its first op / end sentinel.
inline psect_node *ps_node(asm_symbol *p) {
  return p->s_psect.p_node;
}
inline asm_op *ps_first(asm_symbol *p) {
  return p->s_psect.p_node->pn_head.op_next;
}
inline asm_op *ps_end(asm_symbol *p) {
  return &p->s_psect.p_node->pn_tail;
}
inline bool ps_empty(asm_symbol *p) {
  return ps_first(p) == ps_end(p);
}
