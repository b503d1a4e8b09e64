// The assembly stream of an in-process test into a temporary file, read
// back as a string; the stream's sink is restored when it goes.
#pragma once
#include "code.h"
#include <cstdio>
#include <string>

struct AsmCapture {
  FILE *f = tmpfile();
  AsmCapture() { asm_setSink(f, "capture"); }
  ~AsmCapture() {
    asm_setSink(nullptr, nullptr);
    fclose(f);
  }
  AsmCapture(const AsmCapture &) = delete;
  AsmCapture &operator=(const AsmCapture &) = delete;
  std::string text() {
    asm_flush();
    std::string s;
    rewind(f);
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
      s.append(buf, n);
    return s;
  }
};
