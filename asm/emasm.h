// Assembly-text writer: the whole program as assembly text that the
// assembler reads back ("-A"), the text of every listing line, and the op
// texts procedural abstraction compares.  Each line is built in the line
// buffer (emtext_*, objwriter.h) and then written to the output or, in
// listing mode, handed line by line to list_line.
//
// The writer is shared by the assemblers of every core: the instruction
// text and the listing-mode encoding come from the target's hooks, the
// rest (head, psect lines, labels, directives, values, symbol section) is
// common.
#pragma once
#include <cstdint>
#include <cstdio>

struct asm_op;
struct asm_value;
struct asm_symbol;

enum { EMASM_NORMAL = 0, EMASM_COMPARE = 2 };

struct emasm_target {
  // Appends the text of an instruction op (mnemonic given) to the line
  // buffer; false when the kind is not one of the target's instructions.
  bool (*insn_text)(const asm_op *op, const char *mnemonic);
  // Encodes op in listing mode (its address and words go to the listing).
  void (*list_encode)(asm_op *op);
  // Appends a psect's flags to its psect line (null: the baseline and
  // mid-range flags).
  void (*psect_flags)(const asm_symbol *psect);
  // Appends what follows the psects (null: nothing).
  void (*file_tail)(void);
  // 18-series text forms: a symbol with an offset as "(sym+5)", numbers
  // under "-H" as "$1F" (offsets "+$5"), and in normal mode no line for a
  // label nothing named (reference count 1, its definition) unless it
  // carries comments or marks a function's end.
  bool kor18_forms;
};
extern emasm_target emasm_hooks;

// The "-A" output (null in listing mode); write errors set its error flag.
extern FILE *emasm_out;

void emasm_file(bool listing);
// The symbol section, from the n symbols sym_sort left in name order.
void emasm_symbols(uint32_t n);
void emasm_psect(asm_symbol *psect, int mode);
// The text of one op in the line buffer (also returned, interned).
const char *emasm(asm_op *op, int mode);
void emasm_value(const asm_value *v);
// The listing's source-text rule for an instruction whose text the line
// buffer holds: without "-A", when the op's source-line record has a text,
// comes from no expansion, and that text without its final newline equals
// the buffer, the buffer becomes "\t" and the record's text.
void emasm_source_text(const asm_op *op);
void emasm_expr(const asm_value *v);
// Forgets the last C file and line written (a new output).
void emasm_reset(void);
