// Test helpers of the front end: a source text fed through the input stack
// and lexer, the chip fixtures, and captured diagnostics.
#pragma once
#include "alert.h"
#include "chip.h"
#include "chipinfo.h"
#include "input.h"
#include "lexer.h"
#include "symbols.h"
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

inline std::string &captured_messages() {
  static std::string text;
  return text;
}

// Collects every diagnostic line while it lives.
struct MsgCapture {
  MsgCapture() {
    captured_messages().clear();
    set_maxerrors(0xFFFFFFFFu); // the tests count far more errors than one run
    alert_setOutputHook([](const char *line) { captured_messages() += line; });
  }
  ~MsgCapture() { alert_setOutputHook(nullptr); }
  bool has(unsigned num) const {
    return captured_messages().find("(" + std::to_string(num) + ")") != std::string::npos;
  }
  int count(unsigned num) const {
    std::string key = "(" + std::to_string(num) + ")";
    int n = 0;
    for (size_t p = captured_messages().find(key); p != std::string::npos;
         p = captured_messages().find(key, p + 1))
      n++;
    return n;
  }
  const std::string &text() const { return captured_messages(); }
};

// Selects a fixture chip ("" for none).
inline void select_chip(const char *name) {
  if (!*name) {
    chip_select(nullptr);
    return;
  }
  static std::string path = std::string(QV_SOURCE_DIR) + "/asm/tests/fixtures/chips.ini";
  chip_select(chipinfo_get(path.c_str(), name));
}

// Writes text to a temporary source file and makes it the only input.
struct SourceText {
  std::string path;
  char *names[2] = {nullptr, nullptr};
  explicit SourceText(const std::string &text, const char *suffix = ".as") {
    char tmpl[] = "/tmp/qvasm_testXXXXXX";
    int fd = mkstemp(tmpl);
    path = std::string(tmpl) + suffix;
    close(fd);
    rename(tmpl, path.c_str());
    FILE *f = fopen(path.c_str(), "wb");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    in_reset();
    lex_reset();
    sym_init();
    names[0] = path.data();
    in_setSourceFiles(names, 1);
  }
  ~SourceText() {
    in_reset();
    remove(path.c_str());
  }
};

#include "driver.h"
#include "expr.h"
#include "grammar.tab.h"
#include "keywords.h"
#include "ops.h"
#include "parse.h"
#include "tokens.h"
#include "vector.h"

inline std::string value_text(const asm_value &v) {
  if (v.v_rtype == VK_ABS) return std::to_string(v.v_offs);
  std::string s = "{" + std::to_string(v.v_rtype);
  if (v.v_base) s += std::string(" ") + v.v_base->s_name;
  if (v.v_offs) s += " " + std::to_string(v.v_offs);
  return s + "}";
}

// Parses text as a whole source and lists the ops of every psect, one word
// per op: "mnemonic:operand,operand", "db:1,2", "label:name", "psect:name".
inline std::string parse_ops(const std::string &text, const char *chip = "K14A") {
  select_chip(chip);
  asm_opt.chip = chip;
  SourceText src(text);
  tlab_init();
  parse_init();
  yyparse();
  std::string out;
  for (uint32_t i = 0; i < vec_size(ps_list); i++) {
    psect_node *n = (psect_node *)vec_elementAt(ps_list, i);
    if (ps_empty(n->pn_psect)) continue;
    if (*n->pn_psect->s_name)
      out += std::string(out.empty() ? "" : " ") + "psect:" + n->pn_psect->s_name;
    for (asm_op *op = ps_first(n->pn_psect); op != ps_end(n->pn_psect); op = op->op_next) {
      std::string w;
      if (op->op_kind == TK_IDENT) {
        w = std::string("label:") + op->op_label->s_name;
      } else if (op->op_kind == TK_NUMBER) {
        w = "tlabel:" + std::to_string(op->op_tlabnum);
      } else if (op->op_kind == TK_DB) {
        w = "db" + std::to_string(op->op_subop) + ":";
        for (asm_dbitem *d = op->op_data; d; d = d->next)
          w += value_text(d->value) + (d->next ? "," : "");
      } else if (const char *name = kw_name((int)op->op_kind, op->op_subop)
                                        ? kw_name((int)op->op_kind, op->op_subop)
                                        : kw_name((int)op->op_kind, 1)) {
        w = name;
        if (op->op_opnd1.opnd_mode) w += ":" + value_text(op->op_opnd1.opnd_value);
        if (op->op_opnd2.opnd_mode) w += "," + value_text(op->op_opnd2.opnd_value);
        if (op->op_dest == TK_W) w += ",w";
      } else {
        w = "op" + std::to_string(op->op_kind);
      }
      out += (out.empty() ? "" : " ") + w;
    }
  }
  return out;
}
