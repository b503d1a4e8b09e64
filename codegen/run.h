// One run of the code generator: options, chip, metadata, header, symbol
// tables, inputs, whole-program pass, outputs and the exit status.  The
// outputs (the assembly file, the metadata rewrite and, for the test dump,
// the dump file) are written beside their targets and renamed only when
// the run ends with status 0.
#pragma once

// dumpPath null: qvgen.  Otherwise the run ends after reading and writes
// the program dump to dumpPath instead of assembly.
int cg_run(int argc, char **argv, const char *dumpPath);
// Installs the common signal handling, remembering whether SIGINT was
// being ignored (then it stays ignored).
void cg_signalsFirst(void);
