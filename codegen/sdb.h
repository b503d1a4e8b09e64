// The symbolic-debug (SDB) file written beside the assembly with -D<file>:
// the header records, line records, variable records with their locations,
// structure and enumeration definitions. The debug-format converter reads
// it.
//
// The file is written through common/outfile (beside the target, renamed
// at sdb_finish); a failed write or flush is fatal 413 naming the file, and
// a partly written regular file is removed (a device is written in place).
// All writes are skipped while the file is not open.
#pragma once
#include <cstdint>

struct cg_node;
struct cg_symbol;

// Error 461 when the file cannot be created (output stays closed).
void sdb_open(const char *name);
bool sdb_enabled(void);
void sdb_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void sdb_header(void);
void sdb_line(void);
// The line record of a statement about to be written (its own file and
// line; nothing for a tree without a position), so the records of a
// function body follow its source lines. A repeated line writes nothing.
void sdb_statement(const cg_node *tree);
// The end of a function body: the line record of its last line (in the
// function's file), then "} <autosize>".
void sdb_functionEnd(const cg_symbol *fn, uint32_t autosize);
// kind 0: a variable of a function frame (reg: the register holding it,
// 0 none); 2: a register was stored to it; 3: loaded from it.
void sdb_symbol(cg_symbol *sym, int kind, uint32_t reg = 0);
void sdb_global(cg_symbol *sym);
void sdb_enum(cg_symbol *tag);
uint32_t lineForDecl(void);
// Flushes and renames the file into place (false: 413 was reported).
bool sdb_finish(void);
// Forgets the file of an earlier run (its temp file removed).
void sdb_reset(void);
// The function being generated (structure definitions are kept per
// function and scope depth).
extern cg_symbol *sdb_curFunc;
extern uint32_t sdb_curDepth;
// The pointer kind written for a pointer level (null: the generic kind of
// the pointer's size).
extern uint32_t (*sdb_pointerKind)(const cg_symbol *sym, uint32_t size);
