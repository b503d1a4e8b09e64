// The object reader on objects and libraries written here in their own
// framing: first definitions, DABS definitions, psect-bound merging, byte
// orders, p-code members, the member order of range-checked references,
// the code generator's rows, and malformed records of every kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../../common/tests/run_program.h"
#include "alert.h"
#include "arglist.h"
#include "driver.h"
#include "list.h"
#include "objread.h"
#include "vector.h"

namespace {

using Bytes = std::string;

Bytes u8(unsigned v) {
  return Bytes(1, (char)v);
}
// Low byte first: 0x1234 becomes 34 12. Bits above the sixteenth are lost.
Bytes u16(unsigned v) {
  return u8(v & 0xFF) + u8(v >> 8);
}
Bytes u32(uint32_t v) {
  return u16(v & 0xFFFF) + u16(v >> 16);
}
// High byte first, for the test whose IDENT record declares that order.
Bytes be32(uint32_t v) {
  return u8(v >> 24) + u8((v >> 16) & 0xFF) + u8((v >> 8) & 0xFF) + u8(v & 0xFF);
}
// The terminator is added by count, since appending the literal "\0" would add nothing.
Bytes str(const std::string &s) {
  return s + Bytes(1, '\0');
}
// The length counts the body alone, not itself or the kind byte, so the empty end record is 00 00
// 06.
Bytes rec(unsigned kind, const Bytes &body) {
  return u16((unsigned)body.size()) + u8(kind) + body;
}
// Flags of 0x10 mark a definition in these tests and 0x16 an undefined reference.
Bytes sym(const std::string &name, uint32_t value, unsigned flags, const std::string &psect) {
  return rec(4, u32(value) + u16(flags) + str(psect) + str(name));
}
Bytes end() {
  return rec(6, "");
}
// A relocation whose expression range-checks the symbol (checked) or only
// names it.
Bytes reloc(const std::string &name, bool checked) {
  // Both forms hold the same pieces and differ only in whether the constant or the symbol comes
  // first. The reader therefore has to follow the order of the expression, not just spot the
  // symbol in it.
  Bytes e = checked ? u8(19) + str("k") + u8(32) + str(name) + u8(18)
                    : u8(32) + str(name) + u8(19) + str("k") + u8(18);
  return rec(3, u16(0) + u8(0x30) + e);
}
Bytes bound(const std::string &psect, unsigned flags, uint32_t start, uint32_t endAddr,
            const std::string &cls = "CODE") {
  // The leading 13 is the offset of the names within the body: 1 + 2 + 4 + 4 + 1 + 1 bytes of
  // fixed fields. It must change if a field is added. The end address is exclusive, so 0 to 0x10
  // is a size of 0x10.
  return rec(23, u8(13) + u16(flags) + u32(start) + u32(endAddr) + u8(0) + u8(2) + str(psect) +
                     str(cls));
}
// A library of (member name, body) pairs in the librarian's layout.
Bytes library(const std::vector<std::pair<std::string, Bytes>> &members) {
  Bytes dir, bodies;
  for (const auto &[name, body] : members) {
    // Each entry is 12 fixed bytes and the name. It carries the body's size but no usable offset,
    // so bodies must be appended in directory order.
    dir += u16(0) + u16(0) + u32((uint32_t)body.size()) + u32(0) + str(name);
    bodies += body;
  }
  return u16((unsigned)dir.size()) + u16((unsigned)members.size()) + dir + bodies;
}

std::string messages;
void capture(const char *line) {
  messages += line;
}

class ObjRead : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override {
    dir = qvtest_tempDir();
    messages.clear();
    alert_setOutputHook(capture);
    set_maxerrors(1u << 30);
  }
  void TearDown() override {
    alert_setOutputHook(nullptr);
    qvtest_removeTree(dir);
  }
  std::string put(const std::string &name, const Bytes &b) {
    std::string f = dir + "/" + name;
    qvtest_writeFile(f, b);
    return f;
  }
  // Runs the reader over the files and returns the library list, which the caller destroys.
  // Symbols and bounds stay in the reader and add up over successive calls within one test.
  Vector *plan(const std::vector<std::string> &files) {
    Vector *in = vec_newDefault();
    for (const std::string &f : files)
      vec_add(in, strdup(f.c_str()));
    Vector *libs = obj_plan_order(in);
    // The names are freed as soon as planning is done, so the records must not point into them; a
    // test reads an object's name after this.
    for (uint32_t i = 0; i < vec_size(in); i++)
      free(vec_elementAt(in, i));
    vec_destroy(in);
    return libs;
  }
  // Returns null when the name is unknown. The vector is only a list of pointers: destroying it
  // leaves the records alive, so the result stays valid.
  const obj_symbol *symbol(const char *name) {
    Vector *v = obj_get_symbols();
    const obj_symbol *found = nullptr;
    for (uint32_t i = 0; i < vec_size(v); i++)
      if (!strcmp(((obj_symbol *)vec_elementAt(v, i))->name, name))
        found = (obj_symbol *)vec_elementAt(v, i);
    vec_destroy(v);
    return found;
  }
  const obj_bound *boundOf(const char *psect) {
    Vector *v = obj_get_bounds();
    const obj_bound *found = nullptr;
    for (uint32_t i = 0; i < vec_size(v); i++)
      if (!strcmp(((obj_bound *)vec_elementAt(v, i))->psect, psect))
        found = (obj_bound *)vec_elementAt(v, i);
    vec_destroy(v);
    return found;
  }
};

