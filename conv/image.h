// Intel HEX and S-record images: identification, reading into the model's
// data blocks and writing them back.  Only memory contents are read and
// written: no symbols, lines, segments or start addresses.
#pragma once
#include <cstdio>

bool qvcv_ihex_identify(FILE *in);
bool qvcv_ihex_read(FILE *in, const char *name);
bool qvcv_ihex_write(FILE *out, const char *name);
bool qvcv_s19_identify(FILE *in);
bool qvcv_s19_read(FILE *in, const char *name);
bool qvcv_s19_write(FILE *out, const char *name);
