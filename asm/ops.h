// Op lists: one op per statement that produces code, data or a directive
// later passes must see, linked into the op list of its psect.  Ops come
// from a free list and are handed out zeroed.
#pragma once
#include "expr.h"
#include <cstdint>
#include <cstdio>

struct asm_symbol;
struct Vector;

// Operand modes.
enum {
  OM_NONE = 0,
  OM_LIT = 1,
  OM_FILE = 2,
  OM_ADDR = 3,
  OM_BIT = 4,
  OM_FSRINC = 5,
};

struct asm_operand {
  uint32_t opnd_mode;
  asm_value opnd_value;
};

struct asm_dbitem {
  asm_dbitem *next;
  asm_value value;
};

struct asm_srcline {
  const char *file;
  uint32_t line;
  struct asm_op *first;
  long offset;
  const char *text; // the line as read (with its newline), or null
  bool expanded;    // read from a macro, REPT, IRP or IRPC expansion
};

// op_flags
enum : uint32_t {
  OP_VOLATILE = 0x2,
  OP_SWITCH = 0x4,
  OP_REACHED = 0x8,
  OP_DELETED = 0x10,
  OP_ASIS = 0x20,
  OP_FORCEPAGE = 0x40,
  OP_CJMP = 0x80,
  OP_SKIPJMP = 0x100,
  OP_PAGEAFTER = 0x400,
  OP_PAGEBEFORE = 0x800,
  OP_VOLSFR = 0x1000,
  OP_NOPAGESEL = 0x2000,
};

enum { OA_NONE = 0, OA_BANKED = 1, OA_ACCESS = 2 };

struct asm_op {
  uint32_t op_kind;
  uint32_t op_pakey, op_parefs;
  asm_op *op_paref;
  uint32_t op_pasize, op_palen, op_pasum, op_pacrc, op_paflags;
  const char *op_patext;
  uint32_t op_dest;
  const char *op_file;
  int64_t op_line;
  const char *op_cfile;
  int64_t op_cline;
  int64_t op_value;
  asm_operand op_opnd1, op_opnd2;
  asm_symbol *op_label;
  const char *op_text;
  int64_t op_tlabnum;
  asm_dbitem *op_data;
  Vector *op_comment;
  const char *op_remark;
  asm_op *op_next, *op_prev;
  asm_symbol *op_psect;
  uint32_t op_addr;
  uint16_t op_subop;
  uint32_t op_flags;
  // 18-series ops: the RAM access (OA_*), an operand written in the
  // indexed-literal form "[k]", and the size in bytes sizing chose.
  uint8_t op_access;
  bool op_indexed;
  uint8_t op_form;
  asm_srcline *op_srcline;
  uint32_t op_callstack;
  asm_symbol *op_macro;
  Vector *op_refs;
  uint32_t op_serial;
  asm_symbol *op_pagectx;
  asm_op *op_guarded;
  uint32_t op_dbgsrc;
  // Reported source position when the op was made.  op_line follows the
  // source only with -V, so messages raised after parsing fall back on it.
  const char *op_msgfile;
  int64_t op_msgline;
};

struct psect_node;

// Source position and markers that op_new copies into every new op; the
// front end keeps them current.
struct op_context {
  const char *file;  // current source file
  int64_t line;      // current source line
  const char *cfile; // C source position in force, or null
  int64_t cline;
  bool volatile_mark, volsfr_mark, asis_mark;
  int64_t input_line;    // the current input's line number
  const char *line_text; // the current line as read (not owned), or null
  bool expanded;         // the current line comes from an expansion
  bool line_info;        // option -V
  bool listing;          // a listing is requested
  bool optimise;         // -O
};
extern op_context opctx;

asm_op *op_new(void);
// Makes the op's position the one messages name: its C position when
// c_position is set and it has one, else its source position, else the
// line it was made on.
void op_report_at(const asm_op *op, bool c_position);
asm_op *op_insert_after(asm_op *p, asm_op *n);
// Appends n at the end of the psect's op list (op_insert_after on the
// tail sentinel's previous op).
asm_op *op_append(asm_symbol *psect, asm_op *n);
void op_link(asm_op *p, asm_op *n);
void op_unlink(asm_op *op);
int op_release(asm_op *op);
int op_release_linked(asm_op *op);
asm_op *op_labelbefore(asm_op *op);
void op_addref(asm_op *op, asm_op *label);
void op_dropref(asm_op *op, asm_op *label);
// The op that op transfers control to (label op of a goto/ljmp/call/fcall
// target, or the op after the one a skip skips), or null.
asm_op *jump_target(asm_op *op);
void build_refs(psect_node *node);
void clear_refs(psect_node *node);
// The references of every psect made again: all are cleared first, then
// all built, so a jump or call into a later psect keeps its reference.
void rebuild_all_refs(void);
// Removes the labels nothing jumps to, except global ones and those keep
// (when given) holds on to; returns how many went.
uint32_t remove_unused_labels(psect_node *node, bool (*keep)(const asm_symbol *) = nullptr);
int remove_label(asm_op *label);
// Labels that mark a function's end or a coverage point ("__end_of_...",
// "__ccov..."): never removed.
bool label_protected(const asm_symbol *s);

void append_comments(asm_op *from, asm_op *to);
void copy_comments(asm_op *to, asm_op *from);
void drop_comments(asm_op *op);
void each_comment(asm_op *op, void (*fn)(const char *));
bool has_comments(asm_op *op);
void clear_pending_comments(void);
void list_comment(const char *text);
// Hands each line of the summary comments to sink (strip: drop the first
// two characters of lines beginning ";").
void write_summary_comments(bool strip, void (*sink)(const char *line));
// Source-line records made for the listing.
Vector *op_srclines(void);

// Op kind tests shared by sizing, encoding and the relocation pass.
bool op_is_skip(const asm_op *op);  // btfsc btfss decfsz incfsz
bool op_is_label(const asm_op *op); // IDENT label op
// The nearest op before op that is not a label is a skip instruction.
bool skip_guarded(const asm_op *op);
// An op made after parsing (not linked): kind set, no flags, no comments.
asm_op *op_fresh(int kind);
// A symbol or a psect already has this name (made-up names then take the
// next number).
bool name_in_use(const char *name);
