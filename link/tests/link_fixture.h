// Test helpers of the linker: a scratch directory per test, the staged
// qvasm and qvbind, a record writer for hand-made objects (any byte
// order, version or record kind) and a library writer, both written from
// the object and library layouts alone.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../../common/tests/run_program.h"

inline std::string stage_bin(const std::string &prog) {
  return std::string(QV_STAGE_DIR) + "/kor/bin/" + prog;
}

// One record body under construction; numbers go in the byte order given.
struct Rec {
  int kind;
  std::vector<uint8_t> b;
  const uint8_t *o32, *o16;
  Rec &u8(unsigned v) { return b.push_back((uint8_t)v), *this; }
  Rec &u16(unsigned v) {
    uint8_t t[2];
    for (int i = 0; i < 2; i++)
      t[o16[i]] = (uint8_t)(v >> (8 * i));
    b.insert(b.end(), t, t + 2);
    return *this;
  }
  Rec &u32(uint32_t v) {
    uint8_t t[4];
    for (int i = 0; i < 4; i++)
      t[o32[i]] = (uint8_t)(v >> (8 * i));
    b.insert(b.end(), t, t + 4);
    return *this;
  }
  Rec &str(const std::string &s) {
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
    return *this;
  }
  Rec &raw(const std::vector<uint8_t> &v) {
    b.insert(b.end(), v.begin(), v.end());
    return *this;
  }
};

// An object file as a list of records.
struct ObjBuilder {
  uint8_t o32[4] = {0, 1, 2, 3}, o16[2] = {0, 1};
  std::vector<Rec> recs;
  Rec &rec(int kind) {
    recs.push_back(Rec{kind, {}, o32, o16});
    return recs.back();
  }
  // IDENT with the given orders and version (major < 0: no version bytes).
  ObjBuilder &ident(const std::string &machine = "K14A", int major = 3, int minor = 11,
                    std::vector<uint8_t> p32 = {0, 1, 2, 3}, std::vector<uint8_t> p16 = {0, 1}) {
    for (int i = 0; i < 4; i++)
      o32[i] = p32[i];
    for (int i = 0; i < 2; i++)
      o16[i] = p16[i];
    Rec &r = rec(7);
    r.raw(p32).raw(p16).str(machine);
    if (major >= 0) r.u8((unsigned)major).u8((unsigned)minor);
    return *this;
  }
  // PSECT and XPSECT of a code psect of class cls (delta d).
  ObjBuilder &psect(const std::string &name, unsigned flags = 0x10, const std::string &cls = "CODE",
                    unsigned delta = 2, const std::string &with = "") {
    rec(2).u16(flags).str(name);
    rec(8).u32(0).u16(0).u16(0).u8(0).u8(delta).u8(0).u8(0).str(name).str(cls).str(with);
    return *this;
  }
  ObjBuilder &sym(const std::string &name, uint32_t value, unsigned flags,
                  const std::string &ps = "text") {
    rec(4).u32(value).u16(flags).str(ps).str(name);
    return *this;
  }
  ObjBuilder &text(uint32_t addr, const std::vector<uint8_t> &data,
                   const std::string &ps = "text") {
    rec(1).u32(addr).str(ps).raw(data);
    return *this;
  }
  ObjBuilder &end() {
    rec(6).u16(0);
    return *this;
  }
  std::string bytes() const {
    std::string s;
    for (const Rec &r : recs) {
      s += (char)(r.b.size() & 0xFF);
      s += (char)(r.b.size() >> 8);
      s += (char)r.kind;
      s.append(r.b.begin(), r.b.end());
    }
    return s;
  }
};

// A library: header, directory (entries with their symbol lists) and the
// member bodies in directory order, all little-endian.
struct LibMember {
  std::string name, body;
  std::vector<std::pair<int, std::string>> syms; // flag 0: defined here
};

inline std::string library_bytes(const std::vector<LibMember> &members) {
  std::string dir;
  auto le = [](std::string &s, uint32_t v, int n) {
    for (int i = 0; i < n; i++)
      s += (char)(v >> (8 * i));
  };
  for (const LibMember &m : members) {
    std::string list;
    for (auto &s : m.syms) {
      list += (char)s.first;
      list += s.second;
      list += '\0';
    }
    le(dir, (uint32_t)list.size(), 2);
    le(dir, (uint32_t)m.syms.size(), 2);
    le(dir, (uint32_t)m.body.size(), 4);
    le(dir, 0, 4);
    dir += m.name;
    dir += '\0';
    dir += list;
  }
  std::string out;
  le(out, (uint32_t)dir.size(), 2);
  le(out, (uint32_t)members.size(), 2);
  out += dir;
  for (const LibMember &m : members)
    out += m.body;
  return out;
}

class LinkTest : public ::testing::Test {
public:
  std::string dir;
  void SetUp() override { dir = qvtest_tempDir(); }
  void TearDown() override { qvtest_removeTree(dir); }

  std::string path(const std::string &f) const { return dir + "/" + f; }
  void write(const std::string &f, const std::string &text) const {
    qvtest_writeFile(path(f), text);
  }
  std::string read(const std::string &f) const { return qvtest_readFile(path(f)); }

  // Assembles f (in the test directory) for a test chip of the assembler.
  void assemble(const std::string &f, const std::string &chip = "K14A",
                const std::vector<std::string> &extra = {}) const {
    std::vector<std::string> a = {stage_bin("qvasm"), "--chip=" + chip,
                                  "-C" + std::string(QV_SOURCE_DIR) +
                                      "/asm/tests/fixtures/chips.ini"};
    a.insert(a.end(), extra.begin(), extra.end());
    a.push_back(f);
    RunResult r = qvtest_run(a, dir);
    ASSERT_EQ(r.status, 0) << r.err;
  }
  RunResult link(const std::vector<std::string> &args, const std::string &in = "") const {
    std::vector<std::string> a = {stage_bin("qvbind")};
    a.insert(a.end(), args.begin(), args.end());
    (void)in;
    return qvtest_run(a, dir);
  }
};

// Little-endian record reader over an output object.
struct OutRec {
  int kind;
  std::string body;
};
inline std::vector<OutRec> out_records(const std::string &s) {
  std::vector<OutRec> v;
  size_t p = 0;
  while (p + 3 <= s.size()) {
    size_t len = (uint8_t)s[p] | (size_t)(uint8_t)s[p + 1] << 8;
    v.push_back({(uint8_t)s[p + 2], s.substr(p + 3, len)});
    p += 3 + len;
  }
  return v;
}
