// Relocation: field arithmetic and overflow, expression operators,
// arm8r, range checks, link-time conditions and the fixup-overflow
// setting; and the output forms -R, -F and -D.
#include <functional>

#include "link_fixture.h"

namespace {

const unsigned G = 0x10;

// An object with psect text (delta 1) holding data, one RELOC record
// built by reloc, and a symbol _v of value v in the absolute psect.
std::string reloc_object(const std::vector<uint8_t> &data, uint32_t v,
                         const std::function<void(Rec &)> &reloc) {
  ObjBuilder o;
  o.ident().psect("text", 0x10, "CODE", 1);
  o.sym("_v", v, G, "");
  o.text(0, data);
  reloc(o.rec(3));
  o.end();
  return o.bytes();
}

// The data of the linked object's TEXT record.
std::string linked_data(const std::string &obj) {
  for (auto &r : out_records(obj))
    if (r.kind == 1) return r.body.substr(9);
  return "?";
}

TEST_F(LinkTest, FieldArithmeticAndOverflow) {
  struct Case {
    std::vector<uint8_t> data;
    uint32_t value;
    unsigned kind;
    std::string stored;
    bool overflow;
  } cases[] = {
      {{0xF0}, 0x20, 0x21, "\x10", false},
      {{0x00}, 0x100, 0x21, std::string(1, '\0'), true},
      {{0x00}, 0xFFFFFF00, 0x21, std::string(1, '\0'), false},
      {{0xA5}, 3, 0xE4, "\xA8", false},
      {{0xFF, 0x0F}, 1, 0x22, std::string("\x00\x10", 2), false},
  };
  for (const Case &c : cases) {
    write("a.obj", reloc_object(c.data, c.value, [&](Rec &r) { r.u16(0).u8(c.kind).str("_v"); }));
    RunResult res = link({"-Ptext=0", "a.obj"});
    EXPECT_EQ(linked_data(read("l.obj")), c.stored) << c.kind << " " << c.value;
    EXPECT_EQ(res.err.find("(1356)") != std::string::npos, c.overflow) << res.err;
    EXPECT_EQ(res.status, c.overflow ? 1 : 0) << res.err;
  }
}

// A 4-byte complex field holding the value of an expression.
std::string expression_result(LinkTest &t, const std::function<void(Rec &)> &expr,
                              std::string *err = nullptr) {
  t.write("a.obj", reloc_object({0, 0, 0, 0}, 0, [&](Rec &r) {
            r.u16(0).u8(0x34);
            expr(r);
            r.u8(0);
          }));
  RunResult res = t.link({"-Ptext=0", "a.obj"});
  if (err) *err = res.err;
  return linked_data(t.read("l.obj"));
}

std::string le32(uint32_t v) {
  return std::string{(char)v, (char)(v >> 8), (char)(v >> 16), (char)(v >> 24)};
}

TEST_F(LinkTest, ExpressionOperatorsAndArm8r) {
  // Of a binary operator the operand pushed last is the left one.
  EXPECT_EQ(expression_result(*this, [](Rec &r) { r.u8(3).u32(10).u8(3).u32(3).u8(5); }),
            le32(3u - 10u));
  EXPECT_EQ(expression_result(*this, [](Rec &r) { r.u8(3).u32(2).u8(3).u32(1).u8(8); }), le32(4));
  const std::pair<uint32_t, uint32_t> arm[] = {
      {0x12, 0x12}, {0x101, 0xFFFF}, {0x400, 0xB01}, {0x200, 0xC02}, {0x1FE, 0xFFFFFFFF}};
  for (auto [in, out] : arm)
    EXPECT_EQ(expression_result(*this, [in = in](Rec &r) { r.u8(3).u32(in).u8(21); }), le32(out))
        << in;
}

// A range-check entry ends with its code 18; the entry after it in the
// same record is read from the next byte and patched.
TEST_F(LinkTest, RangeCheckPatchesNothing) {
  struct Case {
    uint32_t value;
    bool fails;
  } cases[] = {{5, true}, {3, false}};
  for (const Case &c : cases) {
    write("a.obj", reloc_object({0, 0, 0, 0, 0, 0, 0, 0}, 0, [&](Rec &r) {
            r.u16(0).u8(0x34).u8(19).str("chk").u8(3).u32(c.value).u8(3).u32(3).u8(18);
            r.u16(4).u8(0x34).u8(3).u32(0x77).u8(0);
          }));
    RunResult res = link({"-Ptext=0", "a.obj"});
    EXPECT_EQ(linked_data(read("l.obj")), le32(0) + le32(0x77)) << res.err;
    EXPECT_EQ(res.err.find("(478) chk range check failed (location 0x0 (0x0+0), value 0x5 > "
                           "limit 0x3)") != std::string::npos,
              c.fails)
        << res.err;
    EXPECT_EQ(res.status, c.fails ? 1 : 0) << res.err;
  }
}

// A bit instruction whose bit number the linker resolves ((b)&7 of a bit
// address), as generated code sets a bit object: the assembler's range
// check and field entry link, and the word holds the file address and the
// bit number.
TEST_F(LinkTest, RelocatableBitNumber) {
  write("a.as", "psect bits,class=BANK0,bit,space=1\nglobal flag\nds 13\nflag: ds 1\n"
                "psect text,class=CODE,delta=2\nbsf (flag/8)&07Fh,(flag)&7\n");
  assemble("a.as");
  RunResult r = link({"-Pbits=20h", "-Ptext=0", "a.obj"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  for (const char *m : {"(508)", "(509)", "(511)", "(512)", "(513)"})
    EXPECT_EQ((r.out + r.err).find(m), std::string::npos) << r.out << r.err;
  // bsf: 01 01bb bfff ffff. The psect at byte 20h starts at bit 100h, so
  // flag is bit 10Dh: byte 21h, bit 5.
  EXPECT_EQ(linked_data(read("l.obj")).substr(0, 2), std::string("\xA1\x16", 2));
}

TEST_F(LinkTest, FalseConditionDropsTheRestOfTheObject) {
  ObjBuilder o;
  o.ident().psect("text", 0x10, "CODE", 1);
  o.text(0, {1});
  o.rec(19).u8(3).u32(0).u8(0);
  o.sym("_gone", 0, G).text(1, {2}).end();
  write("a.obj", o.bytes());
  ASSERT_EQ(link({"-Ptext=0", "-Hl.sym", "a.obj"}).status, 0);
  EXPECT_EQ(linked_data(read("l.obj")), "\x01");
  EXPECT_EQ(read("l.sym").find("_gone"), std::string::npos);
}

TEST_F(LinkTest, FixupOverflowSetting) {
  write("a.as", "psect data,class=DATA,delta=1\nglobal big\ndb big\n");
  write("b.as", "global big\nbig equ 1FFh\n");
  assemble("a.as");
  assemble("b.as");
  struct Case {
    const char *option;
    int status;
    const char *message;
  } cases[] = {{"--fixupoverflow=error", 1,
                "(1356) fixup overflow referencing symbol big (0x1FF) into 1 byte at 0x0/0x1"},
               {"--fixupoverflow=warn", 0, "(2088) fixup overflow referencing symbol big"},
               {"--fixupoverflow=ignore", 0, nullptr}};
  for (const Case &c : cases) {
    RunResult r = link({"-Pdata=0", c.option, "a.obj", "b.obj"});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(linked_data(read("l.obj")), "\xFF");
    if (c.message)
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    else
      EXPECT_EQ(r.err.find("fixup"), std::string::npos) << r.err;
  }
}

TEST_F(LinkTest, RelocatableOutputRelinksToTheSameImage) {
  write("p.as", "psect data,class=DATA,delta=1\nglobal _p,_q\n_p: db 5\ndw _q\n");
  write("q.as", "psect data,class=DATA,delta=1\nglobal _q\n_q: db 6,7\n");
  assemble("p.as");
  assemble("q.as");
  RunResult r = link({"-R", "-Or.obj", "p.obj", "q.obj"});
  ASSERT_EQ(r.status, 0) << r.err;
  bool reloc = false;
  for (auto &x : out_records(read("r.obj")))
    reloc |= x.kind == 3;
  EXPECT_TRUE(reloc);
  r = link({"-Pdata=10h", "-C10h", "-Or.bin", "r.obj"});
  ASSERT_EQ(r.status, 0) << r.err;
  r = link({"-Pdata=10h", "-C10h", "-Od.bin", "p.obj", "q.obj"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("d.bin"), std::string("\x05\x13\x00\x06\x07", 5));
  EXPECT_EQ(read("r.bin"), read("d.bin"));
}

TEST_F(LinkTest, SymbolOnlyAndShortSymbolFile) {
  ObjBuilder o;
  o.ident().psect("text", 0x10, "CODE", 1);
  o.rec(2).u16(0x10).str("bss");
  o.sym("_main", 0, G).sym("_c", 2, 2 | G, "bss").sym("_s", 3, 1, "text").sym("_u", 0, 6 | G);
  o.text(0, {1, 2}).end();
  write("a.obj", o.bytes());
  RunResult r = link({"-Ptext=0,bss", "-F", "-Hl.sym", "-Ol.syf", "a.obj"});
  EXPECT_EQ(r.status, 1) << r.err; // _u is undefined
  std::string kinds;
  for (auto &x : out_records(read("l.syf")))
    kinds += std::to_string(x.kind) + " ";
  EXPECT_EQ(kinds.find("1 "), std::string::npos) << kinds;
  EXPECT_EQ(kinds.find("3 "), std::string::npos) << kinds;
  EXPECT_EQ(kinds.rfind("7 ", 0), 0u) << kinds;
  EXPECT_NE(kinds.find("4 "), std::string::npos) << kinds;
  EXPECT_NE(read("l.sym").find("_c "), std::string::npos) << read("l.sym");
  r = link({"-Ptext=0,bss", "-Dd.sym", "a.obj"});
  std::string d = read("d.sym");
  EXPECT_NE(d.find("0000 _main\n"), std::string::npos) << d;
  EXPECT_NE(d.find("0000 _u\n"), std::string::npos) << d;
  EXPECT_EQ(d.find("_s"), std::string::npos) << d;
}

} // namespace
