// The linker's symbol file as a converter format: identification, reading
// into the model (with the symbolic-debug file of every object it names)
// and writing the model back as a symbol file.
#pragma once
#include <cstdio>

bool talzen_identify(FILE *in);
bool talzen_read(FILE *in, const char *file_name);
bool talzen_write(FILE *out, const char *file_name);
// Forgets the held-back range symbols (tests).
void talzen_reset(void);
