// One run of the code generator: options, chip, metadata, header, symbol
// tables, inputs, whole-program pass, outputs and the exit status.  The
// outputs (the assembly file, the metadata rewrite and, for the test dump,
// the dump file) are written beside their targets and renamed only when
// the run ends with status 0.
#pragma once
#include <cstdint>

// dumpPath null: qvgen.  Otherwise the run ends after reading and writes
// the program dump to dumpPath instead of assembly.
int cg_run(int argc, char **argv, const char *dumpPath);
// Installs the common signal handling, remembering whether SIGINT was
// being ignored (then it stays ignored).
void cg_signalsFirst(void);

struct chipinfo_t;
struct mem_space;
// Makes the symbol tables, the basic types and their type names, the memory
// spaces and the reader state (sized from the input's total bytes).
void cg_initTables(const chipinfo_t *chip, mem_space *spaces, uint64_t inputBytes);
