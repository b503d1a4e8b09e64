// Test helpers of the back end: an object-record reader written from the
// object format alone, and a whole assembly of a source text in-process
// (parse, configuration psects, conditionals, sizing, object writer).
#pragma once
#include "backend.h"
#include "cfgdata.h"
#include "config.h"
#include "driver.h"
#include "front_fixture.h"
#include "objwriter.h"
#include "reloc.h"
#include "sizing.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct ObjRec {
  int kind;
  std::vector<uint8_t> body;
};

// Reads the record stream; records that break the framing or exceed a
// 509-byte body make the result fail (ok false).
struct ObjFile {
  std::vector<ObjRec> recs;
  bool ok = true;
  std::string why;
  size_t size = 0;
};

inline ObjFile read_records(const std::vector<uint8_t> &b) {
  ObjFile f;
  f.size = b.size();
  size_t p = 0;
  while (p < b.size()) {
    if (p + 3 > b.size()) return f.ok = false, f.why = "short header", f;
    size_t len = b[p] | b[p + 1] << 8;
    int kind = b[p + 2];
    if (len > 509) return f.ok = false, f.why = "body over 509", f;
    if (kind < 1 || kind > 23) return f.ok = false, f.why = "bad kind", f;
    if (p + 3 + len > b.size()) return f.ok = false, f.why = "short body", f;
    f.recs.push_back({kind, std::vector<uint8_t>(b.begin() + p + 3, b.begin() + p + 3 + len)});
    p += 3 + len;
  }
  if (f.recs.empty() || f.recs.back().kind != 6) f.ok = false, f.why = "no END";
  return f;
}

// Little cursor over one body.
struct Body {
  const std::vector<uint8_t> &b;
  size_t p = 0;
  explicit Body(const std::vector<uint8_t> &body) : b(body) {}
  bool done() const { return p >= b.size(); }
  uint32_t u8() { return p < b.size() ? b[p++] : 0; }
  uint32_t u16() {
    uint32_t lo = u8();
    return lo | u8() << 8;
  }
  uint32_t u32() {
    uint32_t lo = u16();
    return lo | u16() << 16;
  }
  std::string str() {
    std::string s;
    while (p < b.size() && b[p])
      s += (char)b[p++];
    p++;
    return s;
  }
  std::vector<uint8_t> rest() {
    std::vector<uint8_t> r(b.begin() + p, b.end());
    p = b.size();
    return r;
  }
};

inline std::string hex(const std::vector<uint8_t> &v) {
  std::string s;
  char t[4];
  for (size_t i = 0; i < v.size(); i++) {
    snprintf(t, sizeof t, "%s%02X", i ? " " : "", v[i]);
    s += t;
  }
  return s;
}

struct TextRec {
  uint32_t addr;
  std::string psect;
  std::vector<uint8_t> data;
};
inline TextRec text_of(const ObjRec &r) {
  Body c(r.body);
  TextRec t;
  t.addr = c.u32();
  t.psect = c.str();
  t.data = c.rest();
  return t;
}

struct SymEnt {
  uint32_t value;
  uint32_t flags;
  std::string psect, name;
};
inline std::vector<SymEnt> syms_of(const ObjRec &r) {
  std::vector<SymEnt> v;
  Body c(r.body);
  while (!c.done()) {
    SymEnt e;
    e.value = c.u32();
    e.flags = c.u16();
    e.psect = c.str();
    e.name = c.str();
    v.push_back(e);
  }
  return v;
}