TEST_F(ObjRead, DefinitionsAndBounds) {
  // _late is only referenced here; the DABS record in b.obj defines it.
  std::string a = put("a.obj", sym("_first", 0x10, 0x10, "text") + sym("_late", 0, 0x16, "") +
                                   bound("ovl", 0x40, 0, 0x10) + bound("abs", 0xC0, 0x100, 0x110) +
                                   bound("cat", 0, 0, 0x10) + end());
  std::string b = put("b.obj", sym("_first", 0x20, 0x10, "data") +
                                   rec(20, u8(1) + u32(0x60) + u32(2) + str("_late") + u8(0) +
                                               u32(0x70) + u32(1) + str("")) +
                                   bound("ovl", 0x40, 0, 0x30) + bound("abs", 0xC0, 0x108, 0x120) +
                                   bound("cat", 0, 0, 0x30) + end());
  Vector *libs = plan({a, b});
  EXPECT_EQ(vec_size(libs), 0u);
  vec_destroy(libs);
  EXPECT_EQ(messages, "");
  // b.obj defines _first again with 0x20 in data, but the first definition stands, value, psect
  // and object alike.
  const obj_symbol *first = symbol("_first");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->value, 0x10u);
  EXPECT_STREQ(first->psect, "text");
  EXPECT_NE(std::string(first->object->name).find("a.obj"), std::string::npos);
  // The DABS definition replaces the undefined flags 0x16 with 0x10 and supplies the address 0x60.
  const obj_symbol *late = symbol("_late");
  EXPECT_EQ(late->flags, 0x10u);
  EXPECT_STREQ(late->psect, "");
  EXPECT_EQ(late->value, 0x60u);
  EXPECT_EQ(vec_size(late->object->defined), 1u); // b.obj: _late only, not _first
  // The flags choose how two bounds merge. For ovl the larger size wins, 0x30. For abs the result
  // covers both ranges, 0x100 to 0x120, so 0x20. For cat the sizes add up, 0x10 + 0x30 = 0x40.
  struct {
    const char *psect;
    uint64_t start, size;
  } want[] = {{"ovl", 0, 0x30}, {"abs", 0x100, 0x20}, {"cat", 0, 0x40}};
  for (const auto &w : want) {
    const obj_bound *bd = boundOf(w.psect);
    ASSERT_NE(bd, nullptr) << w.psect;
    EXPECT_EQ(bd->start, w.start) << w.psect;
    EXPECT_EQ(bd->size, w.size) << w.psect;
  }
}

