// Whole-line reading: one text line of any length from a stream, in a
// newly allocated buffer that the caller frees.
#pragma once
#include <cstdint>
#include <cstdio>

// The line with its newline (none on a last line without one), or null at
// end of input.  The outputs, when given, receive the line's length and the
// size of the buffer holding it.
char *getLineLen(FILE *f, int64_t *len, int64_t *size);
char *getLine(FILE *f);
char *getLineAndLen(FILE *f, int64_t *len);
// Reads a line with cache_getLine and stores a new copy of it in *out (left
// unchanged at end of input); returns that copy or null.
char *readLineCopy(FILE *f, char **out);
