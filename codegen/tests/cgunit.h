// In-process harness of the unit tables: the code generator's tables made
// once, p-code read from strings, trees printed in the dump's notation and
// the messages raised meanwhile collected.
#pragma once
#include "alert.h"
#include "cgtest.h"
#include "dump.h"
#include "fold.h"
#include "node.h"
#include "reader.h"
#include "setup.h"
#include "sym.h"
#include "types.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

inline std::vector<std::string> &cgu_messages() {
  static std::vector<std::string> m;
  return m;
}

inline void cgu_hook(const char *line) {
  cgu_messages().push_back(line);
}

// The tables, once per process; the reader stays at file level.
inline void cgu_init() {
  static bool done = false;
  if (done) return;
  done = true;
  alert_init();
  alert_setWarnLevel(-9);
  alert_setOutputHook(cgu_hook);
  cg_initTables(nullptr, nullptr, 0);
  pushLine();
}

inline pc_stream cgu_stream(const std::string &text) {
  pc_stream s{};
  s.text = text.c_str();
  s.remaining = -1;
  return s;
}
// The stream reads the caller's text in place: a temporary would be gone
// before the first word is read.
pc_stream cgu_stream(std::string &&) = delete;

// Reads declaration records.
inline void cgu_decls(const std::string &text) {
  cgu_init();
  pc_stream s = cgu_stream(text);
  parsePcode(&s, false);
}

// Reads one expression, builds, folds and rewrites it; the tree's text.
inline std::string cgu_tree(const std::string &text, bool lower = false) {
  cgu_init();
  cgu_messages().clear();
  pc_stream s = cgu_stream(text);
  Vector *seq = vec_newDefault();
  if (!readExpr(&s, seq)) return "<truncated>";
  cg_node *t = treeFromSeq(seq);
  t = foldTree(t);
  t = treeRewrite(t);
  if (!lower) {
    std::string out = dumpTreeText(t);
    treeFree(t);
    return out;
  }
  // The lowered statements, joined with " | ".
  Vector *list = vec_newDefault();
  treeLowerInto(t, list);
  std::string out;
  for (uint32_t i = 0; i < vec_size(list); i++) {
    cg_node *s = (cg_node *)vec_elementAt(list, i);
    out += (i ? " | " : "") + std::string(dumpTreeText(s));
    treeFree(s);
  }
  vec_destroy(list);
  return out;
}

// The catalogue numbers of the collected messages, as "(764)(765)".
inline std::string cgu_numbers() {
  std::string out;
  for (const std::string &m : cgu_messages()) {
    size_t a = m.find('('), b = m.find(')', a);
    if (a != std::string::npos && b != std::string::npos) out += m.substr(a, b - a + 1);
  }
  return out;
}
