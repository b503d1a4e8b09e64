// The clang host of qvcfe: runs one job (preprocessing with -E, or
// translation to p-code with -S) on Debian's clang 14 libraries with the
// KOR sizes (int 16, long 32, long long 64 or 32 bits, pointers 16 bits,
// every alignment 1 byte), plain char unsigned and the stand-in's own
// predefined macros. No clang header is needed to call it.
//
// Outputs are written beside their target and renamed (common outfile);
// after any error nothing is created and a regular file at an output path
// is removed. The result is the program's exit status.
#pragma once
#include <string>

#include "opts.h"

int fe_run(const CfeOptions &o, const std::string &progName);
// Abandons the open outputs and removes a regular file at each output
// path (the program's exit after a fatal message).
void fe_abandonOutputs();
