// The symbolic-debug (SDB) side of the readers: the module block of each
// object's ".sdb" file and the code alignment of the chosen machine.
//
// The SDB reader itself is not built yet: sdb_read gives every module a
// block of class 15 (no symbolic-debug file) that collects the file-name
// records the symbol-file and CMF readers add, and no machine is chosen,
// so the code alignment is 1.
#pragma once
#include <cstdint>
#include <cstdio>

struct sdb_block;

enum { SDB_CLASS_MISSING = 15 };

// The module block for the object (its ".sdb" file beside it).
sdb_block *sdb_read(const char *object_name);
unsigned sdb_block_class(const sdb_block *b);
// Adds a file-name record for file at line to the block.
void sdb_new_filename(sdb_block *b, const char *file, unsigned line);
// Code alignment of the chosen machine: 2 on the 18-series, else 1 (also
// when no machine could be chosen).
unsigned qvcv_code_alignment(void);
// The -v dump of the global block.
void sdb_print_global_block(FILE *f);
// Forgets every block (tests).
void sdb_reset(void);