// The first IDENT lists byte positions 3 2 1 0 and 1 0, the second 0 1 2 3 and 0 1. All six
// differ, hence six messages. The second file's value is still written high byte first and must
// read as 0x5678, which shows that the first order stays in force. Record lengths are low byte
// first in both files.
TEST_F(ObjRead, IdentOrderIsTakenOnceAndCompared) {
  // Runs in a child: the byte order is process-wide once an IDENT set it.
  EXPECT_EXIT(
      {
        std::string a = put(
            "be.obj", rec(7, u8(3) + u8(2) + u8(1) + u8(0) + u8(1) + u8(0) + str("kor")) +
                          rec(4, be32(0x1234) + u8(0) + u8(0x10) + str("t") + str("_be")) + end());
        std::string b = put(
            "le.obj", rec(7, u8(0) + u8(1) + u8(2) + u8(3) + u8(0) + u8(1)) +
                          rec(4, be32(0x5678) + u8(0) + u8(0x10) + str("t") + str("_be2")) + end());
        vec_destroy(plan({a, b}));
        size_t n = 0;
        for (size_t p = 0;
             (p = messages.find("ident records do not match", p)) != std::string::npos; p++)
          n++;
        bool ok = symbol("_be")->value == 0x1234 && symbol("_be2")->value == 0x5678 && n == 6;
        fprintf(stderr, "%s", messages.c_str());
        exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ObjRead, LibraryMembersAndOrder) {
  // Five members joined by range-checked references: A refers to the four
  // others, B to three, C to two, D to one, E to none.
  const char *names[] = {"A", "B", "C", "D", "E"};
  std::vector<std::pair<std::string, Bytes>> members;
  for (int i = 0; i < 5; i++) {
    Bytes body = sym(std::string("_") + names[i], 0x100 + i, 0x10, "text");
    for (int j = i + 1; j < 5; j++)
      body += reloc(std::string("_") + names[j], true);
    members.push_back({names[i], body + end()});
  }
  // This body is not made of records. The empty message text checked below shows that the member
  // is passed over without being parsed.
  members.push_back({"X.P1", Bytes("\x01\x02garbage", 9)});
  std::string lib = put("lib.lib", library(members));
  // Plain references (no range check) join nothing.
  std::string plain =
      put("plain.lib", library({{"P", sym("_p", 1, 0x10, "t") + reloc("_q", false) + end()},
                                {"Q", sym("_q", 2, 0x10, "t") + end()}}));
  Vector *libs = plan({lib, plain});
  ASSERT_EQ(vec_size(libs), 2u);
  const obj_file_rec *l = (const obj_file_rec *)vec_elementAt(libs, 0);
  std::string order;
  for (uint32_t i = 0; i < vec_size(l->references); i++)
    order += (const char *)vec_elementAt(l->references, i);
  // Every pair of members is joined, so this string pins the planner's own ordering, which is
  // neither the directory order nor its reverse. X.P1 does not appear.
  EXPECT_EQ(order, "ECABD");
  EXPECT_EQ(vec_size(((const obj_file_rec *)vec_elementAt(libs, 1))->references), 0u);
  vec_destroy(libs);
  EXPECT_EQ(messages, "");

  // The code generator's rows: undefined "_" symbols, sizes and calls.
  std::string f =
      put("f.obj", sym("_ext", 0, 0x16, "") + sym("_main", 0, 0x16, "") +
                       rec(12, u8(5) + str("_fn") + u32(3) + u32(4) + u8(1) + str("_fn") +
                                   str("_ext") + u8(8) + u8(0) + u8(4) + str("_fn")) +
                       end());
  vec_destroy(plan({f}));
  arglist_t *al = arglist_new(0);
  obj_codegen_rows(al);
  // Every argument is followed by a blank, so a search such as "-B_ext " matches a whole name and
  // not the start of a longer one.
  std::string rows;
  for (ListNode *n = list_head(al->args); n; n = list_next(n))
    rows += std::string(((ArgEntry *)list_data(n))->text) + " ";
  arglist_destroy(al);
  // _ext is undefined and gets a row. _main is undefined too but is left out, and _A was defined
  // by the library planned earlier.
  EXPECT_NE(rows.find("-B_ext "), std::string::npos) << rows;
  EXPECT_EQ(rows.find("-B_main "), std::string::npos) << rows;
  EXPECT_EQ(rows.find("-B_A "), std::string::npos) << rows;
  EXPECT_NE(rows.find("-N_fn:3:4 -Q_fn:_ext "), std::string::npos) << rows;
}

TEST_F(ObjRead, MalformedRecordsAreBounded) {
  // The lengths in the messages follow from the bytes: the IDENT body is 4 + 2 = 6, and the SYM
  // body is 4 + 2 + 2 + 5 = 13, its last name running to the end of the record without a
  // terminator. The bound's name offset of 40 lies beyond its body.
  struct Case {
    const char *what;
    Bytes bytes;
    const char *text;
  } cases[] = {
      {"long record", rec(4, Bytes(600, 'x')) + sym("_after", 1, 0x10, "t") + end(),
       "object file record too long: 3+600"},
      {"cut header", sym("_c1", 1, 0x10, "t") + Bytes("\x01", 1), "no end record found"},
      {"cut body", sym("_c2", 1, 0x10, "t") + u16(20) + u8(4) + "abc", "end of file encountered"},
      {"ident repeated", rec(7, u8(0) + u8(0) + u8(1) + u8(2) + u8(0) + u8(1)) + end(),
       "incomplete IDENT record body: length = 6"},
      {"name without NUL", rec(4, u32(1) + u16(0x10) + str("t") + "_open") + end(),
       "incomplete SYM record body: length = 13"},
      {"bound offset past body",
       rec(23, u8(40) + u16(0) + u32(0) + u32(4) + u8(0) + u8(1) + str("p") + str("c")) + end(),
       "incomplete PSECTBOUND record body"},
      {"expression running off",
       rec(3, u16(0) + u8(0x30) + u8(19) + str("k") + u8(3) + u8(1)) + end(),
       "incomplete RELOC record body"},
  };
  for (const Case &c : cases) {
    messages.clear();
    std::string f = put("m.obj", c.bytes);
    // Planning has to return here: these faults are reported with the file's name and do not end
    // the process.
    vec_destroy(plan({f}));
    EXPECT_NE(messages.find(c.text), std::string::npos) << c.what << ": " << messages;
    EXPECT_NE(messages.find("m.obj"), std::string::npos) << c.what << ": " << messages;
  }
  // The over-long record is skipped by its stated length, so the next one is read in step. The
  // symbol also outlives the later files.
  EXPECT_NE(symbol("_after"), nullptr); // read after the long record
}

TEST_F(ObjRead, FatalRecords) {
  // The text is a regular expression, hence the escaped parentheses. The whole one-member library
  // is 4 + 14 + 3 = 21 bytes, so cutting it to 20 removes just the last byte of the member.
  struct Case {
    const char *what;
    Bytes bytes;
    bool lib;
    const char *text;
  } cases[] = {
      {"kind 0", rec(0, "") + end(), false, "unknown record type \\(0\\)"},
      {"kind 24", rec(24, "") + end(), false, "unknown record type \\(24\\)"},
      {"fninfo kind 10", rec(12, u8(10)) + end(), false, "unknown FNREC type \"10\""},
      {"directory past the end", u16(200) + u16(1) + "xx", true, "unexpected end of file"},
      {"member past the end", library({{"A", end()}}).substr(0, 20), true,
       "unexpected end of file"},
  };
  for (const Case &c : cases) {
    std::string f = put(c.lib ? "f.lib" : "f.obj", c.bytes);
    // Each case ends the process, so it runs in a child. The hook is removed there because the
    // expected text is matched against the child's stderr.
    EXPECT_EXIT(
        {
          alert_setOutputHook(nullptr);
          vec_destroy(plan({f}));
        },
        ::testing::ExitedWithCode(1), c.text)
        << c.what;
  }
}

} // namespace