// A RELOC entry: offset, kind byte and the name, or the expression bytes.
struct RelEnt {
  uint32_t offset;
  uint32_t kb;
  std::string name;
  std::vector<uint8_t> expr;
};
inline std::vector<RelEnt> relocs_of(const ObjRec &r) {
  std::vector<RelEnt> v;
  Body c(r.body);
  while (!c.done()) {
    RelEnt e;
    e.offset = c.u16();
    e.kb = c.u8();
    int kind = e.kb >> 4;
    if (kind >= 12) kind -= 12;
    if (kind == 1 || kind == 2) {
      e.name = c.str();
    } else {
      // Expression byte code up to its terminating 0 (a range check ends
      // with 18 instead).
      for (;;) {
        uint32_t code = c.u8();
        e.expr.push_back((uint8_t)code);
        if (code == 0 || code == 18 || c.done()) break;
        if (code == 3)
          for (int i = 0; i < 4; i++)
            e.expr.push_back((uint8_t)c.u8());
        if (code == 0x10 || code == 0x20 || code == 19 || code == 20 || code == 0x50 ||
            code == 0x60 || code == 0x90 || code == 0xA0) {
          std::string s = c.str();
          e.expr.insert(e.expr.end(), s.begin(), s.end());
          e.expr.push_back(0);
        }
      }
    }
    v.push_back(e);
  }
  return v;
}

// Result of one in-process assembly.
struct Assembly {
  std::vector<uint8_t> bytes;
  ObjFile obj;
  unsigned errors = 0;
  std::string messages;
  std::vector<const ObjRec *> of(int kind) const {
    std::vector<const ObjRec *> v;
    for (const ObjRec &r : obj.recs)
      if (r.kind == kind) v.push_back(&r);
    return v;
  }
  // The data bytes of every TEXT record of a psect, in order.
  std::vector<uint8_t> data(const std::string &psect) const {
    std::vector<uint8_t> d;
    for (const ObjRec *r : of(1)) {
      TextRec t = text_of(*r);
      if (t.psect == psect) d.insert(d.end(), t.data.begin(), t.data.end());
    }
    return d;
  }
  std::vector<SymEnt> syms() const {
    std::vector<SymEnt> v;
    for (const ObjRec *r : of(4))
      for (const SymEnt &e : syms_of(*r))
        v.push_back(e);
    return v;
  }
  std::vector<RelEnt> relocs() const {
    std::vector<RelEnt> v;
    for (const ObjRec *r : of(3))
      for (const RelEnt &e : relocs_of(*r))
        v.push_back(e);
    return v;
  }
  bool has(unsigned num) const { return count(num) > 0; }
  int count(unsigned num) const {
    std::string key = "(" + std::to_string(num) + ")";
    int n = 0;
    for (size_t p = messages.find(key); p != std::string::npos; p = messages.find(key, p + 1))
      n++;
    return n;
  }
};

// Every RELOC entry refers to a byte inside the data of the TEXT record
// just before it.
inline bool relocs_inside_text(const Assembly &a) {
  size_t text_len = 0;
  for (const ObjRec &r : a.obj.recs) {
    if (r.kind == 1) text_len = text_of(r).data.size();
    if (r.kind != 3) continue;
    for (const RelEnt &e : relocs_of(r))
      if (e.offset >= text_len) return false;
  }
  return true;
}

inline std::string fixture_path(const char *name) {
  return std::string(QV_SOURCE_DIR) + "/asm/tests/fixtures/" + name;
}

// Assembles text for chip; cfgdata names a fixture configuration file,
// "" switches the configuration database off (for the rest of the
// process), null leaves it as it is.
inline Assembly assemble(const std::string &text, const char *chip = "K14A",
                         const char *cfgdata = nullptr) {
  Assembly a;
  MsgCapture cap;
  alert_setPreHook(alert_location_hook);
  unsigned before = alert_errorCount();
  if (cfgdata && *cfgdata) {
    static std::string path;
    path = fixture_path(cfgdata);
    cfg_init(path.c_str());
  } else if (cfgdata) {
    cfg_disable();
  }
  cfg_asm_reset();
  objwriter_reset();
  select_chip(chip);
  {
    SourceText src(text);
    tlab_init();
    parse_init();
    yyparse();
  }
  cfg_make_psects();
  settle_conditionals();
  backend_size(true);
  FILE *f = tmpfile();
  backend_write_object(f);
  long n = ftell(f);
  rewind(f);
  a.bytes.resize(n > 0 ? (size_t)n : 0);
  if (n > 0 && fread(a.bytes.data(), 1, (size_t)n, f) != (size_t)n) a.bytes.clear();
  fclose(f);
  a.obj = read_records(a.bytes);
  a.errors = alert_errorCount() - before;
  a.messages = cap.text();
  return a;
}
