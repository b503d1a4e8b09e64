// Helpers of the in-process code-selection tests: the assembly stream
// into a temporary file, read back as a string (the stream's sink is
// restored when it goes), and one expression of p-code text read and
// folded into a tree.
#pragma once
#include "../cgunit.h"
#include "code.h"
#include <cstdio>
#include <string>

inline cg_node *cgt_tree(const std::string &text) {
  cgu_init();
  pc_stream s = cgu_stream(text);
  Vector *seq = vec_newDefault();
  EXPECT_TRUE(readExpr(&s, seq));
  cg_node *t = foldTree(treeFromSeq(seq));
  vec_destroy(seq);
  return t;
}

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
