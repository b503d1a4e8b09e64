// Module-wide results of parsing that later passes and the object writer
// read: the current psect and op, the statement flags, listing controls,
// function-information settings and the END start address.
#pragma once
#include <cstdint>

struct asm_symbol;
struct asm_op;
struct asm_value;
struct Vector;

struct parse_state {
  asm_symbol *psect;    // current psect (initially the absolute psect)
  asm_op *last_op;      // the last op made
  uint32_t op_flags;    // statement flags given to every new op
  Vector *asmopt_stack; // saved statement flags
  Vector *dbgsrc_stack; // saved debug-source modes
  int dbgsrc;           // 1 "c", 2 "asm"
  uint32_t callstack;   // CALLSTACK depth for new ops
  const char *cfile;    // C position of line markers, or null
  int64_t cline;
  bool line_marker_mode; // "line #" seen: the C line follows the input
  int page_width, page_length;
  bool list_cond, list_expand, listing_on, list_truncate;
  const char *title, *subtitle;
  const char *fnconf[3]; // FNCONF psect, local and argument prefixes
  int64_t fnconf_num;
  bool fnconf_set;
  Vector *fnalign;     // FNALIGN groups: vectors of symbols
  asm_value *end_addr; // END start address, or null
  unsigned syntax_errors;
};
extern parse_state ps;

// Resets the parser state (the driver calls it before yyparse).
void parse_init(void);
