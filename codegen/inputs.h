// Reading a whole program: the p-code files named on the command line (or
// standard input), then the library modules the program needs, then the
// sharing of string-literal tails and the placement of variables.
#pragma once
#include <cstdint>
#include <cstdio>

struct Vector;

// Opens every input once to size the reader's tables.
uint64_t inputsTotalSize(Vector *words);
// Reads all inputs; words null: standard input is the single p-code file.
void readInputs(Vector *words, FILE *stdinFile);
// True when a name is needed: referred to and not yet defined.
bool symNeeded(const char *name);
// Closes the input being read, if any (after a fatal message ended the
// reading early).
void inputsAbort(void);
// Shares the tails of string literals (hosts stay in rd.strings).
void shareStringTails(void);
