// The linker's CMF map file as a converter input: psects, segments,
// symbols, split psects, absolute data and line tables into the model,
// with the symbolic-debug file of every object.
#pragma once
#include <cstdio>

bool qvcv_cmf_identify(FILE *in);
// False when the CMF module rejects the file (its messages given).
bool process_cmf_segments(FILE *in, const char *file_name);
