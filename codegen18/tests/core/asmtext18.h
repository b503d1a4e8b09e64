// The assembly text a piece of the writer produces: the output is sent to
// a temporary file, unmuted, while write runs, and read back.
#pragma once
#include "code.h"
#include <cstdio>
#include <string>

template <class F> std::string asmText18(F write) {
  FILE *sink = tmpfile();
  asm_setSink(sink, "test");
  asm_setMuted(false);
  write();
  asm_flush();
  std::string text;
  rewind(sink);
  for (int c; (c = fgetc(sink)) != EOF;)
    text += (char)c;
  asm_setSink(nullptr, nullptr);
  fclose(sink);
  return text;
}
